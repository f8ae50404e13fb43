/*
 * Tests the standard folders, the downloaded-or-streaming choice, the path cutting and the folder
 * searches, then the whole-file writes of FileUtils. The expected paths are spelled out from
 * m_dir, so a changed folder name or a lost trailing "/" shows up here.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/FilesTestSupport.h"
#include "framework/data/DataTestSupport.h"
#include "framework/data/FilePath.h"
#include "framework/data/FileUtils.h"

using namespace Pellimorne::Framework;

namespace {

class FilePathTest : public Testing::DataTest {};

TEST_F(FilePathTest, StandardFoldersAreMadeOnFirstUse) {
    EXPECT_EQ(FilePath::PersistentDataPath(), m_dir + "/");
    // Asking for the root alone must not create the sub-folders.
    EXPECT_FALSE(Engine::Files::IsDirectory(m_dir + "/Cache"));
    EXPECT_EQ(FilePath::PersistentDataPath4Recorder(), m_dir + "/Cache/");
    EXPECT_TRUE(Engine::Files::IsDirectory(m_dir + "/Cache"));
    EXPECT_EQ(FilePath::PersistentDataPath4Res(), m_dir + "/Bundles");
    EXPECT_EQ(FilePath::PersistentDataPath4Photo(), m_dir + "/Photos\\");
    EXPECT_TRUE(Engine::Files::IsDirectory(m_dir + "/Photos\\"));
    EXPECT_EQ(FilePath::GetPersistentPath("Extra/"), m_dir + "/Extra/");
    EXPECT_TRUE(Engine::Files::IsDirectory(m_dir + "/Extra"));

    // A deleted folder is not made again by the property.
    std::filesystem::remove_all(m_dir + "/Cache");
    // The root is unchanged, so the kept path is returned and the step that creates the folder
    // does not run.
    FilePath::PersistentDataPath4Recorder();
    EXPECT_FALSE(Engine::Files::IsDirectory(m_dir + "/Cache"));
}

TEST_F(FilePathTest, DownloadedCopyWinsOverTheStreamingOne) {
    // The double "/" is expected: StreamingAssetsPath ends in one and the relative path starts
    // with another.
    EXPECT_EQ(FilePath::GetResPathInPersistentOrStream("/a/x.bundle"),
              FilePath::StreamingAssetsPath() + "/a/x.bundle");
    FileUtils::CreateTextFile(FilePath::PersistentDataPath4Res() + "/a/x.bundle", "b");
    EXPECT_EQ(FilePath::GetResPathInPersistentOrStream("/a/x.bundle"),
              m_dir + "/Bundles/a/x.bundle");
}

TEST_F(FilePathTest, ParentDir) {
    EXPECT_EQ(FilePath::GetParentDir("a/b/c", 2), "a");
    EXPECT_EQ(FilePath::GetParentDir("a/b/c", 0), "a/b/c");
    EXPECT_EQ(FilePath::GetParentDir("a/b/c", 5), "");
}

TEST_F(FilePathTest, SearchFindsOwnMatchesBeforeDeeperOnes) {
    // Created out of name order on purpose, so the order checked below has to come from the search
    // itself.
    for (const char* f : {"x/deep/t.txt", "t.txt", "y/t.txt", "y/other.txt"})
        FileUtils::CreateTextFile(m_dir + "/s/" + f, "1");
    std::vector<std::string> found;
    FilePath::GetFileInFolder(m_dir + "/s", "t.txt", found);
    // The folder's own t.txt leads although "x" and "y" hold matches too; then the whole of x
    // comes before y.
    EXPECT_EQ(found, (std::vector<std::string>{m_dir + "/s/t.txt", m_dir + "/s/x/deep/t.txt",
                                               m_dir + "/s/y/t.txt"}));
    found.clear();
    FilePath::GetFolderInFolder(m_dir + "/s", "deep", found);
    EXPECT_EQ(found, std::vector<std::string>{m_dir + "/s/x/deep"});
    found.clear();
    // A missing start folder gives an empty result, not an exception.
    FilePath::GetFileInFolder(m_dir + "/missing", "t.txt", found);
    EXPECT_TRUE(found.empty());
}

TEST_F(FilePathTest, CreateFileMakesFoldersAndReplacesWhole) {
    const std::string path = m_dir + "/new/folder/style.json";
    EXPECT_EQ(FileUtils::LoadTextFileByPath(path), "");
    EXPECT_TRUE(FileUtils::CreateTextFile(path, "红 one"));
    EXPECT_EQ(FileUtils::LoadTextFileByPath(path), "红 one");
    EXPECT_TRUE(FileUtils::CreateTextFile(path, "two"));
    EXPECT_EQ(FileUtils::LoadTextFileByPath(path), "two");
    // An empty path is turned down before any write and without a log, which is why m_errors is
    // still empty below.
    EXPECT_FALSE(FileUtils::CreateTextFile("", "x"));
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(FilePathTest, FailedCreateFileIsLoggedAndKeepsTheOldFile) {
    const std::string path = m_dir + "/style.json";
    ASSERT_TRUE(FileUtils::CreateTextFile(path, "old"));
    {
        // The inner block limits the failing writes to this one call; the old text is read back
        // after it ends.
        Engine::Testing::FailingWrites full;
        EXPECT_FALSE(FileUtils::CreateTextFile(path, "new"));
    }
    EXPECT_EQ(FileUtils::LoadTextFileByPath(path), "old");
    ASSERT_EQ(m_errors.size(), 1u);
    // rfind with position 0 tests for a prefix, so the reason that follows may be any text.
    EXPECT_EQ(m_errors[0].rfind("File written fail: " + path + "  ---:", 0), 0u);
}

}  // namespace
