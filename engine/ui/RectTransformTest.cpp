/*
 * Checks rectangle layout, canvas scaling and the mapping between screen and canvas with worked
 * numbers. Each test builds its own UiTestScene, whose root canvas measures 1080 by 1920, hangs
 * rectangles below it, and compares sizes and world corners with values worked out by hand.
 * Corners are numbered from the bottom left clockwise, so 0 and 2 are opposite ends of a diagonal.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiTestScene.h"
#include "engine/world/Camera.h"

using namespace Engine;
using Engine::Testing::UiTestScene;

namespace {

// The result is a non-owning pointer to the new transform. Until SetLayout is called it has
// RectTransform's defaults: centred anchors and pivot, 100 by 100.
RectTransform* AddRect(GameObject* parent, const char* name) {
    GameObject* g = GameObject::Create(name, parent->GetTransform());
    return static_cast<RectTransform*>(g->ReplaceTransform(std::make_unique<RectTransform>()));
}

// Compares x and y only, so world corners passed here go without a check of z. The tolerance is
// absolute and allows for float rounding.
void ExpectVec(Vector2 actual, Vector2 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

// GoogleTest makes a new fixture for each test, so no rectangle carries over to the next.
class RectTransformTest : public ::testing::Test {
protected:
    UiTestScene ui;
    RectTransform* root() { return ui.Rect(ui.canvasObject); }
};

TEST_F(RectTransformTest, RootCanvasTakesTheScreenAndAStretchedChildFillsIt) {
    struct Rect r = root()->GetRect();
    EXPECT_FLOAT_EQ(r.width, 1080);
    EXPECT_FLOAT_EQ(r.height, 1920);
    RectTransform* child = AddRect(ui.canvasObject, "Stretch");
    // Anchors at opposite corners with a zero size delta make the child exactly as large as its
    // parent.
    child->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    struct Rect c = child->GetRect();
    EXPECT_FLOAT_EQ(c.width, 1080);
    EXPECT_FLOAT_EQ(c.height, 1920);
    // A pivot of (0.5, 0.5) puts the rectangle's centre at the pivot: the screen's centre.
    EXPECT_FLOAT_EQ(c.x, -540);
    EXPECT_FLOAT_EQ(c.y, -960);
    Vector3 corners[4];
    child->GetWorldCorners(corners);
    ExpectVec(corners[0], {0, 0});
    ExpectVec(corners[2], {1080, 1920});
}

TEST_F(RectTransformTest, OffsetsAnchorsAndPivotPlaceTheRectangle) {
    RectTransform* panel = AddRect(ui.canvasObject, "Panel");
    panel->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Each offset setter moves one corner and leaves the other. In x, the first gives size delta
    // -20 and position 10, the second -60 and -10, so the left offset is still -10 + 30 = 20.
    panel->SetOffsetMin({20, 30});
    panel->SetOffsetMax({-40, -50});
    struct Rect r = panel->GetRect();
    EXPECT_FLOAT_EQ(r.width, 1080 - 60);
    EXPECT_FLOAT_EQ(r.height, 1920 - 80);
    ExpectVec(panel->OffsetMin(), {20, 30});
    ExpectVec(panel->OffsetMax(), {-40, -50});
    Vector3 corners[4];
    panel->GetWorldCorners(corners);
    ExpectVec(corners[0], {20, 30});
    // The screen's top right less the offsets: 1080 - 40 and 1920 - 50.
    ExpectVec(corners[2], {1040, 1870});

    // Top-left anchored, pivot at its own top-left corner.
    RectTransform* badge = AddRect(panel->GetGameObject(), "Badge");
    badge->SetLayout({0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -10});
    badge->GetWorldCorners(corners);
    // The panel's top left is (20, 1870); the position (10, -10) moves it to (30, 1860). The 100
    // by 50 size then puts the bottom right at (130, 1810).
    ExpectVec(corners[1], {30, 1860});
    ExpectVec(corners[3], {130, 1810});

    // Moves the x anchors to the right edge and leaves y alone. With pivot x 0 the position is -5
    // - 200 = -205, so the left side lands at 1040 - 205 = 835.
    badge->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 200);
    badge->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x, 1035, 1e-3);
    EXPECT_NEAR(corners[0].x, 835, 1e-3);
}

TEST_F(RectTransformTest, ChildrenKeepAnchoredPositionAndStretchWhenTheParentResizes) {
    RectTransform* parent = AddRect(ui.canvasObject, "Parent");
    parent->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0, 0});
    RectTransform* stretched = AddRect(parent->GetGameObject(), "Stretched");
    stretched->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0});
    RectTransform* corner = AddRect(parent->GetGameObject(), "Corner");
    corner->SetLayout({1, 1}, {1, 1}, {1, 1}, {50, 50}, {-5, -5});

    parent->SetSizeDelta({600, 200});
    // The size delta of -20 is added to the new parent size: 600 - 20 and 200 - 20.
    EXPECT_FLOAT_EQ(stretched->GetRect().width, 580);
    EXPECT_FLOAT_EQ(stretched->GetRect().height, 180);
    ExpectVec(corner->AnchoredPosition(), {-5, -5});
    Vector3 c[4];
    corner->GetWorldCorners(c);
    // Parent centre, plus half its new size, less the 5 unit inset.
    ExpectVec(c[2], {540 + 300 - 5, 960 + 100 - 5});

    // A position written through the Transform calls is taken over as the anchored position.
    corner->SetLocalPosition({0, 0, 0});
    // The parent's top right corner is at (300, 100) from its pivot, so its centre is (-300, -100)
    // from that anchor.
    ExpectVec(corner->AnchoredPosition(), {-300, -100});
    parent->SetSizeDelta({800, 200});
    ExpectVec(corner->AnchoredPosition(), {-300, -100});
    // The anchor is now at 400, and 400 - 300 = 100: the adopted position outlives a resize.
    EXPECT_FLOAT_EQ(corner->LocalPosition().x, 100);
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredPositionOrTheWorldPosition) {
    RectTransform* a = AddRect(ui.canvasObject, "A");
    a->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {300, 300});
    RectTransform* b = AddRect(ui.canvasObject, "B");
    b->SetLayout({1, 1}, {1, 1}, {0.5f, 0.5f}, {200, 200}, {-300, -300});
    RectTransform* item = AddRect(a->GetGameObject(), "Item");
    item->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, {10, 10}, {25, 35});

    item->SetParent(b, false);
    ExpectVec(item->AnchoredPosition(), {25, 35});
    Vector3 c[4];
    item->GetWorldCorners(c);
    // B's centre less half its size is its lower-left corner, (680, 1520). The item's centre is
    // (25, 35) from there and its own half size is 5, giving (700, 1550).
    ExpectVec(c[0], {1080 - 300 - 100 + 25 - 5, 1920 - 300 - 100 + 35 - 5});

    Vector3 before = item->Position();
    // True keeps the world position, so here the anchored position is what gives way.
    item->SetParent(a, true);
    EXPECT_NEAR(item->Position().x, before.x, 1e-3);
    EXPECT_NEAR(item->Position().y, before.y, 1e-3);
}

// The expected values are ratios to 1080 by 1920. The 2160 by 1920 case has ratios 2 and 1, and an
// even blend gives their geometric mean, about 1.414, not 1.5. Expand takes the smaller ratio,
// Shrink the larger.
TEST(CanvasScalerTest, ScaleWithScreenSizeMatchesWidthHeightOrABlend) {
    struct Case {
        float w, h, match;
        ScreenMatchMode mode;
        float expected;
    } cases[] = {
        {1080, 2400, 1, ScreenMatchMode::MatchWidthOrHeight, 1.25f},
        {1080, 2400, 0, ScreenMatchMode::MatchWidthOrHeight, 1.0f},
        {540, 960, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 0.5f},
        {2160, 1920, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 1.41421356f},
        {1080, 2400, 0, ScreenMatchMode::Expand, 1.0f},
        {1080, 2400, 0, ScreenMatchMode::Shrink, 1.25f},
    };
    UiTestScene ui;
    auto* scaler = ui.canvasObject->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    for (const Case& c : cases) {
        scaler->SetMatchWidthOrHeight(c.match);
        scaler->SetScreenMatchMode(c.mode);
        EXPECT_NEAR(scaler->ScaleFor(c.w, c.h), c.expected, 1e-4) << c.w << "x" << c.h;
    }
}

TEST(CanvasScalerTest, ATallerScreenScalesTheRootCanvasAndItsLayout) {
    UiTestScene ui;
    auto* scaler = ui.canvasObject->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetMatchWidthOrHeight(1);
    Screen::SetResolution(1080, 2400);
    Player::Step(1.0f / 30);  // the frame's input step applies scalers and sizes root canvases
    EXPECT_FLOAT_EQ(ui.canvas->ScaleFactor(), 1.25f);
    struct Rect r = ui.Rect(ui.canvasObject)->GetRect();
    // The canvas is measured in scaled units, 864 by 1920, while its world corners still span the
    // full 1080 by 2400 pixels.
    EXPECT_FLOAT_EQ(r.width, 1080 / 1.25f);
    EXPECT_FLOAT_EQ(r.height, 1920);
    Vector3 c[4];
    ui.Rect(ui.canvasObject)->GetWorldCorners(c);
    EXPECT_NEAR(c[2].x, 1080, 1e-3);
    EXPECT_NEAR(c[2].y, 2400, 1e-3);
}

TEST(CanvasTest, CameraCanvasMapsItsCornersToTheScreenCorners) {
    UiTestScene ui;
    GameObject* camObject = GameObject::Create("UICamera");
    camObject->GetTransform()->SetPosition({0, 0, -10});
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetOrthographicSize(9.6f);
    ui.canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    ui.canvas->SetWorldCamera(cam);
    RectTransform* root = ui.Rect(ui.canvasObject);
    Vector3 c[4];
    root->GetWorldCorners(c);
    // Orthographic size is half the view height, so half the width is 9.6 * 1080 / 1920 = 5.4. No
    // frame is stepped first: the corners must be right straight after the setters.
    EXPECT_NEAR(c[0].x, -5.4f, 1e-3);
    EXPECT_NEAR(c[2].y, 9.6f, 1e-3);
    Vector2 s = ui.canvas->WorldToScreenPoint(c[2]);
    EXPECT_NEAR(s.x, 1080, 1e-2);
    EXPECT_NEAR(s.y, 1920, 1e-2);
    Vector2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, {1080, 0}, cam, local));
    // The screen's bottom right, measured from the pivot at the canvas centre.
    EXPECT_NEAR(local.x, 540, 1e-2);
    EXPECT_NEAR(local.y, -960, 1e-2);
}

}  // namespace
