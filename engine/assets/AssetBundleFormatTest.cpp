/*
 * Checks the bundle archive from both sides. Bundles made by Write go back through ReadIndex and
 * EntryBytes, while hand-built files with a false index have to be refused with a message that
 * names the cause. Raw puts those files together field by field, because Write takes no counts,
 * offsets or file names that could be made to lie. The last test feeds stored fuzz inputs to the
 * fuzz target's own check. No state is shared between the tests, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetBundleFormat.h"
#include "engine/assets/BinaryWriter.h"
#include "fuzz/BundleCheck.h"
#include "fuzz/Replay.h"

using namespace Engine;

namespace {

// Unlike AssetBundleFormat::Input, file name, offset and length are given by hand here, so each
// can contradict the path or the data.
struct RawEntry {
    std::string path, fileName, type;
    int64_t offset, length;
};

// A bundle whose index says whatever the test wants.
std::string Raw(const std::vector<RawEntry>& entries, const std::string& data, int32_t count = -1) {
    BinaryWriter w;
    w.WriteBytes("BKAB");
    w.WriteUInt32(1);
    // A negative count stands for the real number of entries. A negative number therefore cannot
    // be written this way, and the "negative count" case patches bytes 8 to 11 instead, just after
    // the magic and the version.
    w.WriteInt32(count >= 0 ? count : static_cast<int32_t>(entries.size()));
    for (const auto& e : entries) {
        w.WriteString(e.path);
        w.WriteString(e.fileName);
        w.WriteString(e.type);
        w.WriteInt64(e.offset);
        w.WriteInt64(e.length);
    }
    w.WriteBytes(data);
    return w.Take();
}

}  // namespace

TEST(AssetBundleFormatTest, WrittenBundleReadsBack) {
    std::string file;
    // The empty third entry makes sure that a length of zero is accepted when writing and when
    // reading.
    ASSERT_TRUE(AssetBundleFormat::Write({{"Assets/A/x.txt", "Text", "hello"},
                                          {"Assets/B/y.prefab", "Template", "{}"},
                                          {"Assets/B/empty.bytes", "Text", ""}},
                                         file, nullptr));
    AssetBundleFormat::Index index;
    std::string error;
    ASSERT_TRUE(AssetBundleFormat::ReadIndex(file, index, &error)) << error;
    ASSERT_EQ(index.entries.size(), 3u);
    EXPECT_EQ(index.entries[1].fileName, "y.prefab");
    EXPECT_EQ(index.entries[1].type, "Template");
    EXPECT_EQ(AssetBundleFormat::EntryBytes(file, index, index.entries[0]), "hello");
    EXPECT_EQ(AssetBundleFormat::EntryBytes(file, index, index.entries[1]), "{}");
    EXPECT_EQ(AssetBundleFormat::EntryBytes(file, index, index.entries[2]), "");
}

TEST(AssetBundleFormatTest, LyingOrUnsafeIndexIsRefused) {
    // Ten bytes set the limits for the offset cases. Offset 11 is outside even with length 0, 4 +
    // 7 = 11 runs one byte over, and 2 + INT64_MAX does not fit in an int64, so the refusal must
    // not depend on that sum.
    const std::string data = "0123456789";
    // The truncated file ends at byte 40: 12 bytes of header, one length byte and 27 of the 67
    // path bytes. The "other version" text passes its length of 12 because it contains zero bytes,
    // which would otherwise end it early.
    struct Case {
        const char* what;
        std::string file;
        const char* message;
    } cases[] = {
        {"not a bundle", "PK\x03\x04", "no \"BKAB\" header"},
        {"other version", std::string("BKAB\x02\x00\x00\x00\x00\x00\x00\x00", 12), "version 2"},
        {"truncated index",
         Raw({{"Assets/" + std::string(60, 'a'), std::string(60, 'a'), "Text", 0, 1}}, "")
             .substr(0, 40),
         "unexpected end"},
        {"negative count", Raw({}, data, 0).replace(8, 4, "\xFF\xFF\xFF\xFF"), "negative count"},
        {"huge count", Raw({}, data, 0x7FFFFFFF), "cannot fit"},
        {"offset past the data", Raw({{"Assets/a.txt", "a.txt", "Text", 11, 0}}, data),
         "lie outside"},
        {"length past the data", Raw({{"Assets/a.txt", "a.txt", "Text", 4, 7}}, data),
         "lie outside"},
        {"negative offset", Raw({{"Assets/a.txt", "a.txt", "Text", -1, 2}}, data), "lie outside"},
        {"overflowing length", Raw({{"Assets/a.txt", "a.txt", "Text", 2, INT64_MAX}}, data),
         "lie outside"},
        {"absolute path", Raw({{"/etc/passwd", "passwd", "Text", 0, 1}}, data), "absolute"},
        {"drive path", Raw({{"C:/x.txt", "x.txt", "Text", 0, 1}}, data), "absolute"},
        {"parent part", Raw({{"Assets/../../x.txt", "x.txt", "Text", 0, 1}}, data), "\"..\""},
        {"backslash", Raw({{"Assets\\x.txt", "Assets\\x.txt", "Text", 0, 1}}, data), "backslash"},
        {"empty part", Raw({{"Assets//x.txt", "x.txt", "Text", 0, 1}}, data), "empty part"},
        {"name differs from path", Raw({{"Assets/x.txt", "y.txt", "Text", 0, 1}}, data),
         "does not match"},
        {"bad type", Raw({{"Assets/x.txt", "x.txt", "../T", 0, 1}}, data), "type"},
        {"path twice",
         Raw({{"Assets/x.txt", "x.txt", "Text", 0, 1}, {"Assets/x.txt", "x.txt", "Text", 1, 1}},
             data),
         "occurs twice"},
    };
    for (const Case& c : cases) {
        AssetBundleFormat::Index index;
        std::string error;
        EXPECT_FALSE(AssetBundleFormat::ReadIndex(c.file, index, &error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        // A refused file must not leave a partly filled index behind.
        EXPECT_TRUE(index.entries.empty()) << c.what;
    }
}

TEST(AssetBundleFormatTest, WriterRefusesWhatTheReaderWouldRefuse) {
    std::string out, error;
    EXPECT_FALSE(AssetBundleFormat::Write({{"../x.txt", "Text", ""}}, out, &error));
    EXPECT_FALSE(AssetBundleFormat::Write({{"Assets/x.txt", "", ""}}, out, &error));
    EXPECT_FALSE(AssetBundleFormat::Write(
        {{"Assets/x.txt", "Text", ""}, {"Assets/x.txt", "Text", ""}}, out, &error));
    EXPECT_NE(error.find("twice"), std::string::npos);
}

// Runs the fuzz target's check over its seeds and every input that ever crashed it.
TEST(AssetBundleFormatTest, FuzzSeedsAndCrashesReplay) {
    size_t replayed =
        FuzzChecks::Replay(std::filesystem::path(BLOKORA_CONTENT_DIR).parent_path() / "fuzz",
                           "bundle", [](const std::string& file, std::string_view bytes) {
                               SCOPED_TRACE(file);
                               FuzzChecks::Bundle(bytes);
                           });
    // Zero would mean that no input was found and the test had checked nothing.
    EXPECT_GT(replayed, 0u);
}
