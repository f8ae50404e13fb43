/*
 * Checks how the version manifest is read, written, searched and refused. Two sources feed the
 * cases: a hand-annotated hex fixture, which pins the byte layout independently of the writer, and
 * a manifest built in memory, which Bytes serializes. Valid bytes go through TryRead and are
 * compared field by field, as text or as rewritten bytes; cut or spoiled bytes must give false, a
 * reason and an empty manifest. The closing test hands stored fuzz inputs to the check that the
 * fuzz target uses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Files.h"
#include "framework/content/Versions.h"
#include "fuzz/ManifestCheck.h"
#include "fuzz/Replay.h"

using namespace vaxo;

namespace {

// The bytes of an annotated hex file: pairs of hex digits, '#' starts a comment.
std::string FromHex(const std::string& path) {
    // A file that cannot be opened gives an empty string here, not an error, so the reading test
    // checks the fixture's size first.
    std::ifstream in(path);
    std::string line, out;
    while (std::getline(in, line)) {
        // Without a '#', find returns npos and substr keeps the whole line; a line that is all
        // comment leaves no words and adds no bytes.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string byte;
        while (words >> byte) out.push_back(static_cast<char>(std::stoi(byte, nullptr, 16)));
    }
    return out;
}

std::string Fixture() {
    return FromHex(BLOKORA_TEST_DATA_DIR "/manifest-fixture.hex");
}

// Fills just the fields that the comparisons below vary; id, hash and children stay at BundleRef's
// defaults. Location 0 means the bundle is not shipped inside the app.
std::shared_ptr<BundleRef> MakeBundle(std::string name, int64_t len, std::string crc,
                                      uint8_t location = 0) {
    auto b = std::make_shared<BundleRef>();
    b->name = std::move(name);
    b->len = len;
    b->crc = std::move(crc);
    b->SetLocation(location);
    return b;
}

// Serializes with a fresh writer each time, so two results can be compared directly as whole
// manifests.
std::string Bytes(const Versions& v) {
    Engine::BinaryWriter w;
    v.Serialize(w);
    return w.Take();
}

// A manifest as the content compiler makes it.
Versions Sample() {
    // The values reach edge cases on purpose: a version too long for a one-byte length prefix, an
    // asset whose bundle index 5 lies outside the two bundles, an empty hash, and a patch whose
    // order differs from the bundle list's. Changing them affects the tests below, which spoil
    // single fields of this manifest or count its bundles.
    Versions v;
    v.ver = std::string(200, '9');
    v.dirs = {"Assets/Res/AssetBundle/FolderBundle/UI/A", "Assets/Res/AssetBundle/FileBundle/B"};
    v.activeVariants = {"icons.hd", "icons.sd"};
    v.assets = {{"A.prefab", 0, 0}, {"b.png", 1, 1}, {"c.txt", 5, 1}};
    v.bundles = {MakeBundle("a", 10, "00000001", 1), MakeBundle("b", 1 << 20, "ABCDEF12")};
    v.bundles[0]->children = {1};
    v.bundles[1]->hash = "md5";
    auto p = std::make_shared<Patch>();
    p->name = "init";
    p->files = {1, 0};
    v.patches = {p};
    return v;
}

}  // namespace

TEST(VersionsTest, HandMadeFixtureReadsAndWritesByteForByte) {
    std::string bytes = Fixture();
    // Stops the test early when the fixture is missing or was edited, before less obvious
    // mismatches follow.
    ASSERT_EQ(bytes.size(), 316u);
    Versions v;
    std::string error;
    ASSERT_TRUE(v.TryRead(bytes, &error)) << error;
    EXPECT_EQ(v.ver, "1.0.2");
    EXPECT_EQ(v.dirs, (std::vector<std::string>{"Assets/Res/AssetBundle/FolderBundle/UI/TestWindow",
                                                "Assets/Res/AssetBundle/FolderBundle/UI/Common"}));
    EXPECT_EQ(v.activeVariants, std::vector<std::string>{"icons.hd"});
    ASSERT_EQ(v.assets.size(), 3u);
    // Bundle -1 marks an asset that belongs to no bundle; it still needs a valid folder index.
    EXPECT_EQ(v.assets[2].ToString(), "name=Loose.txt, bundle=-1, dir=1");
    ASSERT_EQ(v.bundles.size(), 2u);
    EXPECT_EQ(v.bundles[0]->ToString(),
              "id=0, name=folderbundle_ui_testwindow, len=300, location=1, hash=h1, "
              "crc=0a1b2c3d, children=1");
    // The CRC text keeps its upper case while the first bundle's stays lower case: reading must
    // not normalize it, or the byte comparison at the end would fail.
    EXPECT_EQ(v.bundles[1]->ToString(),
              "id=1, name=folderbundle_ui_common, len=70000, location=0, hash=, crc=DEADBEEF, "
              "children=");
    ASSERT_EQ(v.patches.size(), 1u);
    // The repeated 0 must survive, since a patch keeps its duplicates.
    EXPECT_EQ(v.patches[0]->ToString(), "name=base, files=0,1,0");
    EXPECT_EQ(Bytes(v), bytes);
}

// Goes from object to bytes and back, then through a file. Comparing text as well as bytes also
// covers the ids, which reading assigns from list positions.
TEST(VersionsTest, WrittenManifestReadsBackWithOrderAndIds) {
    Versions v = Sample();
    std::string bytes = Bytes(v);
    // A 200-byte string takes a two-byte prefix.
    EXPECT_EQ(bytes.substr(0, 2), "\xC8\x01");
    // The prefix holds seven bits per byte, low bits first: 200 is 72 + 128, so the first byte is
    // 72 with the continuation bit, 0xC8, and the second is 1.
    Versions back;
    ASSERT_TRUE(back.TryRead(bytes, nullptr));
    // The sample was never read, so its bundles have no ids by position yet; without this step the
    // two texts could differ in the ids alone.
    for (size_t i = 0; i < v.bundles.size(); ++i) v.bundles[i]->SetId(static_cast<int32_t>(i));
    EXPECT_EQ(back.ToString(), v.ToString());
    EXPECT_EQ(back.bundles[1]->id(), 1);
    EXPECT_EQ(Bytes(back), bytes);

    // The process id in the name keeps test runs going on at the same time from overwriting each
    // other's file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("versions-" + std::to_string(::getpid()));
    ASSERT_TRUE(back.Save(file.string()));
    EXPECT_EQ(Engine::Files::ReadAll(file.string()), bytes);
    std::filesystem::remove(file);
}

TEST(VersionsTest, EmptyManifestIsVersionZero) {
    Versions v;
    EXPECT_EQ(v.ver, "0.0.0");
    // With empty lists, each heading is still printed, followed by a blank line.
    EXPECT_EQ(v.ToString(),
              "ver:\n0.0.0\nactiveVariants:\n\ndirs:\n\nassets:\n\nbundles:\n\npatches:\n\n");
}

TEST(VersionsTest, OutsideMarksEveryBundleShipped) {
    std::string bytes = Bytes(Sample());
    // The same bytes are read twice, so the flag alone explains the difference. The sample ships
    // only "a"; with the flag set before reading, "b" changes from location 0 to 1 as well.
    Versions inside, outside;
    outside.SetOutside(true);
    ASSERT_TRUE(inside.TryRead(bytes, nullptr));
    ASSERT_TRUE(outside.TryRead(bytes, nullptr));
    EXPECT_EQ(inside.GetFilesInBuild().size(), 1u);
    ASSERT_EQ(outside.GetFilesInBuild().size(), 2u);
    EXPECT_EQ(outside.GetBundle("b")->location(), 1);
}

TEST(VersionsTest, LookupsAndComparisons) {
    Versions v = Sample();
    v.bundles.push_back(MakeBundle("a", 99, "00000009"));  // a namesake, later in the list
    Versions m;
    // The lookups are tried on a manifest that was read, because pushing onto the public lists
    // does not fill the private name maps.
    ASSERT_TRUE(m.TryRead(Bytes(v), nullptr));
    ASSERT_EQ(m.bundles.size(), 3u);
    // The name leads to the later namesake, at position 2, while the earlier one stays in the list
    // with id 0.
    EXPECT_EQ(m.GetBundle("a")->len, 99);
    EXPECT_EQ(m.GetBundle("a")->id(), 2);
    EXPECT_EQ(m.bundles[0]->id(), 0);
    EXPECT_EQ(m.GetBundle("zzz"), nullptr);

    // Each probe departs from the listed "b" in at most one respect, so a failing row shows which
    // field the comparison treats wrongly. Letter case in the CRC must not matter, but location
    // must.
    struct Case {
        const char* what;
        std::shared_ptr<BundleRef> probe;
        bool contained;
    } cases[] = {
        {"equal", MakeBundle("b", 1 << 20, "ABCDEF12"), true},
        {"crc case differs", MakeBundle("b", 1 << 20, "abcdef12"), true},
        {"location differs", MakeBundle("b", 1 << 20, "ABCDEF12", 1), false},
        {"len differs", MakeBundle("b", (1 << 20) + 1, "ABCDEF12"), false},
        {"crc differs", MakeBundle("b", 1 << 20, "ABCDEF13"), false},
        {"unknown name", MakeBundle("q", 1 << 20, "ABCDEF12"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(m.Contains(*c.probe), c.contained) << c.what;
    // Comparing by content looks past the name and location: size 5 and the CRC in either case are
    // enough. A different size fails even under the same name.
    EXPECT_TRUE(MakeBundle("x", 5, "AA")->EqualsWithContent(*MakeBundle("y", 5, "aa", 1)));
    EXPECT_FALSE(MakeBundle("x", 5, "AA")->EqualsWithContent(*MakeBundle("x", 6, "AA")));

    // The patch lists indices 1 and 0, so the files come back as "b" then "a", not in manifest
    // order.
    auto files = m.GetFiles("init");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0]->name, "b");
    EXPECT_EQ(files[1]->name, "a");
    EXPECT_TRUE(m.GetFiles("nope").empty());
}

TEST(VersionsTest, EveryTruncationFailsCleanly) {
    std::string bytes = Fixture();
    // Tries lengths 0 to 315, stopping short of the complete file, which is valid.
    for (size_t n = 0; n < bytes.size(); ++n) {
        Versions v;
        std::string error;
        EXPECT_FALSE(v.TryRead(std::string_view(bytes).substr(0, n), &error)) << n;
        EXPECT_FALSE(error.empty());
        // The version string comes first in the data, so a longer cut has already passed it;
        // seeing the default again shows that partly read values were dropped.
        EXPECT_EQ(v.ver, "0.0.0");
        EXPECT_TRUE(v.bundles.empty());
    }
}

// Each row spoils one field of a valid sample, which is then written as it stands, so the refusal
// has to come from reading. The message fragment makes sure that it was refused for the intended
// reason.
TEST(VersionsTest, MalformedManifestIsRefused) {
    struct Case {
        const char* what;
        void (*spoil)(Versions&);
        const char* message;
    } cases[] = {
        {"folder index outside", [](Versions& v) { v.assets[0].dir = 2; }, "folder index 2"},
        {"negative folder index", [](Versions& v) { v.assets[0].dir = -1; }, "folder index -1"},
        {"dependency outside", [](Versions& v) { v.bundles[0]->children = {7}; },
         "dependency index 7"},
        {"patch file outside",
         [](Versions& v) {
             // Index 0 is valid, so the check has to reach the second entry to find -3.
             v.patches[0]->files = {0, -3};
         },
         "file index -3"},
        {"bundle name climbs out", [](Versions& v) { v.bundles[0]->name = "../x"; },
         "not a plain file name"},
        {"bundle name has a folder", [](Versions& v) { v.bundles[0]->name = "sub/x"; },
         "not a plain file name"},
        {"bundle name is absolute", [](Versions& v) { v.bundles[0]->name = "/etc/x"; },
         "not a plain file name"},
        {"bundle name empty", [](Versions& v) { v.bundles[0]->name = ""; },
         "not a plain file name"},
        {"crc not hex", [](Versions& v) { v.bundles[1]->crc = "../../zz"; }, "CRC"},
        {"negative size", [](Versions& v) { v.bundles[1]->len = -5; }, "negative size"},
    };
    for (const Case& c : cases) {
        Versions bad = Sample();
        c.spoil(bad);
        Versions v;
        std::string error;
        EXPECT_FALSE(v.TryRead(Bytes(bad), &error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(v.assets.empty() && v.bundles.empty()) << c.what;
    }
    // An asset whose bundle index lies outside the list is in no bundle: that is allowed.
    Versions loose = Sample();
    // Index 99 is far beyond the two bundles, yet unlike a folder index it must not cause a
    // refusal.
    loose.assets[0].bundle = 99;
    EXPECT_TRUE(Versions().TryRead(Bytes(loose), nullptr));
}

TEST(VersionsTest, ImpossibleCountsFailBeforeAllocating) {
    // Each count sits where the fixture's list begins; a negative or huge value must fail at
    // once, whatever it would have allocated.
    std::string bytes = Fixture();
    // One prefix byte plus the five characters of "1.0.2"; a fixture with another version length
    // would need another offset.
    const size_t dirsCount = 6;  // after the version string
    // Covers both negative extremes, the largest positive value, and 16777216, which is a modest
    // number but still far more than a 316-byte file can hold.
    for (int32_t count : {-1, INT32_MIN, INT32_MAX, 1 << 24}) {
        std::string spoiled = bytes;
        // Overwrites the count in little-endian order; 1 << 24 becomes 00 00 00 01. The unsigned
        // cast makes the shift bring in zeros for negative values too.
        for (int i = 0; i < 4; ++i)
            spoiled[dirsCount + i] = static_cast<char>((static_cast<uint32_t>(count) >> (8 * i)));
        std::string error;
        EXPECT_FALSE(Versions().TryRead(spoiled, &error)) << count;
        EXPECT_NE(error.find("count"), std::string::npos) << error;
    }
}

// Runs the fuzz target's check over its seeds and every input that ever crashed it.
TEST(VersionsTest, FuzzSeedsAndCrashesReplay) {
    size_t replayed =
        FuzzChecks::Replay(std::filesystem::path(BLOKORA_CONTENT_DIR).parent_path() / "fuzz",
                           "manifest", [](const std::string& file, std::string_view bytes) {
                               // Adds the input's file name to failures reported while that input
                               // is being checked.
                               SCOPED_TRACE(file);
                               FuzzChecks::Manifest(bytes);
                           });
    // A wrong folder or an empty one would otherwise let the test pass without checking anything.
    EXPECT_GT(replayed, 0u);
}
