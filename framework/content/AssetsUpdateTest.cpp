// Content updates against a loopback content server that can misbehave: the server's manifest,
// batches of bundle downloads with resume, checks and bounded re-fetches, pausing while offline,
// and putting a finished batch in place so that old and new content never mix.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/PlayerPrefs.h"
#include "engine/net/WebRequest.h"
#include "framework/content/AssetsTestSupport.h"
#include "framework/content/CRC32.h"
#include "framework/content/ContentServerTestSupport.h"
#include "framework/content/NetworkMonitor.h"
#include "framework/content/Utility.h"

namespace vaxo::AssetsTest {
namespace {

namespace fs = std::filesystem;

// Repeatable pseudo-random bytes: the same size and seed give the same content, so a test can
// compare files byte for byte. Unsigned arithmetic wraps without undefined behaviour.
std::string Bytes(size_t n, char seed) {
    std::string s(n, '\0');
    uint32_t x = static_cast<unsigned char>(seed) * 2654435761u + 1;
    for (auto& c : s) {
        x = x * 1103515245u + 12345u;
        // Takes bits from the upper half, because the low bits of such a generator repeat after
        // very few steps.
        c = static_cast<char>(x >> 16);
    }
    return s;
}

class AssetsUpdateTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Engine::PlayerPrefs::Reload();
        // Tests share the process, and one of them changes the reachability, so each starts from a
        // known online state.
        Engine::Network::SetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        // Assets keeps static state, which has to be dropped while the folders it refers to still
        // exist.
        Assets::ResetForTests();
        Fixture::TearDown();
    }

    // A bundle shipped with the game (any bytes: these tests only fetch and check files).
    void Ship(const std::string& name, const std::string& bytes) {
        // Only the manifest in memory learns of the bundle here, so Ship has to be called before
        // Boot, which saves it.
        Write("StreamingAssets/Bundles/" + name, bytes);
        manifest.bundles.push_back(Ref(name, bytes));
    }
    static std::shared_ptr<BundleRef> Ref(const std::string& name, const std::string& bytes) {
        auto ref = std::make_shared<BundleRef>();
        ref->name = name;
        ref->len = static_cast<int64_t>(bytes.size());
        // A real checksum, unlike the made-up one in AddBundle, because downloaded bytes are
        // checked against it.
        ref->crc = Utility::GetCRC32Hash(bytes);
        ref->SetLocation(1);
        return ref;
    }
    // The server's manifest: the shipped one with these bundles changed or added.
    void Serve(const std::map<std::string, std::string>& changed,
               const std::map<std::string, Fault>& faults = {}, const std::string& ver = "1.0.1") {
        Versions remote = manifest;
        remote.ver = ver;
        // Copying the manifest copies shared pointers, so the list is rebuilt with BundleRef
        // objects of its own and the shipped ones stay untouched.
        remote.bundles.clear();
        for (const auto& b : manifest.bundles)
            if (!changed.count(b->name)) remote.bundles.push_back(std::make_shared<BundleRef>(*b));
        // The map is walked in name order, so the added bundles follow the unchanged ones
        // alphabetically. Only these are put on the server; unchanged bundles are listed but have
        // no file there.
        for (const auto& [name, bytes] : changed) {
            remote.bundles.push_back(Ref(name, bytes));
            auto f = faults.find(name);
            server.Put(name, bytes, f == faults.end() ? Fault{} : f->second);
        }
        Engine::BinaryWriter writer;
        remote.Serialize(writer);
        server.Put("versions.bundle", writer.Bytes());
    }
    // Starts the game at version 1.0.0, below the 1.0.1 that Serve gives by default, and then
    // points Assets at the test server. With updateAll set, batches come from the whole manifest
    // rather than from patches.
    void Boot() {
        manifest.ver = "1.0.0";
        Start();
        Assets::downloadURL = server.BaseURL();
        Assets::updateAll = true;
    }
    // Gives the network a chance to make progress before the engine steps; stepping alone could
    // use up a loop's frames before the loopback server has answered.
    static void Frame() {
        Engine::WebRequest::WaitForActivity(5);
        Step();
    }
    std::string FetchManifest() {
        std::string result = "not called";
        Assets::DownloadVersions([&](const std::string& error) { result = error; });
        // The loop is bounded, so a request that never completes returns "not called" and fails
        // the caller's check instead of hanging.
        for (int i = 0; i < 300 && result == "not called"; ++i) Frame();
        return result;
    }
    // The server's manifest, then a batch of every new bundle, run to its end.
    std::shared_ptr<Downloader> Update(int frames = 600) {
        EXPECT_EQ(FetchManifest(), "");
        std::shared_ptr<Downloader> batch;
        // Needs no patch names, because Boot sets updateAll. A null result means there was nothing
        // to fetch.
        if (!Assets::DownloadAll({}, batch)) return nullptr;
        // Connected before Start, so that an early failure is recorded as well.
        batch->onFailed += [this](const std::string& error) { failure = error; };
        batch->Start();
        for (int i = 0; i < frames && !batch->isDone; ++i) Frame();
        return batch;
    }
    std::string Updated(const std::string& name) {
        // The placeholder keeps a file that is absent distinct from one that is empty.
        return Engine::Files::ReadAll(Assets::updatePath + name).value_or("<missing>");
    }
    std::string TempOf(const std::string& name, const std::string& bytes) {
        // The checksum in the name ties a partial file to one content: a partial download of older
        // bytes has another name and is not resumed for the new ones.
        return (root / "data/cache").string() + "/" + Utility::GetCRC32Hash(bytes) + "." + name;
    }

