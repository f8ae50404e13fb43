/*
 * Runs the small UI helpers in a live scene: edge insets, sprites and fonts, pointer hits,
 * sorting, mouse events and item copies. The fixture writes a 24 by 16 picture into the scratch
 * content and installs a loader that reads from there and counts its calls, so a test can tell
 * whether something was loaded again. Loads finish in later frames, which is why tests step before
 * they check a sprite or a copy. The loader settings are static and are put back in TearDown.
 */
#include "framework/ui/UITools.h"

#include "engine/assets/AssetDecoder.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/content/ILanguageManager.h"
#include "framework/ui/FontChooserComponent.h"
#include "framework/ui/ImageLoadComponent.h"
#include "framework/ui/LayerSort.h"
#include "framework/ui/MouseDownUp.h"
#include "framework/ui/RectTransformExtensions.h"
#include "framework/ui/UGUITool.h"
#include "framework/ui/UITestSupport.h"

namespace Pellimorne::Framework::UI::Test {
namespace {

// Loose sprites under the bundled sprite folder, loaded in development mode from the scratch
// content folder; the loader counts its loads.
class UIToolsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // Width and height differ from each other and from the 100 by 100 images below, so a
        // swapped or untouched size shows up in the native size check.
        Engine::Texture2D picture(24, 16);
        for (size_t i = 0; i < picture.Pixels().size(); ++i) picture.Pixels()[i] = 0xFF;
        const std::vector<uint8_t> png = Engine::ScreenCapture::EncodeToPNG(picture);
        Write("content/Assets/Res/AssetBundle/FolderBundle/Sprite/Temp/Coin.png",
              std::string(png.begin(), png.end()));
        vaxo::Assets::development = true;
        vaxo::Assets::assetLoader = [this](const std::string& path, const Engine::TypeInfo& type) {
            // Counts attempts, including those for files that do not exist.
            ++loads;
            auto bytes = Engine::Files::ReadAll(Engine::Application::ContentPath() + "/" + path);
            // A missing file gives a null asset instead of a test failure. The tests that ask for
            // "Missing", "NoPicture" and "NoItem" depend on it.
            if (!bytes) return std::shared_ptr<Engine::Asset>();
            Engine::AssetSource source;
            source.path = path;
            source.bytes = *bytes;
            return Engine::AssetDecoder::Load(source, type, nullptr);
        };
        canvas = Engine::GameObject::Create("Canvas");
        canvas->ReplaceTransform(std::make_unique<Engine::RectTransform>());
        canvas->AddComponent<Engine::Canvas>();
    }
    void TearDown() override {
        // Both settings are static, and the loader captures this fixture, so neither may stay
        // behind once the fixture is gone.
        vaxo::Assets::development = false;
        vaxo::Assets::assetLoader = nullptr;
        WindowFixture::TearDown();
    }
    Engine::Image* NewImage(const std::string& name, Engine::Vector2 size) {
        Engine::GameObject* go = Engine::GameObject::Create(name, canvas->GetTransform());
        // Must come before the next line, whose static_cast is unchecked and needs the transform
        // to be a RectTransform already.
        go->ReplaceTransform(std::make_unique<Engine::RectTransform>());
        static_cast<Engine::RectTransform*>(go->GetTransform())->SetSizeDelta(size);
        return go->AddComponent<Engine::Image>();
    }
    Engine::GameObject* canvas = nullptr;
    int loads = 0;
};

TEST_F(UIToolsTest, InsetSettersMoveOneEdgeEach) {
    auto* rt = static_cast<Engine::RectTransform*>(NewImage("Img", {100, 100})->GetTransform());
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    // All four offsets start out different, so a setter that touched the wrong edge would be
    // noticed.
    rt->SetOffsetMin({5, 6});
    rt->SetOffsetMax({-7, -8});
    // Insets are given as distances inward, while OffsetMax is negative inside the parent: a top
    // inset of 20 turns y from -8 into -20 and leaves x at -7.
    RectTransformExtensions::SetTop(rt, 20);
    EXPECT_EQ(rt->OffsetMax(), (Engine::Vector2{-7, -20}));
    RectTransformExtensions::SetRight(rt, 30);
    EXPECT_EQ(rt->OffsetMax(), (Engine::Vector2{-30, -20}));
    // Left and bottom go into OffsetMin with their sign unchanged, so 1 and 2 give {1, 2}.
    RectTransformExtensions::SetLeft(rt, 1);
    RectTransformExtensions::SetBottom(rt, 2);
    EXPECT_EQ(rt->OffsetMin(), (Engine::Vector2{1, 2}));
}

