/*
 * Checks the lookup order, the package lookups and the refusal of paths against real files in a
 * test folder. The fixture puts one bundle in both sources and one in the package only, so the
 * text that comes back tells which source answered. The tests also read m_errors to tell silent
 * misses from logged ones.
 */
#include "framework/data/FileManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "engine/Application.h"
#include "framework/data/DataTestSupport.h"
#include "framework/data/FilePath.h"

namespace Pellimorne::Framework {
namespace {

// A downloaded-content folder and a package (the streaming assets) with a few files.
class FileManagerTest : public Testing::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        Engine::Application::SetStreamingAssetsDirectory(m_dir + "/Streaming");
        Write(m_dir + "/Streaming/UI/Main.bundle", "packaged");
        Write(m_dir + "/Streaming/UI/Both.bundle", "packaged both");
        Write(m_dir + "/Bundles/UI/Both.bundle", "downloaded both");
        // Lies beside both content folders, so "../outside.txt" would reach it from either one if
        // the path check let it through.
        Write(m_dir + "/outside.txt", "secret");
        // Comes after the folder is set, because FileManager copies its package path in
        // OnSingletonInit and keeps it.
        files = FileManager::ResetInstance();
    }
    static std::string Text(const std::optional<FileManager::Bytes>& bytes) {
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }
    FileManager* files = nullptr;
};

TEST_F(FileManagerTest, ADownloadedCopyComesBeforeThePackagedOne) {
    EXPECT_EQ(Text(files->ReadSync("UI/Both.bundle")), "downloaded both");
    EXPECT_EQ(Text(files->ReadSync("UI/Main.bundle")), "packaged");
    EXPECT_EQ(Text(files->ReadSyncInternal("UI/Both.bundle")), "packaged both");
    EXPECT_EQ(files->FindFilePath("UI/Both.bundle"), m_dir + "/Bundles/UI/Both.bundle");
    EXPECT_EQ(files->FindFilePath("UI/Main.bundle"), m_dir + "/Streaming/UI/Main.bundle");
    EXPECT_EQ(files->FindFilePath("UI/None.bundle"), std::nullopt);
    // Falling back to the package is no error, and neither is a FindFilePath that finds nothing.
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(FileManagerTest, PackageLookupsAndTheirErrors) {
    EXPECT_TRUE(files->FileExists("ui/main.BUNDLE")) << "letter case ignored in the package";
    EXPECT_FALSE(files->FindResInAppInternal("ui/main.BUNDLE")) << "but not here";
    EXPECT_TRUE(files->FindResInAppInternal("UI/Main.bundle"));
    EXPECT_EQ(Text(files->ReadDataInAndriodApk("UI/None.bundle")), "<none>");
    // Just the failed read has logged; the FindResInAppInternal miss above stays silent.
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_EQ(m_errors[0], "Can't Find File UI/None.bundle");

    std::vector<std::string> found;
    files->GetFileInInner(".bundle", found);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], m_dir + "/Streaming/!/assets/UI/Both.bundle");
    // The results are sorted, so found[1] is Main.bundle; opening it shows that a listed entry
    // path can be passed straight back.
    auto stream = files->OpenReadStream(found[1]);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*stream), {}), "packaged");

    std::filesystem::remove_all(m_dir + "/Streaming");  // no package at all
    m_errors.clear();
    EXPECT_EQ(Text(files->ReadDataInAndriodApk("UI/Main.bundle")), "<none>");
    EXPECT_EQ(m_errors, std::vector<std::string>{"can't open apk"});
}

TEST_F(FileManagerTest, PathsThatLeaveTheFoldersAreRefused) {
    // One path climbs out at once, one enters a real folder first and then climbs past it, and one
    // is absolute.
    for (const char* path : {"../outside.txt", "UI/../../outside.txt", "/etc/passwd"}) {
        m_errors.clear();
        EXPECT_EQ(Text(files->ReadSync(path)), "<none>") << path;
        EXPECT_FALSE(files->FileExists(path)) << path;
        EXPECT_EQ(files->FindFilePath(path), std::nullopt) << path;
        EXPECT_FALSE(m_errors.empty()) << path;
        EXPECT_EQ(files->OpenStreamInZip(m_dir + "/Streaming/!/assets/" + path), nullptr);
    }
}

}  // namespace
}  // namespace Pellimorne::Framework
