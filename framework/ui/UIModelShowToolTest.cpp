/*
 * Exercises the model views against the real UI pool group: where the stages stand, what a missing
 * template leaves behind, how a model is swapped and turned, and how an unknown one is loaded from
 * disk. The fixture registers two templates before each test and disposes every listed view
 * afterwards, because the view list is static and would carry over into the next test.
 */
#include "framework/ui/UIModelShowTool.h"

#include "engine/assets/AssetDecoder.h"
#include "engine/world/Camera.h"
#include "framework/pool/PrefabPool.h"
#include "framework/pool/SpawnPool.h"
#include "framework/ui/UITestSupport.h"

namespace Pellimorne::Framework::UI::Test {
namespace {

// The UI pool group holds the templates "Hero" and "Pet".
class UIModelShowToolTest : public WindowFixture {
protected:
    // The template names are the keys the tests pass to CreateModelData. The "Body" child is there
    // so a test can see that layers reach below the model's root.
    void SetUp() override {
        WindowFixture::SetUp();
        pool = UIManager::UIPoolGroup();
        ASSERT_NE(pool, nullptr);
        for (const char* name : {"Hero", "Pet"}) {
            Engine::GameObject* tpl = Engine::GameObject::Create(name);
            Engine::GameObject::Create("Body", tpl->GetTransform());
            pool->CreatePrefabPool(std::make_shared<Gorsewick::PrefabPool>(tpl->GetTransform()));
        }
    }
    void TearDown() override {
        // Iterates over a copy, since DisposeModelShow erases from the list itself.
        for (auto& d : std::vector(UIModelShowTool::modelShowList()))
            UIModelShowTool::DisposeModelShow(d);
        WindowFixture::TearDown();
    }
    static float HolderY(const std::shared_ptr<UIModelShowData>& d) {
        return d->top->GetTransform()->Position().y;
    }
    Gorsewick::SpawnPool* pool = nullptr;
};

TEST_F(UIModelShowToolTest, ViewsStandApartAndCloseUpWhenOneGoes) {
    auto a = UIModelShowTool::CreateModelData("Hero");
    auto b = UIModelShowTool::CreateModelData("Pet");
    auto c = UIModelShowTool::CreateModelData("Hero");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(HolderY(a), 5000);
    EXPECT_EQ(HolderY(b), 5020);
    EXPECT_EQ(HolderY(c), 5040);
    EXPECT_EQ(a->top->GetTransform()->Position().x, 5000);
    // The camera sees only the UI layer, and the model sits on it, below "Root".
    EXPECT_EQ(a->camera->CullingMask(), 1 << 5);
    EXPECT_EQ(a->model->Layer(), 5);
    EXPECT_EQ(a->model->GetTransform()->GetChild(0)->GetGameObject()->Layer(), 5);
    EXPECT_EQ(a->model->GetTransform()->Parent(), a->root->GetTransform());
    EXPECT_EQ(a->renderTexture->width, 512);
    EXPECT_EQ(a->renderTexture->depth, 100);
    // A separate reference is needed because disposing clears the view's own. This one turns false
    // only if the object was really destroyed.
    Engine::Ref<Engine::GameObject> holder(a->top.Get());
    UIModelShowTool::DisposeModelShow(a);
    EXPECT_FALSE(holder);
    // With the first view gone, the second moves from index 1 to 0 and the third from 2 to 1.
    EXPECT_EQ(HolderY(b), 5000);
    EXPECT_EQ(HolderY(c), 5020);
    EXPECT_EQ(UIModelShowTool::modelShowList().size(), 2u);
}

TEST_F(UIModelShowToolTest, AMissingTemplateBuildsNothing) {
    // The count of live objects would reveal a holder or camera left over from a half-built view.
    const size_t before = Engine::Object::LiveObjectCount();
    EXPECT_EQ(UIModelShowTool::CreateModelData("Dragon"), nullptr);
    EXPECT_TRUE(Logged("请先加载prefab"));
    EXPECT_EQ(Engine::Object::LiveObjectCount(), before);
    EXPECT_TRUE(UIModelShowTool::modelShowList().empty());
    // Starts non-null so that the null afterwards proves Create cleared it.
    std::shared_ptr<UIModelShowTexture> tex = std::make_shared<UIModelShowTexture>();
    EXPECT_EQ(UIModelShowTool::Create("Dragon", tex), nullptr);
    EXPECT_EQ(tex, nullptr);
}

TEST_F(UIModelShowToolTest, ChangingTheModelKeepsItsLayerAndDragsTurnIt) {
    UIModelShowOptions options;
    // Layer 0 differs from the UI fallback, so a swap that lost the layer would show up as 5.
    options.layerName = "Default";
    auto view = UIModelShowTool::CreateModelData("Hero", options);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->model->Layer(), 0);
    view->ChangeModel("Pet");
    ASSERT_NE(view->model.Get(), nullptr);
    // Searching backwards from position 0 is a prefix test, which leaves room for a suffix on the
    // instance's name.
    EXPECT_EQ(view->model->Name().rfind("Pet", 0), 0u);
    EXPECT_EQ(view->model->Layer(), 0);
    auto* turner = view->model->AddComponent<ModelRotate>();
    turner->OnDrag({100, 50});  // only recorded
    EXPECT_EQ(view->model->GetTransform()->LocalEulerAngles().y, 0);
    // The pointer moves 30 to the right, so the yaw goes from 0 to -30 and reads as 330. The 30
    // upwards has no effect.
    turner->OnDrag({130, 80});
    EXPECT_NEAR(view->model->GetTransform()->LocalEulerAngles().y, 330, 1e-3f);
    // A new drag starts where the pointer is now.
    turner->OnBeginDrag();
    // Without the new start, the 270 from x = 130 to 400 would turn the model on to 60.
    turner->OnDrag({400, 80});
    EXPECT_NEAR(view->model->GetTransform()->LocalEulerAngles().y, 330, 1e-3f);
}

TEST_F(UIModelShowToolTest, AModelTheGroupLacksIsLoadedFromTheModelFolder) {
    // The file is written but no template registered, which forces ChangeModel onto its loading
    // path.
    Write("content/" + UIModelShowData::ModelPath("Dragon"),
          R"({"name": "Dragon", "children": [{"name": "Wing"}]})");
    vaxo::Assets::development = true;
    vaxo::Assets::assetLoader = [](const std::string& path, const Engine::TypeInfo& type) {
        auto bytes = Engine::Files::ReadAll(Engine::Application::ContentPath() + "/" + path);
        if (!bytes) return std::shared_ptr<Engine::Asset>();
        Engine::AssetSource source;
        source.path = path;
        source.bytes = *bytes;
        return Engine::AssetDecoder::Load(source, type, nullptr);
    };
    auto view = UIModelShowTool::CreateModelData("Hero");
    ASSERT_NE(view, nullptr);
    view->ChangeModel("Dragon");
    // ChangeModel empties the model first, so a non-null one means the load has finished. Ten
    // steps bound the wait if it never does.
    for (int i = 0; i < 10 && !view->model; ++i) Step();
    // The static loader settings are restored before the assertions below, as a failing ASSERT
    // leaves the test at once.
    vaxo::Assets::development = false;
    vaxo::Assets::assetLoader = nullptr;
    ASSERT_NE(view->model.Get(), nullptr);
    EXPECT_EQ(view->model->Name().rfind("Dragon", 0), 0u);
    EXPECT_EQ(view->model->GetTransform()->Parent(), view->root->GetTransform());
    EXPECT_EQ(view->model->GetTransform()->GetChild(0)->GetGameObject()->Layer(), 5);
    EXPECT_NE(pool->GetPrefab("Dragon"), nullptr);
}

}  // namespace
}  // namespace Pellimorne::Framework::UI::Test
