/*
 * Tests the atomic rewrite under real competition between processes, and the size limit of
 * ReadAll. For the race, the test binary starts three children that run only RewritesAFile, each
 * filling the same file with its own letter, while the parent keeps reading it. Since a whole text
 * is one letter repeated to a known length, any mixture or partial write can be told from the
 * content alone.
 */
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ChildProcessTestSupport.h"
#include "engine/FilesTestSupport.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::ChildTask;
using Testing::ChildTest;

constexpr int kWrites = 300;
constexpr size_t kSize = 32 * 1024;

// In a child: rewrites the file it is given, again and again, with its own letter; its exit
// code is the number of writes that failed.
TEST(FilesChild, RewritesAFile) {
    // Empty in an ordinary run of the whole test binary, where this test has nothing to do and
    // skips itself.
    const std::string path = ChildTask("FILES_CHILD_PATH");
    if (path.empty()) GTEST_SKIP() << "runs as a child of FilesTest";
    const std::string text(kSize, ChildTask("FILES_CHILD_LETTER").at(0));
    int failed = 0;
    for (int i = 0; i < kWrites; ++i) failed += Files::WriteAllAtomic(path, text) ? 0 : 1;
    // Ends the process on the spot, so the exit code is this count and not the test framework's
    // own result.
    std::_Exit(failed);
}

TEST(FilesTest, ProcessesRewritingOneFileNeverMixTheirWrites) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("files-race-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "records.json").string();
    // Gives the reader a whole file from its first read, before any child has written; a text of
    // x's passes the same check.
    ASSERT_TRUE(Files::WriteAllAtomic(path, std::string(kSize, 'x')));

    std::vector<std::unique_ptr<ChildTest>> writers;
    for (const char* letter : {"a", "b", "c"})
        writers.push_back(std::make_unique<ChildTest>(
            "FilesChild.RewritesAFile",
            std::vector<std::string>{"FILES_CHILD_PATH=" + path,
                                     std::string("FILES_CHILD_LETTER=") + letter}));
    // Whatever moment it is read at, the file is one writer's whole text.
    int reads = 0, torn = 0;
    auto allEnded = [&] {
        bool ended = true;
        // Ended() stands first so that && cannot skip it: each writer is polled in every round.
        for (auto& w : writers) ended = w->Ended() && ended;
        return ended;
    };
    while (!allEnded()) {
        std::optional<std::string> text = Files::ReadAll(path);
        ++reads;
        // A missing file counts as torn too, since a rename leaves no moment without one. The size
        // is compared before front() is called, which needs a text that is not empty.
        if (!text || text->size() != kSize ||
            text->find_first_not_of(text->front()) != std::string::npos)
            ++torn;
    }
    for (auto& w : writers) EXPECT_EQ(w->Wait(), 0) << "writes failed in a writer";
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_TRUE(Testing::TemporariesOf(path).empty());
    fs::remove_all(dir);
}

TEST(FilesTest, ReadAllHoldsToItsLimit) {
    const fs::path dir = fs::temp_directory_path() / ("files-limit-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "f").string();
    ASSERT_TRUE(Files::WriteAllAtomic(path, "12345"));
    std::string error;
    // Five bytes under a limit of 5 pass and under 4 fail, which pins the limit as inclusive. The
    // "-" stands for a failed read.
    EXPECT_EQ(Files::ReadAll(path, &error, 5).value_or("-"), "12345");
    EXPECT_FALSE(Files::ReadAll(path, &error, 4).has_value());
    EXPECT_NE(error.find("larger than the 4 bytes allowed"), std::string::npos) << error;
    EXPECT_EQ(Files::ReadAll(path).value_or("-"), "12345") << "no limit by default";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace Engine
