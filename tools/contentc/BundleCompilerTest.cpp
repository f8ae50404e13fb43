/*
 * Compiles small content trees in a temporary folder, then reads the manifest and the bundles back
 * to check them. The fixture's Write lays out source files, BundleCompiler::Run packs the roots
 * named in the shared options, and Manifest or AssetBundle::LoadFromFile opens the result. Sources
 * have to be written before Run, and a second root has to be added to the options by the test
 * itself. Tests of refused content check the error text as well as the false result.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <zlib.h>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/assets/AssetBundle.h"
#include "framework/content/Versions.h"
#include "tools/contentc/BundleCompiler.h"

using Contentc::BundleCompiler;
namespace fs = std::filesystem;

namespace {

const std::string kRoot = "Assets/Res/AssetBundle/";

class BundleCompilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side apart. Tests within one
        // process share the folder, so it is wiped before and after each.
        dir = fs::temp_directory_path() / ("contentc-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        options.contentDirs = {(dir / "src").string()};
        options.outDir = (dir / "out").string();
        options.streamingDir = (dir / "game/StreamingAssets").string();
        options.version = "2.3.4";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Nothing here creates parent folders, so this relies on WriteAllAtomic for them. A failed
    // ASSERT leaves only this helper: the test is marked as failed but runs on.
    void Write(const std::string& project, const std::string& bytes, const char* root = "src") {
        ASSERT_TRUE(Engine::Files::WriteAllAtomic((dir / root / project).string(), bytes));
    }
    // Uses EXPECT because ASSERT needs a function that returns void. When the file cannot be read,
    // the && stops before TryRead and a default Versions comes back.
    vaxo::Versions Manifest(const std::string& folder = "out/Bundles") {
        vaxo::Versions v;
        std::string error;
        auto bytes = Engine::Files::ReadAll((dir / folder / "versions.bundle").string());
        EXPECT_TRUE(bytes && v.TryRead(*bytes, &error)) << error;
        return v;
    }
    std::string Joined(const std::vector<std::string>& errors) {
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        return all;
    }

    fs::path dir;
    BundleCompiler::Options options;
};

}  // namespace

TEST_F(BundleCompilerTest, BundleNamesFollowTheirFolders) {
    // The first two files share a folder and so a bundle. Under FileBundle the file name counts
    // too, without its extension: "Main Theme.ogg" ends as "main_theme". The last path lies
    // outside the root and gets the empty name.
    struct Case {
        std::string path, bundle;
    } cases[] = {
        {kRoot + "FolderBundle/UI/MainWindow/MainWindow.prefab", "folderbundle_ui_mainwindow"},
        {kRoot + "FolderBundle/UI/MainWindow/Bg.png", "folderbundle_ui_mainwindow"},
        {kRoot + "FolderBundle/Sound/Click.wav", "folderbundle_sound"},
        {kRoot + "FileBundle/Bgm/Main Theme.ogg", "filebundle_bgm_main_theme"},
        {kRoot + "FileBundle/TableConfig/table_json_config.asset",
         "filebundle_tableconfig_table_json_config"},
        {"Assets/Resources/UI/X.prefab", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BundleCompiler::BundleNameFor(c.path), c.bundle) << c.path;
}

TEST_F(BundleCompilerTest, CompilesBundlesManifestAndLayout) {
    const std::string atlas = kRoot + "FolderBundle/UI/Common/Atlas.png";
    const std::string window = kRoot + "FolderBundle/UI/Shop/Shop.prefab";
    Write(atlas, "png bytes");
    Write(atlas + ".meta", R"({"sprites": []})");
    // The sprite reference carries "#Icon" after the file path, and the dependency must be found
    // all the same. The logo lies outside the bundle root: it has to exist, but adds no bundle and
    // no dependency.
    Write(window, R"({"name": "Shop", "components": [{"type": "Engine.Image", "sprite": ")" +
                      atlas + R"(#Icon"}, {"type": "X", "logo": "Assets/Resources/Logo.png"}]})");
    Write("Assets/Resources/Logo.png", "logo");
    Write(kRoot + "FileBundle/Config/Speed.asset", R"({"speed": 3})");
    // If this dot file were packed, the asset count below would be 4 instead of 3.
    Write(kRoot + "FolderBundle/UI/Shop/.hidden", "not content");

    std::vector<std::string> errors;
    ASSERT_TRUE(BundleCompiler::Run(options, errors)) << Joined(errors);

    vaxo::Versions v = Manifest();
    EXPECT_EQ(v.ver, "2.3.4");
    ASSERT_EQ(v.bundles.size(), 3u);
    auto common = v.GetBundle("folderbundle_ui_common");
    auto shop = v.GetBundle("folderbundle_ui_shop");
    ASSERT_TRUE(common && shop && v.GetBundle("filebundle_config_speed"));
    // The template's sprite lies in the common bundle: the shop depends on it.
    EXPECT_EQ(shop->children, std::vector<int32_t>{common->id()});
    EXPECT_TRUE(common->children.empty());
    EXPECT_EQ(v.GetFilesInBuild().size(), 3u);

    // Every asset maps to its bundle by folder and name; the sprite list is no asset of its own.
    ASSERT_EQ(v.assets.size(), 3u);
    // An asset stores indexes into dirs and bundles, so its full path is put together again before
    // the expected name is derived.
    for (const auto& a : v.assets) {
        std::string path = v.dirs[a.dir] + "/" + a.name;
        EXPECT_EQ(v.bundles[a.bundle]->name, BundleCompiler::BundleNameFor(path)) << path;
    }

    // Sizes and CRCs describe the files written, and the three folders hold the same files.
    for (const auto& b : v.bundles) {
        auto bytes = Engine::Files::ReadAll((dir / "out/Bundles" / b->name).string());
        ASSERT_TRUE(bytes) << b->name;
        EXPECT_EQ(b->len, static_cast<int64_t>(bytes->size()));
        // Room for eight hex digits and the closing zero. The padding matters: a CRC of 0x1a2b has
        // to read "00001a2b".
        char crc[9];
        std::snprintf(crc, sizeof crc, "%08lx",
                      crc32(0, reinterpret_cast<const Bytef*>(bytes->data()), bytes->size()));
        EXPECT_EQ(b->crc, crc);
        EXPECT_EQ(b->hash.size(), 32u);
        // The bytes are known to be present by now, so a missing copy fails the comparison just as
        // a differing one does.
        for (const char* copy : {"out/Linux/", "game/StreamingAssets/Bundles/"})
            EXPECT_EQ(Engine::Files::ReadAll((dir / copy / b->name).string()), bytes) << copy;
    }
    EXPECT_EQ(Manifest("game/StreamingAssets/Bundles").ToString(), v.ToString());

    // The sidecar travels with its image.
    auto bundle =
        Engine::AssetBundle::LoadFromFile((dir / "out/Bundles/folderbundle_ui_common").string());
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->Contains(atlas + ".meta"));
    EXPECT_EQ(bundle->FindEntry(atlas)->type, "Image");
}

TEST_F(BundleCompilerTest, LaterContentFolderAddsAndReplaces) {
    Write(kRoot + "FileBundle/TableConfig/table_json_config.asset", R"({"old": 1})");
    // The same project path exists under both roots, and the one from "gen" has to win because
    // that root is listed last. With extra.asset this makes two bundles, not three.
    Write(kRoot + "FileBundle/TableConfig/table_json_config.asset", R"({"new": 1})", "gen");
    Write(kRoot + "FileBundle/TableConfig/extra.asset", R"({})", "gen");
    options.contentDirs.push_back((dir / "gen").string());
    std::vector<std::string> errors;
    ASSERT_TRUE(BundleCompiler::Run(options, errors)) << Joined(errors);
    EXPECT_EQ(Manifest().bundles.size(), 2u);
    auto b = Engine::AssetBundle::LoadFromFile(
        (dir / "out/Bundles/filebundle_tableconfig_table_json_config").string());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->ReadEntry("table_json_config.asset").value(), R"({"new":1})");
}

TEST_F(BundleCompilerTest, BrokenContentFailsWithItsFileNamed) {
    // The largest double is about 1.8e308, so 1e400 is well-formed JSON that the parser still
    // refuses.
    struct Case {
        const char* what;
        std::string path, bytes;
        const char* message;
    } cases[] = {
        {"bad JSON", kRoot + "FolderBundle/UI/A/A.prefab", "{\"name\": ", "not valid JSON"},
        {"number out of range", kRoot + "FolderBundle/UI/A/A.prefab", R"({"x": 1e400})",
         "not valid JSON"},
        {"missing sprite", kRoot + "FolderBundle/UI/A/A.prefab",
         R"({"name": "A", "s": "Assets/Res/AssetBundle/FolderBundle/UI/Gone/G.png#X"})",
         "does not exist"},
        {"missing resource", kRoot + "FolderBundle/UI/A/A.prefab",
         R"({"name": "A", "s": "Assets/Resources/Nothing.png"})", "does not exist"},
        {"sidecar alone", kRoot + "FolderBundle/UI/A/Lost.png.meta", "{}", "without its image"},
        {"outside any bundle folder", kRoot + "Loose.txt", "x", "no bundle folder"},
    };
    for (const Case& c : cases) {
        // Without this, the broken file of the previous case would add its own errors to the next.
        fs::remove_all(dir);
        Write(c.path, c.bytes);
        std::vector<std::string> errors;
        EXPECT_FALSE(BundleCompiler::Run(options, errors)) << c.what;
        std::string all = Joined(errors);
        EXPECT_NE(all.find(c.message), std::string::npos) << c.what << ": " << all;
        // The error must name the file at fault: for the missing sprite that is the referring
        // A.prefab, not G.png.
        EXPECT_NE(all.find(c.path.substr(c.path.rfind('/') + 1)), std::string::npos) << all;
        EXPECT_FALSE(fs::exists(dir / "out/Bundles/versions.bundle")) << c.what;
    }
}

// "UI/A_B" and "UI/A/B" both turn into "folderbundle_ui_a_b", since a slash becomes an underscore.
TEST_F(BundleCompilerTest, TwoFoldersOfOneBundleNameAreRefused) {
    Write(kRoot + "FolderBundle/UI/A_B/x.txt", "1");
    Write(kRoot + "FolderBundle/UI/A/B/y.txt", "2");
    std::vector<std::string> errors;
    EXPECT_FALSE(BundleCompiler::Run(options, errors));
    EXPECT_NE(Joined(errors).find("also the name of"), std::string::npos) << Joined(errors);
}

TEST_F(BundleCompilerTest, JsonIsPackedWithoutItsLayout) {
    const std::string window = kRoot + "FolderBundle/UI/Shop/Shop.prefab";
    Write(window, "{\n  \"name\": \"Shop\",\n  \"children\": [ { \"name\": \"Btn_Buy\" } ]\n}\n");
    Write(kRoot + "FolderBundle/UI/Shop/notes.txt", "  kept  as  is \n");
    std::vector<std::string> errors;
    ASSERT_TRUE(BundleCompiler::Run(options, errors)) << Joined(errors);
    auto b = Engine::AssetBundle::LoadFromFile((dir / "out/Bundles/folderbundle_ui_shop").string());
    ASSERT_TRUE(b);
    // The keys come back sorted, children before name, and the spacing is gone. The text file
    // below keeps its spaces and line end.
    EXPECT_EQ(b->ReadEntry(window).value(), R"({"children":[{"name":"Btn_Buy"}],"name":"Shop"})");
    EXPECT_EQ(b->ReadEntry("notes.txt").value(), "  kept  as  is \n");
}
