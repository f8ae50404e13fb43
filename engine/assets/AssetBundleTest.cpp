/*
 * Runs asset bundles end to end: the fixture builds them in memory, opens them under a name and
 * loads templates, sprites, settings, text and scenes from them. Two small registered types, a
 * component holding a sprite and a settings asset, make resolved references and filled fields
 * visible. SetUp registers the types and the reference resolver before a test decodes anything,
 * and collects logged errors so that tests can count them. Bundles stay open only as long as the
 * tests need them, and several tests depend on which ones are open at the moment of a load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/SceneManager.h"
#include "engine/SceneSerializer.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/assets/ContentReferenceResolver.h"
#include "engine/assets/SettingsAsset.h"

using namespace Engine;

namespace {

// Its only own field is a sprite reference, so loading a template with this component shows
// whether the reference was resolved.
class Picture : public Behaviour {
    PELLI_COMPONENT(Picture, "Tests.Picture")
public:
    std::shared_ptr<Sprite> sprite;
    void Serialize(Archive& ar) override {
        Behaviour::Serialize(ar);
        ar.Value("sprite", sprite);
    }
};

// The defaults differ from the values in the test's JSON, so a field that was read can be told
// from one that kept its default.
class SpeedSettings : public SettingsAsset {
    PELLI_TYPE(SpeedSettings, "Tests.SpeedSettings")
public:
    int32_t speed = 1;
    std::string label = "none";
    void Serialize(Archive& ar) override {
        ar.Value("speed", speed);
        ar.Value("label", label);
    }
};

const char* kAtlas = "Assets/Res/AssetBundle/FolderBundle/UI/Common/Atlas.png";
const char* kWindow = "Assets/Res/AssetBundle/FolderBundle/UI/TestWindow/TestWindow.prefab";
const char* kScene = "Assets/Res/AssetBundle/FolderBundle/Scene/Arena/Arena.scene";

class AssetBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleOutput(false);
        SceneSerializer::RegisterEngineComponents();
        TypeRegistry<Component>::Instance().Register<Picture>();
        SettingsAsset::Register<SpeedSettings>();
        ContentReferenceResolver::Install();
        // The handler captures this fixture and keeps errors only; warnings and plain messages do
        // not affect the counts the tests check.
        Debug::LogMessageReceived() +=
            [this](const std::string& text, const std::string&, LogType type) {
                if (type == LogType::Error) errors.push_back(text);
            };
    }

    // Without this, a message logged after the test would be pushed into the errors of a destroyed
    // fixture.
    void TearDown() override { Debug::LogMessageReceived().Clear(); }

    // Uses EXPECT_TRUE because the ASSERT macros return without a value and cannot be used in a
    // function that returns a string.
    std::string Bundle(const std::vector<AssetBundleFormat::Input>& inputs) {
        std::string bytes, error;
        EXPECT_TRUE(AssetBundleFormat::Write(inputs, bytes, &error)) << error;
        return bytes;
    }

    // An atlas of 64 by 32 pixels with its ".meta" sidecar. Icon sets its pivot and border, while
    // Frame leaves both to the decoder's defaults and covers x from 16 to 48 over the full height.
    std::string CommonBundle() {
        return Bundle({{kAtlas, "Image", AssetTest::MakePng(64, 32)},
                       {std::string(kAtlas) + ".meta", "ImageMeta",
                        R"({"sprites": [
                            {"name": "Icon", "rect": [0, 0, 16, 16], "pivot": [0, 1], "border": [1, 2, 3, 4]},
                            {"name": "Frame", "rect": [16, 0, 32, 32]}]})"}});
    }

    // The raw string is split so that the atlas path can be put in, giving a reference that ends
    // in "Atlas.png#Frame". The atlas itself is not in this bundle, so the sprite can only come
    // from another open one.
    std::string WindowBundle() {
        return Bundle({{kWindow, "Template",
                        std::string(R"({"name": "TestWindow", "components": [
                            {"type": "Engine.Transform"},
                            {"type": "Tests.Picture", "sprite": ")") +
                            kAtlas + R"(#Frame"}],
                          "children": [{"name": "Btn_Close"}]})"}});
    }

    std::vector<std::string> errors;
};

}  // namespace

TEST_F(AssetBundleTest, TemplateResolvesSpritesOfAnOpenDependency) {
    // The common bundle must be open by the time the template is decoded, since that is when its
    // sprite reference is resolved.
    auto common = AssetBundle::LoadFromMemory(CommonBundle(), "folderbundle_ui_common");
    auto window = AssetBundle::LoadFromMemory(WindowBundle(), "folderbundle_ui_testwindow");
    ASSERT_TRUE(common && window);

    auto asset = window->LoadAsset<GameObjectAsset>(kWindow);
    ASSERT_TRUE(asset && asset->root);
    EXPECT_EQ(asset->Name(), "TestWindow");
    EXPECT_EQ(asset->Path(), kWindow);
    auto* picture = asset->root->GetComponent<Picture>();
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->sprite);
    EXPECT_EQ(picture->sprite->Name(), "Frame");
    // Compares pointers: the template holds the very sprite the atlas bundle hands out, not a
    // second decoded copy.
    EXPECT_EQ(picture->sprite, common->LoadAsset<Sprite>(std::string(kAtlas) + "#Frame"));
    EXPECT_TRUE(errors.empty()) << errors.front();

    // The same template asked for again is the one decoded before, by path or by file name.
    EXPECT_EQ(window->LoadAsset<GameObjectAsset>("TestWindow.prefab"), asset);

    GameObject* copy = Instantiate(*asset->root);
    EXPECT_EQ(copy->Name(), "TestWindow(Clone)");
    // Instantiating copies the objects but shares the assets they refer to.
    EXPECT_EQ(copy->GetComponent<Picture>()->sprite, picture->sprite);
}

// A missing dependency does not fail the template. It loads with a null sprite, and the one logged
// error is the only sign of it.
TEST_F(AssetBundleTest, TemplateWithoutItsDependencyOpenReportsTheMissingSprite) {
    auto window = AssetBundle::LoadFromMemory(WindowBundle(), "folderbundle_ui_testwindow");
    auto asset = window->LoadAsset<GameObjectAsset>(kWindow);
    ASSERT_TRUE(asset);
    EXPECT_FALSE(asset->root->GetComponent<Picture>()->sprite);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no Sprite at"), std::string::npos) << errors[0];
}

TEST_F(AssetBundleTest, SpritesOfAnAtlasShareOneTexture) {
    auto common = AssetBundle::LoadFromMemory(CommonBundle(), "common");
    auto icon = common->LoadAsset<Sprite>(std::string(kAtlas) + "#Icon");
    auto frame = common->LoadAsset<Sprite>(std::string(kAtlas) + "#Frame");
    auto texture = common->LoadAsset<Texture2D>(kAtlas);
    ASSERT_TRUE(icon && frame && texture);
    // Equal pointers mean the picture was decoded once for both sprites and for the texture
    // request.
    EXPECT_EQ(icon->texture, texture);
    EXPECT_EQ(frame->texture, texture);
    EXPECT_EQ(texture->Width(), 64);
    EXPECT_EQ(texture->Height(), 32);
    EXPECT_EQ(texture->Pixels()[0], 0xFF);  // red
    EXPECT_EQ(icon->rect, (Rect{0, 0, 16, 16}));
    EXPECT_EQ(icon->pivot, (Vector2{0, 1}));
    EXPECT_EQ(icon->border, (Vector4{1, 2, 3, 4}));
    // The reference is written back in the form it was asked for, image path, '#' and sprite name,
    // so it can be saved and resolved again.
    EXPECT_EQ(AssetResolver::ReferenceOf(*icon), std::string(kAtlas) + "#Icon");
    // Without a sprite name: the first sprite.
    EXPECT_EQ(common->LoadAsset<Sprite>(kAtlas), icon);

    // An unknown sprite name is an error; only a reference without a name falls back to the first
    // sprite.
    std::string error;
    EXPECT_FALSE(common->LoadAsset(std::string(kAtlas) + "#Nope", Sprite::StaticType(), &error));
    EXPECT_NE(error.find("no sprite \"Nope\""), std::string::npos) << error;
}

// With no ".meta" entry the sprite takes the file's stem as its name and the full 8 by 4 picture
// as its rect. "Star.png" and the full path with "#Star" therefore give the same sprite.
TEST_F(AssetBundleTest, ImageWithoutSpriteListIsOneWholeSprite) {
    auto b = AssetBundle::LoadFromMemory(Bundle({{"Assets/Res/AssetBundle/FileBundle/Icon/Star.png",
                                                  "Image", AssetTest::MakePng(8, 4)}}),
                                         "star");
    auto sprite = b->LoadAsset<Sprite>("Star.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Name(), "Star");
    EXPECT_EQ(sprite->rect, (Rect{0, 0, 8, 4}));
    EXPECT_EQ(b->LoadAsset<Sprite>("Assets/Res/AssetBundle/FileBundle/Icon/Star.png#Star"), sprite);
}

// Contents are decoded when asked for, not when the bundle opens, so damaged entries do not stop
// it from opening or spoil their neighbours.
TEST_F(AssetBundleTest, BadEntriesFailTheirLoadOnly) {
    auto b =
        AssetBundle::LoadFromMemory(Bundle({{"Assets/X/Broken.png", "Image", "not a picture"},
                                            {"Assets/X/Broken.prefab", "Template", "{\"name\": "},
                                            {"Assets/X/Broken.asset", "Settings", "[1, 2]"},
                                            {"Assets/X/Good.txt", "Text", "fine"}}),
                                    "mixed");
    ASSERT_TRUE(b);
    // The wanted type picks the decoder, not the entry's own type: Good.txt asked for as a
    // template goes to the JSON parser and fails there. "[1, 2]" does parse, but settings must be
    // an object, hence the different message.
    struct Case {
        const char* name;
        const TypeInfo& type;
        const char* message;
    } cases[] = {
        {"Broken.png", Texture2D::StaticType(), "not a readable image"},
        {"Broken.prefab", GameObjectAsset::StaticType(), "not valid JSON"},
        {"Broken.asset", SpeedSettings::StaticType(), "JSON object"},
        {"Good.txt", GameObjectAsset::StaticType(), "not valid JSON"},
        {"Missing.txt", TextAsset::StaticType(), "holds no"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(b->LoadAsset(c.name, c.type, &error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
    auto text = b->LoadAsset<TextAsset>("Good.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "fine");
}

TEST_F(AssetBundleTest, SettingsAssetFillsItsRegisteredType) {
    auto b = AssetBundle::LoadFromMemory(
        Bundle({{"Assets/Res/AssetBundle/FileBundle/Config/Speed.asset", "Settings",
                 R"({"speed": 7, "label": 3, "extra": true})"}}),
        "config");
    auto settings = b->LoadAsset<SpeedSettings>("Speed.asset");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->speed, 7);
    EXPECT_EQ(settings->label, "none");  // of the wrong kind: kept, and reported
    // A key without a matching member is kept in Fields and causes no error; the single error
    // below belongs to the label.
    EXPECT_TRUE(settings->Fields().contains("extra"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("label"), std::string::npos);
    // Loaded by the generic type, it is a plain settings asset with its fields.
    auto plain =
        std::dynamic_pointer_cast<SettingsAsset>(b->LoadAsset("Speed.asset", Asset::StaticType()));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Fields()["speed"], 7);
}

TEST_F(AssetBundleTest, ScenesOfAnOpenBundleLoadByName) {
    auto b = AssetBundle::LoadFromMemory(
        Bundle(
            {{kScene, "Scene",
              R"({"objects": [{"name": "ArenaRoot", "components": [{"type": "Engine.Transform"}]}]})"}}),
        "folderbundle_scene_arena");
    ASSERT_TRUE(b);
    // Scenes are listed apart from the other assets, so a bundle with nothing but a scene reports
    // no asset names.
    EXPECT_EQ(b->GetAllScenePaths(), std::vector<std::string>{kScene});
    EXPECT_TRUE(b->GetAllAssetNames().empty());
    // The scene is found by its file name without extension, for as long as its bundle is open.
    SceneManager::LoadScene("Arena");
    ASSERT_NE(SceneManager::GetSceneByName("Arena"), nullptr);
    EXPECT_NE(GameObject::Find("ArenaRoot"), nullptr);

    b->Unload(true);
    // Cleared so that an error found below can only come from the second LoadScene.
    errors.clear();
    SceneManager::LoadScene("Arena");
    EXPECT_EQ(GameObject::Find("ArenaRoot"), nullptr);
    EXPECT_FALSE(errors.empty());
}

TEST_F(AssetBundleTest, OneOpenBundlePerName) {
    std::string bytes = CommonBundle();
    auto first = AssetBundle::LoadFromMemory(bytes, "common");
    std::string error;
    EXPECT_FALSE(AssetBundle::LoadFromMemory(bytes, "common", &error));
    EXPECT_NE(error.find("open already"), std::string::npos);
    // Unloading frees the name at once, although first still holds the bundle object. That object
    // then loads nothing, and the same bytes can be opened again.
    first->Unload(false);
    EXPECT_FALSE(first->LoadAsset<Texture2D>(kAtlas));
    EXPECT_TRUE(AssetBundle::LoadFromMemory(bytes, "common"));
}

TEST_F(AssetBundleTest, FileOpensOverTheNextFrameOrAtOnce) {
    AssetTest::ScratchContent dir;
    dir.Write("Bundles/common", CommonBundle());
    // Five bytes: a correct magic, but a version cut off after its first byte.
    dir.Write("Bundles/broken", "BKAB\x01");

    auto request = AssetBundle::LoadFromFileAsync(dir.Path("Bundles/common"));
    // Nothing is ready until a frame has passed; Player::Step runs that frame.
    EXPECT_FALSE(request->IsDone());
    Player::Step(1.0f / 30);
    ASSERT_TRUE(request->IsDone());
    ASSERT_TRUE(request->assetBundle());
    EXPECT_EQ(request->assetBundle()->Name(), "common");

    auto asset = request->assetBundle()->LoadAssetAsync(kAtlas, Texture2D::StaticType());
    EXPECT_FALSE(asset->IsDone());
    // Finishes the load on the spot, without waiting for the next frame.
    asset->FinishNow();
    EXPECT_TRUE(asset->IsDone());
    EXPECT_TRUE(asset->asset());

    // A damaged file and a missing one end alike: the request counts as done, its bundle is null
    // and Error() gives the reason. IsDone() alone does not mean success.
    for (const char* bad : {"Bundles/broken", "Bundles/missing"}) {
        auto failed = AssetBundle::LoadFromFileAsync(dir.Path(bad));
        failed->FinishNow();
        EXPECT_TRUE(failed->IsDone());
        EXPECT_FALSE(failed->assetBundle());
        EXPECT_FALSE(failed->Error().empty()) << bad;
    }
}
