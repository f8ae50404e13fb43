/*
 * Checks pointer presses on colliders, the camera's conversions and the draw order of sprites. The
 * collider tests build tiles that write their mouse callbacks to a shared log, turn world points
 * into screen points through the camera, and feed these to the input, stepping the player so that
 * they are handled. The camera and renderer tests build their own camera and call the conversions
 * and the sorting directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/input/Input.h"
#include "engine/ui/UiTestScene.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/SpriteRenderer.h"

using namespace Engine;

namespace {

// Global because the tiles write to it without knowing the fixture; SetUp empties it for each
// collider test.
std::vector<std::string> g_presses;

class Tile : public Behaviour {
    PELLI_COMPONENT(Tile, "Tests.Tile")
public:
    void OnMouseDown() override { g_presses.push_back(GetGameObject()->Name() + " down"); }
    void OnMouseUp() override { g_presses.push_back(GetGameObject()->Name() + " up"); }
    void OnMouseUpAsButton() override { g_presses.push_back(GetGameObject()->Name() + " click"); }
};

class Collider2DTest : public ::testing::Test {
protected:
    Camera* camera = nullptr;
    void SetUp() override {
        Debug::SetConsoleOutput(false);
        g_presses.clear();
        Screen::SetResolution(1080, 1920);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, -3, -10});
        camera = cam->AddComponent<Camera>();
        // The view is 19.2 units high over 1920 pixels, so one unit is 100 pixels; it spans x from
        // -5.4 to 5.4 and, with the camera at y = -3, y from -12.6 to 6.6.
        camera->SetOrthographicSize(9.6f);
    }
    static GameObject* MakeTile(const std::string& name, Vector3 at, int order) {
        GameObject* g = GameObject::Create(name);
        g->GetTransform()->SetPosition(at);
        g->GetTransform()->SetLocalScale({0.85f, 0.85f, 1});
        // The box keeps its default 1 by 1 size, so the scale makes each tile 0.85 units wide.
        g->AddComponent<BoxCollider2D>();
        g->AddComponent<SpriteRenderer>()->SetSortingOrder(order);
        g->AddComponent<Tile>();
        return g;
    }
    Vector2 ScreenOf(Vector3 world) const {
        Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    static void Press(Vector2 p) {
        Input::PointerDown(p);
        // Steps between down and up, so that the press and the release fall in separate frames.
        Player::Step(1.0f / 30);
        Input::PointerUp(p);
        Player::Step(1.0f / 30);
    }
};

TEST_F(Collider2DTest, ATapOnATileReachesItsMouseCallbacks) {
    MakeTile("A", {-4.5f, 1.5f, 0}, 0);
    MakeTile("B", {-3.5f, 1.5f, 0}, 0);
    Press(ScreenOf({-4.4f, 1.6f, 0}));
    EXPECT_EQ(g_presses, (std::vector<std::string>{"A down", "A up", "A click"}));
    g_presses.clear();
    // A ends at -4.5 + 0.425 = -4.075 and B starts at -3.925, so -4.0 hits neither.
    Press(ScreenOf({-4.0f, 1.5f, 0}));  // the gap between the scaled tiles
    EXPECT_TRUE(g_presses.empty());
}

TEST_F(Collider2DTest, TheTileDrawnOnTopTakesThePressAndDragsOffGiveNoClick) {
    MakeTile("Under", {0, 0, 0}, -5);
    MakeTile("Over", {0.2f, 0, 0}, 3);
    // x = 0.1 lies in both tiles: Under reaches 0.425 and Over starts at -0.225.
    Input::PointerDown(ScreenOf({0.1f, 0, 0}));
    Player::Step(1.0f / 30);
    // x = 6 is beyond the view's edge at 5.4, so no camera contains the point; Over still gets its
    // release but no click.
    Input::PointerUp(ScreenOf({6, 6, 0}));
    Player::Step(1.0f / 30);
    EXPECT_EQ(g_presses, (std::vector<std::string>{"Over down", "Over up"}));
}

TEST_F(Collider2DTest, PressesIgnoreTheUiAndSkipInactiveOrHiddenLayers) {
    Testing::UiTestScene ui;
    ui.Node("FullScreenPanel", {540, 960}, {1080, 1920})->AddComponent<Image>();
    GameObject* tile = MakeTile("T", {0, 0, 0}, 0);
    Press(ScreenOf({0, 0, 0}));
    EXPECT_EQ(g_presses.front(), "T down");
    g_presses.clear();
    tile->SetLayer(5);
    camera->SetCullingMask(~(1 << 5));
    Press(ScreenOf({0, 0, 0}));
    EXPECT_TRUE(g_presses.empty());
    // Shows the layer again, so that the disabled collider alone explains the next silence.
    camera->SetCullingMask(-1);
    tile->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Press(ScreenOf({0, 0, 0}));
    EXPECT_TRUE(g_presses.empty());
}

TEST(CameraTest, WorldScreenAndViewportConversionsAgree) {
    Screen::SetResolution(1080, 2400);
    GameObject* g = GameObject::Create("Cam");
    g->GetTransform()->SetPosition({1, 2, -10});
    auto* cam = g->AddComponent<Camera>();
    cam->SetOrthographicSize(12);
    // The view is 24 high and 24 * 0.45 = 10.8 wide, centred on (1, 2). The cases are its centre,
    // its bottom left corner and its top right corner, the last in the camera's own plane at
    // distance 0.
    struct Case {
        Vector3 world;
        Vector3 viewport;
    } cases[] = {
        {{1, 2, 0}, {0.5f, 0.5f, 10}},
        {{1 - 12 * 0.45f, 2 - 12, 5}, {0, 0, 15}},
        {{1 + 5.4f, 14, -10}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        Vector3 v = cam->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4);
        EXPECT_NEAR(v.z, c.viewport.z, 1e-4);
        Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.viewport.x * 1080, 1e-2);
        EXPECT_NEAR(s.y, c.viewport.y * 2400, 1e-2);
        Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-3);
        EXPECT_NEAR(back.y, c.world.y, 1e-3);
        EXPECT_NEAR(back.z, c.world.z, 1e-3);
    }
    EXPECT_EQ(Camera::Main(), nullptr);
    g->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), cam);
}

TEST(RendererTest, SpritesSortByLayerThenOrderThenDistance) {
    SortingLayer::SetNames({"Background", "Default", "Guide"});
    GameObject* camObject = GameObject::Create("Cam");
    camObject->GetTransform()->SetPosition({0, 0, -10});
    auto* cam = camObject->AddComponent<Camera>();
    auto add = [](const char* name, const char* layer, int order, float z) {
        GameObject* g = GameObject::Create(name);
        g->GetTransform()->SetPosition({0, 0, z});
        auto* r = g->AddComponent<SpriteRenderer>();
        r->SetSortingLayerName(layer);
        r->SetSortingOrder(order);
        return r;
    };
    // The values pull against each other: guide has the lowest order but the last layer, and bg
    // the highest order but the first layer. near and far tie on both, so distance decides: 15 is
    // drawn before 5.
    add("guide", "Guide", -100, 0);
    add("near", "Default", 1, -5);
    add("far", "Default", 1, 5);
    add("low", "Default", 0, 0);
    add("bg", "Background", 50, 0);
    std::vector<std::string> names;
    for (Renderer* r : Renderer::VisibleTo(*cam)) names.push_back(r->GetGameObject()->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"bg", "low", "far", "near", "guide"}));
}

}  // namespace