    FaultyContentServer server;
    std::string failure;
};

TEST(ContentDigests, CrcAndMd5AreTheStandardOnes) {
    // "123456789" is the customary check input for CRC algorithms, and cbf43926 is its CRC-32.
    EXPECT_EQ(Utility::GetCRC32Hash("123456789"), "cbf43926");
    EXPECT_EQ(CRC32::Compute(""), 0u);
    EXPECT_EQ(Utility::GetMD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    std::istringstream stream("123456789");
    EXPECT_EQ(Utility::GetCRC32Hash(stream), "cbf43926");
    // Feeding the input in two pieces has to give the same digest as one call, here as four bytes
    // with the highest first.
    CRC32 running;
    running.HashCore("12345");
    running.HashCore("6789");
    EXPECT_EQ(running.HashFinal(), (std::array<uint8_t, 4>{0xcb, 0xf4, 0x39, 0x26}));
    // Another polynomial goes through a table of its own (CRC-32C of "123456789").
    EXPECT_EQ(CRC32::Compute(0x82F63B78u, 0xFFFFFFFFu, "123456789"), 0xE3069283u);
    // The comparison ignores letter case, so a manifest may write its checksums either way.
    EXPECT_TRUE(Utility::VerifyCrc32Hash("CBF43926", "cbf43926"));
}

TEST(ContentDisplayTexts, SizesAndSpeeds) {
    struct Case {
        int64_t bytes;
        const char* text;
    };
    for (const Case& c : {Case{100, "100.00B"}, Case{1536, "1.00KB"}, Case{1048576, "1.00MB"},
                          Case{3 * 1048576 / 2, "1.50MB"}})
        EXPECT_EQ(Downloader::GetDisplaySize(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(Downloader::GetDisplaySpeed(1536), "1.50KB/s");
    EXPECT_EQ(Downloader::GetDisplaySpeed(10), "10.00B/s");
}

// Follows a whole update from the server's manifest to the files in place, then restarts to see
// that the result lasts.
TEST_F(AssetsUpdateTest, ChangedBundlesAreFetchedCheckedAndPutInPlaceWithTheirManifest) {
    Ship("same", Bytes(4000, 'a'));
    Ship("changed", Bytes(3000, 'b'));
    Boot();
    const std::string changed = Bytes(5000, 'c'), added = Bytes(70000, 'd');
    Serve({{"changed", changed}, {"added", added}});

    auto batch = Update();
    ASSERT_TRUE(batch);
    EXPECT_TRUE(batch->isDone);
    EXPECT_FALSE(batch->failed) << batch->lastError;
    EXPECT_EQ(batch->downloads().size(), 2u) << "the unchanged bundle ships with the game";
    EXPECT_EQ(Updated("changed"), changed);
    EXPECT_EQ(Updated("added"), added);
    EXPECT_FALSE(Engine::Files::Exists(Assets::updatePath + "same"));
    // The preference key is the full path of the file in updatePath, the same key that IsNew
    // reads.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Assets::updatePath + "added"),
              Utility::GetCRC32Hash(added));
    EXPECT_EQ(Engine::PlayerPrefs::GetString("version"), "1.0.1");
    EXPECT_FALSE(fs::exists(Assets::updatePath + ".staging"));
    EXPECT_FALSE(fs::exists(TempOf("added", added))) << "the temporary file moved into place";
    // The build ships this bundle too, but the downloaded version must now be the one that is
    // used.
    EXPECT_EQ(Assets::GetDataPath("changed"), Assets::updatePath);
    EXPECT_FALSE(Assets::IsNew(*Assets::currentVersions.GetBundle("added")));

    // The next start keeps the downloaded content: its manifest is the one in force.
    Assets::ResetForTests();
    std::string result = "not called";
    Assets::Initialize([&](const std::string& error) { result = error; });
    EXPECT_EQ(result, "");
    // The stored 1.0.1 is above the build's 1.0.0, so Initialize reads the manifest that the
    // update left in updatePath.
    EXPECT_EQ(Assets::currentVersions.ver, "1.0.1");
    ASSERT_TRUE(Assets::currentVersions.GetBundle("added"));
    std::shared_ptr<Downloader> none;
    EXPECT_FALSE(Assets::DownloadAll({}, none)) << "nothing is new any more";
    EXPECT_FALSE(none);
}

// Plants the first 123456 of 200000 bytes under the temporary name, so the batch has to ask for
// the rest only.
TEST_F(AssetsUpdateTest, APartialFileResumesWithARangeRequest) {
    Ship("base", Bytes(100, 'a'));
    Boot();
    const std::string big = Bytes(200000, 'e');
    Serve({{"big", big}});
    Write("data/cache/" + Utility::GetCRC32Hash(big) + ".big", big.substr(0, 123456));

    auto batch = Update();
    ASSERT_TRUE(batch);
    EXPECT_FALSE(batch->failed) << batch->lastError;
    EXPECT_EQ(server.Ranges("big"), std::vector<std::string>{"bytes=123456-"});
    // That leaves 76544 bytes for this batch to fetch.
    EXPECT_EQ(batch->size, 200000 - 123456) << "resumed bytes are not counted again";
    EXPECT_EQ(Updated("big"), big);
}

// One kind of server misbehaviour, with the requests it should cause and the outcome.
struct FaultCase {
    const char* name;
    Fault fault;
    bool partial;  // a partial file is there before the batch starts
    // The Range values the server should have seen for the file, one for each request in order, so
    // the list also fixes the number of attempts.
    std::vector<std::string> ranges;
    bool succeeds;
    const char* error;  // part of the failure's text
    // Found by GoogleTest when it prints a parameter, so failures show the case's name instead of
    // raw bytes.
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

class AssetsFaultTest : public AssetsUpdateTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(AssetsFaultTest, AMisbehavingServerIsHandled) {
    const FaultCase& c = GetParam();
    Ship("old", Bytes(10, 'o'));
    // Not listed in a manifest; it stands for content from before, which a failed batch must leave
    // alone.
    Write("data/Bundles/keep", "downloaded before");
    Boot();
    const std::string file = Bytes(60000, 'f');
    Serve({{"file", file}}, {{"file", c.fault}});
    if (c.partial)
        Write("data/cache/" + Utility::GetCRC32Hash(file) + ".file", file.substr(0, 1000));

    auto batch = Update();
    ASSERT_TRUE(batch);
    ASSERT_TRUE(batch->isDone) << "a failing file does not keep the batch going for ever";
    // Checks how the file was fetched as well as the outcome: a needless restart or an extra
    // attempt changes this list.
    EXPECT_EQ(server.Ranges("file"), c.ranges);
    EXPECT_EQ(!batch->failed, c.succeeds) << batch->lastError;
    if (c.succeeds) {
        EXPECT_EQ(Updated("file"), file);
        EXPECT_EQ(failure, "");
    } else {
        EXPECT_NE(failure.find(c.error), std::string::npos) << failure;
        EXPECT_TRUE(Logged("Download Error:" + server.BaseURL() + "Linux/file, "));
        // Nothing was put in place: the old content and manifest stay.
        EXPECT_FALSE(Engine::Files::Exists(Assets::updatePath + "file"));
        // The live manifest is written only by a successful commit, so its absence shows that the
        // failed batch never reached one.
        EXPECT_FALSE(Engine::Files::Exists(Assets::updatePath + "versions.bundle"));
        EXPECT_EQ(Updated("keep"), "downloaded before");
    }
}

// Cut after half of 60000 bytes, a download goes on from byte 30000, whereas wrong bytes are
// thrown away and fetched from the beginning. A server that ignores the range sends the whole
// file, which must not be appended to the 1000 bytes already there. Faults that persist end after
// three requests, and the batch fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetsFaultTest,
    ::testing::Values(
        FaultCase{"ServerIgnoresRange", {.ignoreRange = true}, true, {"bytes=1000-"}, true, ""},
        FaultCase{"CutHalfWayResumes", {.cutTimes = 1}, false, {"", "bytes=30000-"}, true, ""},
        FaultCase{"WrongBytesOnceAreFetchedAgain", {.corruptTimes = 1}, false, {"", ""}, true, ""},
        FaultCase{"WrongBytesEveryTimeGiveUp",
                  {.corruptTimes = 99},
                  false,
                  {"", "", ""},
                  false,
                  "文件hash校验不通过，期望值:"},
        FaultCase{"LargerThanTheManifestSays",
                  {.extraBytes = 10},
                  false,
                  {"", "", ""},
                  false,
                  "larger than the 60000 bytes the manifest gives"},
        FaultCase{"MissingFile", {.missingTimes = 99}, false, {"", "", ""}, false, "[404]"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST_F(AssetsUpdateTest, GoingOfflinePausesAndComingBackResumesFromTheSavedBytes) {
    Ship("base", Bytes(100, 'a'));
    Boot();
    const std::string file = Bytes(80000, 'g');
    // The first answer is cut, so when the network goes the batch has saved bytes and still needs
    // another request.
    Serve({{"file", file}}, {{"file", {.cutTimes = 1}}});
    ASSERT_EQ(FetchManifest(), "");
    std::shared_ptr<Downloader> batch;
    ASSERT_TRUE(Assets::DownloadAll({}, batch));
    batch->Start();
    // The first answer stops half-way; the network goes before the re-fetch.
    for (int i = 0; i < 200 && server.Ranges("file").size() < 1; ++i) Frame();
    Engine::Network::SetReachability(Engine::NetworkReachability::NotReachable);
    // Ninety frames are three seconds of game time, enough for the reachability change to arrive
    // and pause the batch.
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_TRUE(batch->paused());
    // Counted only after the pause, since a request may still have gone out before it; the next 60
    // frames must add none.
    const size_t asked = server.Ranges("file").size();
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(server.Ranges("file").size(), asked) << "nothing is fetched while offline";
    // Comes back on another kind of network than before, which has to resume the batch just the
    // same.
    Engine::Network::SetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    for (int i = 0; i < 300 && !batch->isDone; ++i) Frame();
    EXPECT_FALSE(batch->failed) << batch->lastError;
    EXPECT_EQ(Updated("file"), file);
    // Half of the 80000 bytes were saved before the cut, so the last request asks for the other
    // half.
    EXPECT_EQ(server.Ranges("file").back(), "bytes=40000-");
}

TEST_F(AssetsUpdateTest, PatchesFetchSharedBundlesOnceAndAreMarkedCompleteTogether) {
    Ship("base", Bytes(100, 'a'));
    Boot();
    // Selects bundles by patch from here on, instead of the whole manifest.
    Assets::updateAll = false;
    const std::string shared = Bytes(3000, 's'), own = Bytes(2000, 't');
    Serve({{"shared", shared}, {"own", own}});
    ASSERT_EQ(FetchManifest(), "");
    // Patches refer to bundles by id, and ids are looked up in the manifest in force, so the
    // server's manifest must be fetched first.
    auto index = [](const std::string& name) {
        return Assets::currentVersions.GetBundle(name)->id();
    };
    auto& remote = Assets::currentVersions;
    remote.patches = {std::make_shared<Patch>(Patch{"p1", {index("shared")}}),
                      std::make_shared<Patch>(Patch{"p2", {index("shared"), index("own")}}),
                      std::make_shared<Patch>(Patch{"done", {index("own")}})};
    // Rebuild the patch index the way reading does.
    Engine::BinaryWriter writer;
    remote.Serialize(writer);
    Versions reread;
    reread.SetOutside(true);
    ASSERT_TRUE(reread.TryRead(writer.Bytes(), nullptr));
    Assets::currentVersions = reread;
    // Marks the patch as complete for the served version, so DownloadAll skips it. Its bundle is
    // still fetched, because p2 names it too.
    Engine::PlayerPrefs::SetString("done", "1.0.1");

    std::shared_ptr<Downloader> batch;
    ASSERT_TRUE(Assets::DownloadAll({"done", "p1", "p2"}, batch));
    ASSERT_EQ(batch->downloads().size(), 2u);
    // The order follows the patches: p1 brings "shared" first, although "own" comes earlier in the
    // manifest.
    EXPECT_EQ(batch->downloads()[0]->name, "shared");
    batch->Start();
    for (int i = 0; i < 300 && !batch->isDone; ++i) Frame();
    EXPECT_EQ(server.Ranges("shared").size(), 1u);
    for (const char* patch : {"done", "p1", "p2"})
        EXPECT_EQ(Engine::PlayerPrefs::GetString(patch), "1.0.1") << patch;
}

// One way to make a manifest unacceptable: a case sets either change, applied to the object before
// it is written, or spoil, applied to the written bytes.
struct BadManifest {
    const char* name;
    std::function<std::string(std::string)> spoil;  // the good manifest's bytes, spoiled
    std::function<void(Versions&)> change;          // or the manifest changed before writing
    const char* error;
    friend void PrintTo(const BadManifest& c, std::ostream* os) { *os << c.name; }
};

class AssetsBadManifestTest : public AssetsUpdateTest,
                              public ::testing::WithParamInterface<BadManifest> {};

TEST_P(AssetsBadManifestTest, IsRefusedWithAClearErrorAndNothingChanges) {
    const BadManifest& c = GetParam();
    Ship("base", Bytes(100, 'a'));
    Boot();
    Versions remote = manifest;
    remote.ver = "1.0.1";
    // Added last, so a case that alters bundles.back() changes this new entry and not the "base"
    // entry, whose object is shared with the fixture's manifest.
    remote.bundles.push_back(Ref("new", Bytes(50, 'n')));
    if (c.change) c.change(remote);
    Engine::BinaryWriter writer;
    remote.Serialize(writer);
    std::string bytes = writer.Bytes();
    if (c.spoil) bytes = c.spoil(bytes);
    server.Put("versions.bundle", bytes);

    const std::string error = FetchManifest();
    EXPECT_NE(error.find("the manifest was refused"), std::string::npos) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // A refused manifest must not replace the current one even in memory, or the next batch would
    // be built from it.
    EXPECT_EQ(Assets::currentVersions.ver, "1.0.0") << "the manifest in force stays";
    EXPECT_TRUE(Assets::currentVersions.GetBundle("base"));
    EXPECT_EQ(Engine::PlayerPrefs::GetString("version"), "1.0.0");
    // Nothing was written beside the game's folders.
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 3)
        << "content, StreamingAssets and data only";
    // Where "../escaped" would land if it were joined to updatePath, which is data/Bundles.
    EXPECT_FALSE(fs::exists(root / "data/escaped"));
}

// The size limit and the version format are checked by Refusal after parsing; the other cases
// already fail in TryRead. The huge size is 2 to the power 40, 1099511627776 bytes, which is
// positive and so gets past the check for negative sizes.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetsBadManifestTest,
    ::testing::Values(
        BadManifest{"NameEscapesTheFolder", nullptr,
                    [](Versions& v) { v.bundles.back()->name = "../escaped"; },
                    "is not a plain file name"},
        BadManifest{"NegativeSize", nullptr, [](Versions& v) { v.bundles.back()->len = -5; },
                    "negative size"},
        BadManifest{"HugeSize", nullptr,
                    [](Versions& v) { v.bundles.back()->len = int64_t(1) << 40; },
                    "more than a bundle may have"},
        BadManifest{"CrcThatNamesAFolder", nullptr,
                    [](Versions& v) { v.bundles.back()->crc = "../../x1"; },
                    "is not eight hexadecimal digits"},
        BadManifest{"NotADottedVersion", nullptr, [](Versions& v) { v.ver = "latest"; },
                    "is not a dotted version"},
        BadManifest{"Truncated", [](std::string b) { return b.substr(0, b.size() / 2); }, nullptr,
                    ""},
        BadManifest{"Garbage", [](std::string) { return std::string("\xff\xff\xff\x7f junk", 9); },
                    nullptr, ""}),
    [](const ::testing::TestParamInfo<BadManifest>& info) { return info.param.name; });

// Builds by hand the two states an interrupted commit can leave on disk, and starts the game on
// each.
TEST_F(AssetsUpdateTest, AStartAfterACrashFinishesAStagedUpdateOrDropsAnIncompleteOne) {
    Ship("base", Bytes(100, 'a'));
    Boot();
    Engine::PlayerPrefs::SetString("version", "1.0.0");
    // Complete and staged: the journal (the staged manifest) is there.
    Versions next = manifest;
    // Higher than the build's 1.0.0. Finishing the update stores 1.0.2, so Initialize then keeps
    // the downloaded content instead of going back to the build's.
    next.ver = "1.0.2";
    const std::string fresh = Bytes(900, 'z');
    next.bundles.push_back(Ref("fresh", fresh));
    // Only the new bundle is staged. "base" is in the staged manifest as well, but it has no
    // staged file and is passed over.
    Write("data/Bundles/.staging/fresh", fresh);
    ASSERT_TRUE(next.Save(Assets::updatePath + ".staging/versions.bundle"));
    Assets::ResetForTests();
    Assets::Initialize(nullptr);
    EXPECT_EQ(Updated("fresh"), fresh);
    EXPECT_EQ(Assets::currentVersions.ver, "1.0.2");
    // Holds only if the recovery recorded the bundle's checksum as well as moving its file.
    EXPECT_FALSE(Assets::IsNew(*Assets::currentVersions.GetBundle("fresh")));

    // Cut short while staging: no journal, so the staged files go and the old content stays.
    Write("data/Bundles/.staging/other", "half of a batch");
    Assets::ResetForTests();
    Assets::Initialize(nullptr);
    EXPECT_FALSE(fs::exists(Assets::updatePath + ".staging"));
    EXPECT_FALSE(Engine::Files::Exists(Assets::updatePath + "other"));
    // The manifest moved into place by the first recovery is still in force after the incomplete
    // batch is dropped.
    EXPECT_EQ(Assets::currentVersions.ver, "1.0.2");
}

TEST_F(AssetsUpdateTest, ANewerBuildReplacesDownloadedCopiesOfWhatItShips) {
    Ship("base", Bytes(100, 'a'));
    // Planted before Start, because Initialize decides there whether the build or the downloads
    // win. The contents need not be valid, as both files are removed unread.
    Write("data/Bundles/base", "an older download");
    Write("data/Bundles/versions.bundle", "an older server manifest");
    Engine::PlayerPrefs::SetString("version", "0.9");
    // Set by hand, since this test calls Start without Boot. Against the stored 0.9 the first part
    // decides: 1 is above 0.
    manifest.ver = "1.0.0";
    Start();
    EXPECT_FALSE(Engine::Files::Exists(Assets::updatePath + "base"));
    EXPECT_FALSE(Engine::Files::Exists(Assets::updatePath + "versions.bundle"));
    EXPECT_EQ(Engine::PlayerPrefs::GetString("version"), "1.0.0");
    // With the downloaded copy gone, the bundle has to resolve to the folder it ships in.
    EXPECT_EQ(Assets::GetDataPath("base"), Assets::basePath);
}

TEST(ContentVersions, DottedVersionsCompareByTheirNumbers) {
    EXPECT_EQ(Assets::CompareVersions("1.0.1", "1.0.0"), 1);
    EXPECT_EQ(Assets::CompareVersions("1.0", "1.0.0"), -1) << "a missing part counts below 0";
    // Compared as text, "1.10" would come before "1.9"; as numbers, 10 is above 9.
    EXPECT_EQ(Assets::CompareVersions("1.10", "1.9"), 1);
    EXPECT_EQ(Assets::CompareVersions("2.0.0.0", "2.0.0.0"), 0);
    // Refused for having fewer than two parts; the cases below fail on a letter and on a fifth
    // part. One unreadable side is enough to give no result.
    EXPECT_FALSE(Assets::CompareVersions("1", "1.0"));
    EXPECT_FALSE(Assets::CompareVersions("1.a", "1.0"));
    EXPECT_FALSE(Assets::CompareVersions("1.0.0.0.0", "1.0"));
}

}  // namespace
}  // namespace vaxo::AssetsTest
