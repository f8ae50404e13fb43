/*
 * Covers the hot-fix module and the helper that holds the hot-fix tables. The module is driven
 * directly with and without callbacks. The helper is given sets built in memory, then a load whose
 * asset does not exist, and last a temporary content directory whose preferences turn encryption
 * off. The helper is a singleton, so the checks for "nothing held yet" need it to start empty in
 * their test.
 */
#include "framework/content/HotfixTableConfigHelper.h"

#include <gtest/gtest.h>

#include "engine/Files.h"
#include "framework/content/Assets.h"
#include "framework/content/HotfixManager.h"
#include "framework/content/HotfixTableJsonConfig.h"
#include "framework/content/TableConfigTestSupport.h"

namespace Pellimorne::Framework::Hotfix {
namespace {

class HotfixTest : public TableConfig::Testing::TableTest {
protected:
    // Builds a set with one table, passed through the fixture's Stored to give it the form an
    // asset holds, and one preload name to recognise later.
    HotfixTableJsonConfig Set(const std::string& name, const std::string& table) {
        HotfixTableJsonConfig set;
        set.ConfigTextAssets.push_back({name, Stored(name, table)});
        set.PreLoadTableConfig = {"Hotfix.Pre"};
        return set;
    }
};

TEST_F(HotfixTest, TheModuleForwardsOnlyWhatWasSet) {
    HotfixManager module;
    EXPECT_EQ(module.Priority(), 7);
    EXPECT_TRUE(module.NeedUpdate());
    // With no callbacks set, both calls have to do nothing; calling an empty std::function would
    // throw.
    EXPECT_NO_THROW(module.Update(0.1f, 0.2f));
    EXPECT_NO_THROW(module.Shutdown());

    float scaled = 0, real = 0;
    int destroyed = 0;
    module.SetHotfixUpdateAction([&](float s, float r) { scaled = s, real = r; });
    module.SetHotfixOnDestroyAction([&] { ++destroyed; });
    module.Update(0.1f, 0.2f);
    module.Shutdown();
    EXPECT_FLOAT_EQ(scaled, 0.1f);
    EXPECT_FLOAT_EQ(real, 0.2f);
    EXPECT_EQ(destroyed, 1);
    // Assigning nullptr empties the std::function, so the module is back to a tick that does
    // nothing.
    module.SetHotfixUpdateAction(nullptr);
    EXPECT_NO_THROW(module.Update(0.1f, 0.2f));
}

TEST_F(HotfixTest, TextsAreHeldDeframedAndDecipheredOnRequest) {
    auto* loader = HotfixTableConfigHelper::Instance();
    EXPECT_EQ(HotfixTableConfigHelper::GetHotfixTableConfigObjectPath(),
              "Assets/Res/AssetBundle/FileBundle/TableConfig/table_json_config_hotfix.asset");
    // Has to come before HoldTexts, because the message is logged only while no set is held.
    EXPECT_FALSE(loader->GetText("Patch"));
    EXPECT_TRUE(Logged("HotfixConfigDict is null"));

    loader->HoldTexts(Set("Patch", "{\"Id\":1}"));
    EXPECT_EQ(loader->PreLoadTypeString(), std::vector<std::string>{"Hotfix.Pre"});
    ASSERT_TRUE(loader->GetText("Patch"));
    // GetText takes the text out of its frame but does not decipher it; only GetDecryptText gives
    // back the plain JSON.
    EXPECT_NE(*loader->GetText("Patch"), "{\"Id\":1}") << "held still enciphered";
    EXPECT_EQ(loader->GetDecryptText("Patch"), "{\"Id\":1}");
    // Once a set is held, an unknown name is plain none.
    EXPECT_FALSE(loader->GetText("Other"));
}

TEST_F(HotfixTest, AMissingSetIsLoggedAndTheLoadStillFinishes) {
    vaxo::Assets::Instance();  // its per-frame update finishes the loads
    bool finished = false;
    HotfixTableConfigHelper::Instance()->LoadHotfixTableConfig([&] { finished = true; });
    // The load ends during frame updates, so frames are run by hand. The limit of five makes a
    // load that never ends fail the test instead of hanging it.
    for (int i = 0; i < 5 && !finished; ++i) Frame(1.0f / 30);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(
        Logged("load hotfix table asset fail: "
               "Assets/Res/AssetBundle/FileBundle/TableConfig/table_json_config_hotfix.asset"))
        << AllErrors();
    // The failed load must leave the texts none, not an empty list, so a caller can tell that
    // nothing was loaded.
    EXPECT_FALSE(HotfixTableConfigHelper::Instance()->HotfixConfigDict());
}

TEST_F(HotfixTest, WithoutEncryptionTheHeldTextIsTheTable) {
    char pattern[] = "/tmp/blokora-hotfix-XXXXXX";
    // mkdtemp writes the chosen name over the X characters, so the pattern has to be a writable
    // array and is copied to a string only afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string dir = pattern;
    // The preferences name the export file "t" and turn encryption off; both show up in the checks
    // below.
    ASSERT_TRUE(Engine::Files::WriteAllAtomic(
        dir + "/Assets/Resources/Preferences/Preferences_TableConfig.asset",
        R"({"m_exportTableConfigFile":"t","m_isEncryptConfigJson":false})"));
    Engine::Application::SetContentDirectory(dir);
    // Drops the table settings already read, so that the ones in the new directory take effect.
    TableConfig::TablePathConfig::Unload();

    auto* loader = HotfixTableConfigHelper::Instance();
    loader->HoldTexts(Set("Patch", "{\"Id\":2}"));
    // Without encryption the held text is already the plain table, and deciphering has to return
    // it unchanged.
    EXPECT_EQ(loader->GetText("Patch"), "{\"Id\":2}");
    EXPECT_EQ(loader->GetDecryptText("Patch"), "{\"Id\":2}");
    EXPECT_EQ(HotfixTableConfigHelper::GetHotfixTableConfigObjectPath(),
              "Assets/Res/AssetBundle/FileBundle/TableConfig/t_hotfix.asset");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Pellimorne::Framework::Hotfix