TEST_F(UIToolsTest, ImageSpriteByNameKeepsOrTakesTheNativeSize) {
    Engine::Image* keep = NewImage("Keep", {100, 100});
    Engine::Image* native = NewImage("Native", {100, 100});
    UGUITool::SetImageSprite(keep, "Coin", false);
    UGUITool::SetImageSprite(native, "Coin", true);
    Step(2);
    ASSERT_TRUE(keep->GetSprite() && native->GetSprite());
    // The picture is expected as the override sprite as well as the plain one.
    EXPECT_EQ(keep->OverrideSprite(), keep->GetSprite());
    EXPECT_EQ(keep->GetRectTransform()->SizeDelta(), (Engine::Vector2{100, 100}));
    EXPECT_EQ(native->GetRectTransform()->SizeDelta(), (Engine::Vector2{24, 16}));
    // Bad calls are logged and change nothing.
    UGUITool::SetImageSprite(keep, "", false);
    UGUITool::SetImageSprite(nullptr, "Coin", false);
    UGUITool::SetImageSprite(keep, "Missing", false);
    Step(2);
    EXPECT_TRUE(Logged("set_icon Image name 不能为 null !"));
    EXPECT_TRUE(Logged("set_icon Image 不能为 null !"));
    EXPECT_TRUE(Logged("SetImageSprite 加载失败，查看资源是否存在，图片格式是否正确:Missing"));
    // The failed load of "Missing" must leave the earlier picture in place, unlike the sprite
    // renderer in the next test, which is emptied.
    EXPECT_NE(keep->GetSprite(), nullptr);
}

TEST_F(UIToolsTest, SpriteRendererShowsAMissingPictureAsNothing) {
    Engine::GameObject* go = Engine::GameObject::Create("World");
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    // A sprite is set first, so the null check below proves that the failed load cleared it and
    // not merely that none was ever there.
    renderer->SetSprite(
        Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(2, 2), {0, 0, 2, 2}));
    UGUITool::SetSpriteRender(go, "NoPicture");
    Step(2);
    EXPECT_EQ(renderer->GetSprite(), nullptr);
    EXPECT_TRUE(Logged("加载图片失败：NoPicture"));
}

TEST_F(UIToolsTest, ImageLoadComponentLoadsOnceAndNotAgainWhenReEnabled) {
    Engine::Image* image = NewImage("Icon", {50, 50});
    Engine::GameObject* go = image->GetGameObject();
    // The object is inactive while the loader is added, so the component does not start before
    // iconName is set.
    go->SetActive(false);
    auto* loader = go->AddComponent<ImageLoadComponent>();
    loader->iconName = "Coin";
    go->SetActive(true);
    Step(2);
    ASSERT_NE(image->GetSprite(), nullptr);
    // The test never assigns loadImage, so the component has to find the image on its own object.
    EXPECT_EQ(loader->loadImage.Get(), image);
    // Taken after the first load, so the comparison below fails on any further loader call,
    // whatever the count was before.
    const int before = loads;
    go->SetActive(false);
    go->SetActive(true);
    Step(2);
    EXPECT_EQ(loads, before);
    // Without an image it says so.
    Engine::GameObject* bare = Engine::GameObject::Create("Bare");
    EXPECT_EQ(bare->AddComponent<ImageLoadComponent>()->LoadImage(), nullptr);
    EXPECT_TRUE(Logged(" Dont have Image!!!"));
}

TEST_F(UIToolsTest, PointerOverAnImageHitsTheUi) {
    NewImage("Target", {200, 200});
    // The fixture's canvas has no raycaster, so this test adds the one that makes its image
    // hittable.
    canvas->AddComponent<Engine::GraphicRaycaster>();
    Engine::Input::PointerMove({540, 960});
    // The frame between moving the pointer and asking lets the new position take effect. The first
    // point lies on the image and the second beside it.
    Step();
    EXPECT_TRUE(UGUITool::IsHitUI());
    Engine::Input::PointerMove({20, 20});
    Step();
    EXPECT_FALSE(UGUITool::IsHitUI());
}

