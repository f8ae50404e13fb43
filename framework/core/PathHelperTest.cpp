/*
 * Checks name cutting with a table of inputs run through both name methods, then folder lookup for
 * an absolute and a relative path.
 */
#include "framework/core/PathHelper.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Pellimorne::Framework {
namespace {

TEST(PathHelper, NamesOfFilesAndAssets) {
    struct Case {
        const char* in;
        const char* withoutSuffix;
        const char* assetName;
    };
    // The edge rows matter most: a leading dot is no suffix, only the last suffix goes, and a
    // slash at index 0 is kept, so "/Root.png" gives "/Root".
    const Case cases[] = {
        {"MainWindow.prefab", "MainWindow", "MainWindow"},
        {".hidden", ".hidden", ".hidden"},
        {"a.b.c", "a.b", "a.b"},
        {"noSuffix", "noSuffix", "noSuffix"},
        {"Assets/Res/UI/MainWindow.prefab", "Assets/Res/UI/MainWindow", "MainWindow"},
        {"/Root.png", "/Root", "/Root"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathHelper::FileNameWithoutSuffix(c.in), c.withoutSuffix) << c.in;
        EXPECT_EQ(PathHelper::FullAssetPath2Name(c.in), c.assetName) << c.in;
    }
}

TEST(PathHelper, FolderOfAFileIsAbsolute) {
    EXPECT_EQ(PathHelper::GetFolderPath("/tmp/x/y.txt"), "/tmp/x/");
    const std::string relative = PathHelper::GetFolderPath("sub/file.txt");
    // The expected value is built from the current directory, so the test passes wherever it is
    // run.
    EXPECT_EQ(relative, (std::filesystem::current_path() / "sub").generic_string() + "/");
}

}  // namespace
}  // namespace Pellimorne::Framework
