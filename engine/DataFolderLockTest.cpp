/*
 * Tests the data folder lock between two real processes by running this same binary again as the
 * other copy. Holder() starts the child test on the fixture's folder, and the child reports its
 * result on a "locked:" line. The parent reads that line before it tries the lock itself, or the
 * two would race for it. Closing the child's stdin is what lets it end.
 */
#include "engine/DataFolderLock.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/Application.h"
#include "engine/ChildProcessTestSupport.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::ChildTask;
using Testing::ChildTest;

// In a child: takes the lock on the folder it is given, says so, and holds it until its stdin
// closes.
TEST(DataFolderLockChild, HoldsTheLock) {
    const std::string folder = ChildTask("LOCK_CHILD_FOLDER");
    if (folder.empty()) GTEST_SKIP() << "runs as a child of DataFolderLockTest";
    Application::SetDataDirectory(folder);
    std::string error;
    std::printf("locked:%d\n", DataFolderLock::Acquire(&error) ? 1 : 0);
    // Stdout is a pipe here and so fully buffered: without the flush the parent would wait for
    // this line while the child waits for its stdin to close.
    std::fflush(stdout);
    char c;
    while (::read(0, &c, 1) > 0) {
    }
}

class DataFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("lock-test-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        Application::SetDataDirectory(m_folder.string());
    }
    void TearDown() override {
        // The lock is process-wide, so if it stayed held, Acquire in the next test would return
        // true without looking at that test's folder.
        DataFolderLock::Release();
        Application::SetDataDirectory("");
        fs::remove_all(m_folder);
    }
    ChildTest Holder() {
        return ChildTest("DataFolderLockChild.HoldsTheLock",
                         {"LOCK_CHILD_FOLDER=" + m_folder.string()}, true);
    }
    fs::path m_folder;
};

TEST_F(DataFolderLockTest, ASecondProcessOnTheFolderIsRefusedUntilTheFirstEnds) {
    ChildTest first = Holder();
    ASSERT_TRUE(first.Started());
    ASSERT_EQ(first.Said("locked:"), "1");

    std::string error;
    EXPECT_FALSE(DataFolderLock::Acquire(&error));
    EXPECT_FALSE(DataFolderLock::IsHeld());
    EXPECT_NE(error.find(m_folder.string()), std::string::npos) << error;
    EXPECT_NE(error.find("another copy of the game (process " + std::to_string(first.Pid())),
              std::string::npos)
        << error;

    // The order matters: the child leaves its read loop at end of input, and only after Wait has
    // seen it exit is its lock sure to be gone.
    first.Close();
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_TRUE(DataFolderLock::Acquire(&error)) << error;

    // Now this process holds it, and a later copy is the one refused.
    ChildTest second = Holder();
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(second.Said("locked:"), "0");
}

TEST_F(DataFolderLockTest, AnotherFolderIsNotLocked) {
    ChildTest first = Holder();
    ASSERT_EQ(first.Said("locked:"), "1");
    // The lock is a file directly in the data folder, so holding a folder does not cover the
    // folders inside it.
    Application::SetDataDirectory((m_folder / "other").string());
    std::string error;
    EXPECT_TRUE(DataFolderLock::Acquire(&error)) << error;
    EXPECT_TRUE(DataFolderLock::Acquire(&error)) << "taking it again in the same process is fine";
}

}  // namespace
}  // namespace Engine
