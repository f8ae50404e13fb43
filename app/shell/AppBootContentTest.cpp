// The root object hands every content setting of its scene to the asset system at start, and a
// start with version checking on but no content server set runs without the check.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/shell/AppBoot.h"
#include "app/shell/ShellTestSupport.h"
#include "framework/content/Assets.h"

namespace Pellimorne::App {
namespace {

using AppComponent::AppBoot;

// Boots the root object from a scene written as text, so each test picks exactly the settings the
// scene carries.
class AppBootContentTest : public Testing::GameTest {
protected:
    void TearDown() override {
        // The environment belongs to the whole process, so a server set by one test would
        // otherwise decide the download URL of the next.
        unsetenv("BLOKORA_CONTENT_SERVER");
        GameTest::TearDown();
    }
    // A launch scene whose root object carries these settings.
    AppBoot* BootWith(const std::string& settings) {
        Engine::SceneManager::SetBuildList({"Assets/Scenes/Launch.scene"});
        Engine::SceneManager::SetSceneSource(
            [settings](const std::string&) -> std::optional<std::string> {
                // The settings are spliced in right behind the type, so text that isn't empty must
                // begin with a comma. Empty text leaves a component without settings.
                return R"({"objects": [{"name": "Root", "components": [{"type": "Engine.Transform"},
                   {"type": "Pellimorne.AppComponent.AppBoot")" +
                       settings + "}]}]}";
            });
        Engine::SceneManager::LoadScene(0);
        Engine::Player::Step(1.0f / 30);
        return AppBoot::ExistingInstance();
    }
};

TEST_F(AppBootContentTest, EveryContentSettingReachesTheAssetSystem) {
    AppBoot* boot = BootWith(R"(, "updateAll": true, "verifyBy": 0, "searchPaths": ["Assets/A"],
        "patches4Init": ["base", "extra"], "downloadURL_Release": "http://127.0.0.1:9/cdn")");
    ASSERT_NE(boot, nullptr);
    EXPECT_TRUE(vaxo::Assets::updateAll);
    EXPECT_EQ(vaxo::Assets::verifyBy, vaxo::VerifyBy::Size);
    EXPECT_EQ(vaxo::Assets::searchPaths, std::vector<std::string>{"Assets/A"});
    EXPECT_EQ(vaxo::Assets::patches4Init, (std::vector<std::string>{"base", "extra"}));
    // The scene gives the URL without a closing slash and the asset system must hold it with one,
    // because GetDownloadURL then puts the platform folder and the file name behind it.
    EXPECT_EQ(vaxo::Assets::downloadURL, "http://127.0.0.1:9/cdn/");
    EXPECT_EQ(vaxo::Assets::GetDownloadURL("versions.bundle"),
              "http://127.0.0.1:9/cdn/Linux/versions.bundle");
    EXPECT_TRUE(boot->NeedCheckVersion());
}

TEST_F(AppBootContentTest, TheEnvironmentNamesTheContentServerOverTheScene) {
    setenv("BLOKORA_CONTENT_SERVER", "http://127.0.0.1:9/content", 1);
    BootWith(R"(, "downloadURL_Release": "http://127.0.0.1:9/cdn/")");
    EXPECT_EQ(vaxo::Assets::downloadURL, "http://127.0.0.1:9/content/");
}

TEST_F(AppBootContentTest, WithoutAContentServerTheStartSkipsTheVersionCheck) {
    AppBoot* boot = BootWith("");
    ASSERT_NE(boot, nullptr);
    // AppBootTest finds this true straight after loading a bare scene. BootWith has also stepped
    // one frame, and by then the check must be off.
    EXPECT_FALSE(boot->NeedCheckVersion());
    EXPECT_TRUE(vaxo::Assets::downloadURL.empty());
}

}  // namespace
}  // namespace Pellimorne::App
