/*
 * Tests the preferences against real files in a temporary folder, then the file helpers, the
 * locale mapping and the data paths. The fixture points Application at a folder named after the
 * process id, makes PlayerPrefs forget its state and gathers logged errors. Tests then write files
 * by hand or save through PlayerPrefs, call Reload() to force a fresh read, and check values,
 * error counts and what is left on disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/FilesTestSupport.h"
#include "engine/PlayerPrefs.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleOutput(false);
        dir = fs::temp_directory_path() / ("prefs-test-" + std::to_string(::getpid()));
        // Tests in one process share this folder name, so files from an earlier test or run must
        // go first.
        fs::remove_all(dir);
        Application::SetDataDirectory(dir.string());
        // Comes after the folder is set: the path is worked out at the next load, and values from
        // a previous test would otherwise still be in memory.
        PlayerPrefs::Reload();
        Debug::LogMessageReceived() +=
            [this](const std::string& text, const std::string&, LogType type) {
                if (type == LogType::Error) errors.push_back(text);
            };
    }
    void TearDown() override { fs::remove_all(dir); }
    // Has to match the file name PlayerPrefs uses, as tests plant and inspect the file directly.
    std::string File() const { return (dir / "PlayerPrefs.json").string(); }
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
    // empty string.
    std::string Read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir;
    std::vector<std::string> errors;
};

TEST_F(PlayerPrefsTest, ValuesSurviveASaveAndReload) {
    PlayerPrefs::SetInt("level", 12);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetString("version", "红包 1.2");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Without this the checks below would be answered from memory and prove nothing about the
    // file.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
    // Exact equality holds because the float is stored as a double, which loses none of its bits.
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("version"), "红包 1.2");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("level", "x"), "x");  // one value per key, of one kind
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerPrefsTest, FirstStartWithoutAFileIsQuietAndEmpty) {
    // The query itself triggers the load, which finds no file and treats that as a normal first
    // start.
    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerPrefsTest, UnreadableFileIsKeptAsBadWithOneErrorAndAnEmptyStart) {
    const char* cases[] = {"", "{\"int\": {\"a\": 1", "not json", "[1,2]",
                           "{\"int\": {\"a\": \"text\"}}", "{\"string\": {\"a\": \"s3cret\"} oops",
                           // No int holds these: refused, not wrapped into another number.
                           "{\"int\": {\"a\": 2147483648}}", "{\"int\": {\"a\": -2147483649}}",
                           "{\"int\": {\"a\": 18446744073709551615}}"};
    for (const char* text : cases) {
        // One fixture serves all the cases, so errors of the previous round must not be counted.
        errors.clear();
        fs::create_directories(dir);
        // The unnamed stream is destroyed at the end of the statement, so the text is flushed and
        // the file closed before it is loaded.
        std::ofstream(File(), std::ios::binary) << text;
        PlayerPrefs::Reload();
        EXPECT_FALSE(PlayerPrefs::HasKey("a")) << text;
        // ASSERT stops the test here when the count is wrong, so errors[0] below is there to read.
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_NE(errors[0].find("PlayerPrefs.json.bad"), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].find("s3cret"), std::string::npos) << "the file's text is not quoted";
        // The same .bad name is expected in each round, so a file kept earlier must give way to
        // the newest one.
        EXPECT_EQ(Read(File() + ".bad"), text);
        EXPECT_FALSE(fs::exists(File()));
    }
}

TEST_F(PlayerPrefsTest, AnUnreadableFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    fs::create_directories(dir);
    std::ofstream(File(), std::ios::binary) << "{\"int\": {\"a\": 1";
    // The .bad name is taken by a folder with something in it, so the file cannot move there.
    fs::create_directories(File() + ".bad/keep");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("could not be moved aside"), std::string::npos) << errors[0];
    // The change is accepted in memory and makes the state dirty. Without it Save() would return
    // true for having nothing to write, before it reached the write block.
    PlayerPrefs::SetInt("b", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(Read(File()), "{\"int\": {\"a\": 1") << "the unread file is left as it was";
    // One error comes from the failed load and one from the refused save.
    EXPECT_EQ(errors.size(), 2u) << "the refused save is reported";
}

TEST_F(PlayerPrefsTest, AnOversizedFileIsRefusedUnreadAndKept) {
    fs::create_directories(dir);
    std::ofstream(File(), std::ios::binary) << "{}";
    fs::resize_file(File(), 1ull << 30);  // sparse: a gibibyte on paper, nothing on disk
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_EQ(errors.size(), 1u);
    // This wording shows that the size limit refused the file, not the JSON parser.
    EXPECT_NE(errors[0].find("larger than"), std::string::npos) << errors[0];
    EXPECT_EQ(fs::file_size(File() + ".bad"), 1ull << 30);
}

TEST_F(PlayerPrefsTest, OddValuesSurviveASave) {
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
    // The lowest int, -2147483648, is still accepted; the bad-file cases above use the value just
    // below it.
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    PlayerPrefs::SetString("bytes", "\xff\xfe");  // not UTF-8: stored with replacements
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    // NaN is not equal to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    // Only the key is checked, as the replaced bytes do not come back as they were stored.
    EXPECT_TRUE(PlayerPrefs::HasKey("bytes"));
    // errors[0] is evaluated only when the expectation fails, and then the list has an entry.
    EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(PlayerPrefsTest, FailedWriteReportsFailureAndLeavesTheOldFileWhole) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Taken from the successful save, to compare byte for byte after the failed one.
    std::string before = Read(File());
    PlayerPrefs::SetInt("a", 2);
    {
        // Writes fail while this object lives; the inner block ends that, so the later save can
        // succeed.
        Testing::FailingWrites full;
        EXPECT_FALSE(PlayerPrefs::Save());
    }
    EXPECT_EQ(Read(File()), before);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("previous file is kept"), std::string::npos);
    // A failed atomic write must not leave its temporary file beside the real one.
    EXPECT_TRUE(Testing::TemporariesOf(File()).empty());
    EXPECT_TRUE(PlayerPrefs::Save());  // still dirty: the next save writes it
    PlayerPrefs::Reload();
    // Reads 2 rather than 1 only if the failed save left the change marked as unsaved.
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

TEST(FilesTest, AtomicWriteReplacesAndCreatesFolders) {
    fs::path dir = fs::temp_directory_path() / ("files-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // Neither a nor b exists yet, so the first write has to create both folders; the second one
    // replaces an existing file.
    std::string path = (dir / "a/b/file.txt").string();
    ASSERT_TRUE(Files::WriteAllAtomic(path, "one"));
    ASSERT_TRUE(Files::WriteAllAtomic(path, "two"));
    EXPECT_EQ(*Files::ReadAll(path), "two");
    EXPECT_TRUE(Testing::TemporariesOf(path).empty());
    std::string error;
    // A missing file gives an empty optional and a reason in error, not an empty text.
    EXPECT_FALSE(Files::ReadAll((dir / "none").string(), &error).has_value());
    EXPECT_FALSE(error.empty());
    // The result is the new path, and the file must no longer exist under its old name.
    EXPECT_EQ(Files::KeepAsBad(path), path + ".bad");
    EXPECT_FALSE(fs::exists(path));
    fs::remove_all(dir);
}

TEST(ApplicationTest, SystemLanguageFromLocale) {
    // Covers both separators, with and without an encoding suffix. Chinese is split by region or
    // script, so zh_TW and zh-Hant-HK are both traditional; the plain C locale counts as English,
    // and an unlisted language gives Unknown.
    struct Case {
        const char* locale;
        SystemLanguage expected;
    } cases[] = {{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
                 {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
                 {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
                 {"en_US.UTF-8", SystemLanguage::English},
                 {"C.UTF-8", SystemLanguage::English},
                 {"ja_JP", SystemLanguage::Japanese},
                 {"xx_YY", SystemLanguage::Unknown}};
    for (const auto& c : cases)
        EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.expected) << c.locale;
}

TEST(ApplicationTest, PathsFollowTheDataDirectory) {
    fs::path dir = fs::temp_directory_path() / ("app-test-" + std::to_string(::getpid()));
    Application::SetDataDirectory(dir.string());
    EXPECT_EQ(Application::PersistentDataPath(), dir.string());
    EXPECT_EQ(Application::TemporaryCachePath(), (dir / "cache").string());
    // The test creates no folder itself, so the calls above must have made the cache folder.
    EXPECT_TRUE(fs::is_directory(dir / "cache"));
    EXPECT_FALSE(SystemInfo::DeviceUniqueIdentifier().empty());
    fs::remove_all(dir);
}

}  // namespace