TEST_F(UIToolsTest, LayerSortOrdersItsCanvasOrItsRenderers) {
    Engine::GameObject* panel = Engine::GameObject::Create("Panel", canvas->GetTransform());
    auto* own = panel->AddComponent<Engine::Canvas>();
    // The order is set after the component has been added, so the test also needs LayerSort to
    // apply it by the next frame and not only on being added.
    panel->AddComponent<LayerSort>()->order = 7;
    // This pair has no canvas, so the order must go to the object's own renderer and to its
    // child's as well.
    Engine::GameObject* world = Engine::GameObject::Create("World");
    Engine::GameObject* child = Engine::GameObject::Create("Child", world->GetTransform());
    auto* a = world->AddComponent<Engine::SpriteRenderer>();
    auto* b = child->AddComponent<Engine::SpriteRenderer>();
    world->AddComponent<LayerSort>()->order = 3;
    Step();
    EXPECT_TRUE(own->OverrideSorting());
    EXPECT_EQ(own->SortingOrder(), 7);
    EXPECT_EQ(a->SortingOrder(), 3);
    EXPECT_EQ(b->SortingOrder(), 3);
}

// Records the mouse events it gets.
class MouseProbe : public MouseDownUp {
    PELLI_COMPONENT(MouseProbe, "Pellimorne.Framework.UI.Test.MouseProbe")
public:
    std::vector<std::string> keys;
    // Keeps copies of the key strings, so the checks do not depend on the event objects still
    // existing.
    void OnMouseDownEvent(InputUIOnMouseEvent* e) override { keys.push_back(e->EventKey()); }
    void OnMouseUpEvent(InputUIOnMouseEvent* e) override { keys.push_back(e->EventKey()); }
};

TEST_F(UIToolsTest, ColliderPressesBecomeMouseEventsOfTheObject) {
    Engine::GameObject* cube = Engine::GameObject::Create("Cube");
    auto* probe = cube->AddComponent<MouseProbe>();
    probe->InitEvent("Board@0");
    // The handlers are called directly, so no collider or pointer takes part in this test.
    probe->OnMouseDown();
    probe->OnMouseUp();
    // Both keys begin with the object's name twice, and the "Board@0" handed to InitEvent does not
    // appear in them.
    EXPECT_EQ(probe->keys,
              (std::vector<std::string>{"Cube.Cube..PressDown", "Cube.Cube..PressUp"}));
    probe->DisposeEvent();
    probe->OnMouseDown();
    // The count stays at 2 because a press after DisposeEvent must not reach the probe.
    EXPECT_EQ(probe->keys.size(), 2u);
}

TEST_F(UIToolsTest, FontFollowsTheTraditionalChineseLanguage) {
    Engine::GameObject* label = Engine::GameObject::Create("Label", canvas->GetTransform());
    auto* text = label->AddComponent<Engine::Text>();
    auto* chooser = label->AddComponent<FontChooserComponent>();
    // Two separate font objects, compared by pointer, so one empty font cannot pass for the other.
    chooser->m_Traditional = std::make_shared<Engine::Font>();
    chooser->m_Simplified = std::make_shared<Engine::Font>();
    UIManager::LanguageMgr()->SwitchLanguage(40);
    Step(2);
    EXPECT_EQ(text->GetFont(), chooser->m_Simplified);
    // The second switch shows that the chooser follows a change made while it is already in use.
    UIManager::LanguageMgr()->SwitchLanguage(FontChooserComponent::kTraditionalChinese);
    Step(2);
    EXPECT_EQ(text->GetFont(), chooser->m_Traditional);
}

TEST_F(UIToolsTest, ItemCopiesComeFromTheItemTemplateOutsideThePool) {
    const std::string item = R"({"name": "Gift", "components": [{"type": "Engine.Transform"}]})";
    Write("content/Assets/Res/AssetBundle/FolderBundle/Prefab/Gift.prefab", item);
    Engine::GameObject* parent = Engine::GameObject::Create("Shelf");
    UITools::CreateUiItem("Gift", parent->GetTransform());
    // Asked for with the same parent, so the child count of 1 below also proves that a missing
    // template adds nothing.
    UITools::CreateUiItem("NoItem", parent->GetTransform());
    Step(2);
    // A fatal check, so GetChild(0) is not reached when there is no child.
    ASSERT_EQ(parent->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(parent->GetTransform()->GetChild(0)->GetGameObject()->Name(), "Gift");
    EXPECT_TRUE(Logged("CreateItem error dont find :NoItem"));
}

}  // namespace
}  // namespace Pellimorne::Framework::UI::Test
