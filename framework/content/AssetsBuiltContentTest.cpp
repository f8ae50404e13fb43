// The game's own content as contentc built it into StreamingAssets/ beside the game.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/ui/Image.h"
#include "framework/content/Assets.h"
#include "framework/content/AssetsTestSupport.h"

using namespace vaxo;

namespace {

const std::string kWindow = "Assets/Res/AssetBundle/FolderBundle/UI/TestWindow/TestWindow.prefab";
const std::string kScene = "Assets/Res/AssetBundle/FolderBundle/Scene/TestScene/TestScene.scene";

class AssetsBuiltContentTest : public AssetsTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // Set after the base SetUp and before Initialize, so that Initialize finds the manifest of
        // the built content. Both paths are fixed at compile time by macros.
        Engine::Application::SetContentDirectory(BLOKORA_CONTENT_DIR);
        Engine::Application::SetStreamingAssetsDirectory(BLOKORA_BINARY_DIR "/app/StreamingAssets");
        // Success is reported as an empty string, so this start value tells it apart from a
        // completion that never ran. The check follows the call directly: the completion must run
        // before Initialize returns.
        std::string result = "not called";
        Assets::Initialize([&](const std::string& error) { result = error; });
        ASSERT_EQ(result, "");
    }
};

// Null when nothing lies at the path and also when the object there has no Image, so the tests
// check the pointer before they use it.
Engine::Image* ImageAt(Engine::GameObject* root, std::string_view path) {
    Engine::Transform* t = root->GetTransform()->Find(path);
    return t ? t->GetGameObject()->GetComponent<Engine::Image>() : nullptr;
}

}  // namespace

TEST_F(AssetsBuiltContentTest, WindowTemplateWithItsSpritesComesFromTheBundles) {
    // operator[] adds an empty entry for a path the table lacks, so a missing window shows up here
    // as "" against the expected bundle name.
    EXPECT_EQ(Assets::AssetToBundles[kWindow], "folderbundle_ui_testwindow");
    auto request = Assets::LoadAssetAsync(kWindow, Engine::GameObjectAsset::StaticType());
    StepUntilDone(request);
    ASSERT_TRUE(request->error().empty()) << request->error();
    auto window = request->GetAsset<Engine::GameObjectAsset>();
    ASSERT_TRUE(window && window->root);

    Engine::GameObject* copy = Engine::Instantiate(*window->root);
    Engine::Image* bg = ImageAt(copy, "Img_Bg");
    Engine::Image* icon = ImageAt(copy, "Img_Bg/Img_Icon");
    ASSERT_TRUE(bg && icon && bg->GetSprite() && icon->GetSprite());
    EXPECT_EQ(bg->GetSprite()->Name(), "Frame");
    EXPECT_EQ(bg->GetSprite()->border, (Engine::Vector4{4, 4, 4, 4}));
    EXPECT_EQ(icon->GetSprite()->Name(), "Icon");
    // Both sprites refer to one texture, so the width checked next counts for Frame as well as for
    // Icon.
    EXPECT_EQ(icon->GetSprite()->texture, bg->GetSprite()->texture);
    EXPECT_EQ(icon->GetSprite()->texture->Width(), 64);
    EXPECT_NE(copy->GetTransform()->Find("Img_Bg/Btn_Close"), nullptr);
    // The sprites' bundle was opened as the window's dependency.
    EXPECT_EQ(Assets::BundleRequests.count("folderbundle_ui_common"), 1u);
    // The front element is read only when the check fails, and then the list has one.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AssetsBuiltContentTest, SceneComesFromItsBundle) {
    auto scene = Assets::LoadSceneAsync(kScene, false);
    StepUntilDone(scene);
    ASSERT_TRUE(scene->error().empty()) << scene->error();
    Step();
    Engine::GameObject* root = Engine::GameObject::Find("TestSceneRoot");
    ASSERT_NE(root, nullptr);
    Engine::Image* marker = ImageAt(root, "Marker");
    ASSERT_TRUE(marker && marker->GetSprite());
    EXPECT_EQ(marker->GetSprite()->Name(), "Icon");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AssetsBuiltContentTest, SettingsComeFromTheBuiltInResources) {
    auto request =
        Assets::LoadAsset("Assets/Resources/AppConfig", Engine::SettingsAsset::StaticType());
    // No step runs between the load and this check: a first synchronous load of a built-in
    // resource is finished when it returns.
    ASSERT_TRUE(request->error().empty()) << request->error();
    EXPECT_FALSE(request->GetAsset<Engine::SettingsAsset>()->Fields().empty());
}
