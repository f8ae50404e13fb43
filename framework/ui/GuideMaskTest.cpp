// Spotlight masks: the mask takes every press but those on its target, the circle's hole closes in
// on the target and the spotlight window hands its hand over; highlights lift an object above the
// guide's dimming and put it back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/EngineContext.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiTestScene.h"
#include "framework/core/IEventManager.h"
#include "framework/ui/CircleGuidanceController.h"
#include "framework/ui/GuidanceEventPenetrate.h"
#include "framework/ui/Guide3DMaskWindow.h"
#include "framework/ui/GuideEventArgs.h"
#include "framework/ui/GuideHeightLightComponent.h"
#include "framework/ui/GuideMaskImage.h"
#include "framework/ui/UITestSupport.h"

namespace Pellimorne::Framework::UI {
namespace {

using Engine::Vector2;

// A button over the whole screen, and over it a mask whose target is a 200 x 200 square at the
// centre (its edges at x 440 and 640, y 860 and 1060).
class SpotlightMaskTest : public ::testing::Test {
protected:
    // The button covers the whole screen, so a tap that the mask lets pass adds a click wherever
    // it lands. The filter starts without a target, and each test sets what it needs.
    void SetUp() override {
        Engine::RegisterUiComponents();
        scene = std::make_unique<Engine::Testing::UiTestScene>();
        Engine::GameObject* below = scene->Node("Below", {540, 960}, {1080, 1920});
        below->AddComponent<Engine::Image>();
        below->AddComponent<Engine::Button>()->onClick += [this] { ++clicks; };
        Engine::GameObject* mask = scene->Node("Mask", {540, 960}, {1080, 1920});
        image = mask->AddComponent<GuideMaskImage>();
        filter = mask->AddComponent<GuidanceEventPenetrate>();
        target = scene->Rect(scene->Node("Target", {540, 960}, {200, 200}));
        Step();
    }
    // The scene's objects go first, while the engine context they live in still exists.
    void TearDown() override {
        scene.reset();
        Engine::ResetContext();
    }
    static void Step() { Engine::Player::Step(1.0f / 30); }
    // Returns only the clicks this tap added, so a test can tap many times without resetting the
    // counter.
    int Taps(Vector2 p) {
        const int before = clicks;
        Engine::Testing::UiTestScene::Tap(p);
        return clicks - before;
    }

    std::unique_ptr<Engine::Testing::UiTestScene> scene;
    GuideMaskImage* image = nullptr;
    GuidanceEventPenetrate* filter = nullptr;
    Engine::RectTransform* target = nullptr;
    int clicks = 0;
};

// Each point is checked twice: by asking the filter directly, and by a real tap that has to reach
// the button below. The filter's answer is negated because true means that the mask keeps the tap.
TEST_F(SpotlightMaskTest, PressesPassOnlyInsideTheHoleEdgeIncluded) {
    filter->SetTarget(target);
    const struct {
        const char* where;
        Vector2 point;
        // What counts is the target's rectangle, not a circle: (445, 1055) lies about 134 from the
        // centre, outside a circle of radius 100, and still passes. The edges at 440, 640, 860 and
        // 1060 belong to the target, and one pixel further out does not.
        bool passes;
    } cases[] = {
        {"centre", {540, 960}, true},
        {"inside near a corner", {445, 1055}, true},
        {"on the right edge", {640, 960}, true},
        {"on the bottom-left corner", {440, 860}, true},
        {"just right of the edge", {641, 960}, false},
        {"just above the top edge", {540, 1061}, false},
        {"far outside", {100, 200}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!filter->IsRaycastLocationValid(c.point, nullptr), c.passes) << c.where;
        EXPECT_EQ(Taps(c.point), c.passes ? 1 : 0) << c.where;
    }
}

// Covers the three states apart from a set target: never set, set and then cleared, and the mask
// object switched off. The last tap lands where the mask took one before, so the single click
// comes from hiding the mask.
TEST_F(SpotlightMaskTest, WithoutATargetTheMaskTakesEveryPressAndWithoutTheMaskNone) {
    EXPECT_EQ(Taps({540, 960}), 0);
    EXPECT_EQ(Taps({100, 200}), 0);
    filter->SetTarget(target);
    filter->SetTarget(nullptr);
    EXPECT_EQ(Taps({540, 960}), 0) << "a cleared target leaves no hole";
    image->GetGameObject()->SetActive(false);
    EXPECT_EQ(Taps({100, 200}), 1) << "a hidden mask takes nothing";
}

TEST_F(SpotlightMaskTest, TheDarkPartLeavesTheHoleBoxOpen) {
    image->Material().SetVector("_Center", {100, -200, 0, 0});
    image->Material().SetFloat("_Slider", 150);
    // The frame's late update lays the pieces out again with the values just written.
    Step();
    // Screen-space canvas: canvas units are pixels from the centre.
    std::vector<Engine::UiDrawItem> items = Engine::Graphic::DrawList();
    int bands = 0, rings = 0;
    // The hole's box on screen runs from x 490 to 790 and from y 610 to 910, around the centre
    // (640, 760).
    const float left = 540 + 100 - 150, right = 540 + 100 + 150;
    const float bottom = 960 - 200 - 150, top = 960 - 200 + 150;
    for (const auto& item : items) {
        const std::string& name = item.graphic->GetGameObject()->Name();
        // Keeps the pieces, whose names start with "Mask", and drops the mask object itself along
        // with everything else on screen.
        if (name.rfind("Mask", 0) != 0 || name == "Mask") continue;
        // Corner 0 is a band's lower left and corner 2 its upper right. A band is clear of the box
        // when it lies wholly to one side of it, give or take half a pixel.
        const Engine::Vector2* c = item.corners;
        if (name == "MaskRing") {
            ++rings;
            continue;
        }
        ++bands;
        // No band reaches into the hole's box.
        const bool apart = c[2].x <= left + 0.5f || c[0].x >= right - 0.5f ||
                           c[2].y <= bottom + 0.5f || c[0].y >= top - 0.5f;
        EXPECT_TRUE(apart) << name;
    }
    // The box lies well inside the screen, so every band has some area left and none is hidden.
    EXPECT_EQ(bands, 4);
    EXPECT_EQ(rings, 0) << "no ring picture in this mask";
}

// The spotlight window from the built content.
class SpotlightWindowTest : public Test::WindowFixture {
protected:
    // The handlers write each hand event as a line of text in order of arrival, so a test can
    // compare the whole sequence. They are subscribed after the window has opened, which keeps the
    // hides fired by its opening out of the list.
    void SetUp() override {
        WindowFixture::SetUp();
        window = dynamic_cast<Guide3DMaskWindow*>(OpenAndLoad("Guide3DMaskWindow"));
        ASSERT_NE(window, nullptr);
        Step(3);
        show = EventHandler<Event::AppEventArgs>([this](const std::any&, auto* e) {
            // The cast holds because the handler is subscribed under this event type's id only.
            auto* args = static_cast<ShowGuideHandEventArgs*>(e);
            hands.push_back("show " + args->HandAnimGameobjectName + " at " +
                            args->TargetUIWindowName + "/" + args->TargetGameobjectInUIWindow);
        });
        hide = EventHandler<Event::AppEventArgs>([this](const std::any&, auto* e) {
            hands.push_back("hide " +
                            static_cast<HideGuideHandEventArgs*>(e)->HandAnimGameobjectName);
        });
        UIManager::EventMgr()->Subscribe(ShowGuideHandEventArgs::EventId(), show);
        UIManager::EventMgr()->Subscribe(HideGuideHandEventArgs::EventId(), hide);
        hands.clear();
    }
    // The handlers point at this fixture, so they come off while the event manager is still there.
    void TearDown() override {
        UIManager::EventMgr()->Unsubscribe(ShowGuideHandEventArgs::EventId(), show);
        UIManager::EventMgr()->Unsubscribe(HideGuideHandEventArgs::EventId(), hide);
        WindowFixture::TearDown();
    }
    // The radius as the mask's material holds it, in canvas units.
    float Slider() {
        return window->m_Img_bg.Get()->GetComponent<GuideMaskImage>()->Material().GetFloat(
            "_Slider");
    }
    Guide3DMaskWindow* window = nullptr;
    std::vector<std::string> hands;
    EventHandler<Event::AppEventArgs> show, hide;
};

// Follows one step from start to end: mask shown, centre placed, hole shrinking, hand asked for
// once, everything cleared.
TEST_F(SpotlightWindowTest, TheHoleShrinksOntoTheTargetThenTheHandIsAskedFor) {
    EXPECT_FALSE(window->m_Img_bg.Get()->ActiveSelf()) << "no mask until a target is set";
    window->SetTargetPosition({300, 1500, 0});
    window->SetCircleTarget(GuideHand3dMaskType::Point2TopLeft, false, 0.5f);
    EXPECT_TRUE(window->m_Img_bg.Get()->ActiveSelf());
    auto* material = &window->m_Img_bg.Get()->GetComponent<GuideMaskImage>()->Material();
    Engine::Vector4 c = material->GetVector("_Center");
    // Canvas units count from the middle of the 1080 x 1920 screen, so (300, 1500) becomes (-240,
    // 540).
    EXPECT_NEAR(c.x, 300 - 540, 0.5f);
    EXPECT_NEAR(c.y, 1500 - 960, 0.5f);
    // It starts as large as the farthest screen corner is from the centre.
    // (the bottom-right one, at (1080, 0)).
    EXPECT_NEAR(Slider(), std::hypot(1080.0f - 300, 1500.0f), 1.0f);
    // The hand is due after 0.5 seconds: nothing may have come at 0.4, and exactly one event at
    // 0.6.
    StepSeconds(0.4f);
    EXPECT_TRUE(hands.empty()) << "the hand waits for the hole";
    StepSeconds(0.2f);
    EXPECT_EQ(hands, std::vector<std::string>{"show Hand2LeftTop at Guide3DMaskWindow/Btn_test"});
    StepSeconds(2);
    // Half the diagonal of the 150 x 150 target node.
    EXPECT_NEAR(Slider(), 75 * std::sqrt(2.0f), 1.0f);

    hands.clear();
    window->ClearCircleTarget();
    // No frame runs between the clear and this check, so the hides must have been delivered at
    // once. Both hands are hidden, although only one was shown.
    EXPECT_EQ(hands, (std::vector<std::string>{"hide Hand2LeftTop", "hide Hand2RTop"}));
    EXPECT_FALSE(window->m_Img_bg.Get()->ActiveSelf());
    // The clear also opens the hole again to the wide default radius.
    EXPECT_EQ(Slider(), 1500);
}

TEST_F(SpotlightWindowTest, APausedGameShrinksTheHoleOnRealTimeAndAClearStopsThePendingHand) {
    window->SetTargetPosition({540, 960, 0});
    // With the time scale at 0, scaled time stands still, so hole and hand can only finish if both
    // run on real time.
    Engine::Time::SetTimeScale(0);
    window->SetCircleTarget(GuideHand3dMaskType::Point2TopRight, true, 0.5f);
    StepSeconds(0.7f);
    EXPECT_NEAR(Slider(), 75 * std::sqrt(2.0f), 0.01f) << "ends exactly on the radius";
    EXPECT_EQ(hands, std::vector<std::string>{"show Hand2RTop at Guide3DMaskWindow/Btn_test"});
    // The second half asks for an unpaused step, which needs scaled time to move again.
    Engine::Time::SetTimeScale(1);

    hands.clear();
    window->SetCircleTarget(GuideHand3dMaskType::Point2TopLeft, false, 0.5f);
    // The clear comes 0.2 seconds into a wait of 0.5. The full second after it is more than the
    // rest of the wait, so a timer left running would have shown its hand.
    StepSeconds(0.2f);
    window->ClearCircleTarget();
    StepSeconds(1);
    EXPECT_EQ(hands, (std::vector<std::string>{"hide Hand2LeftTop", "hide Hand2RTop"}))
        << "no hand after the clear";
}

// Highlights through a window's guide modes.
class HighlightTest : public Test::WindowFixture {};

// Checks both ways of undoing a highlight: on a button without a canvas the added parts are
// removed, and on one with its own canvas the old settings return.
TEST_F(HighlightTest, AHighlightLiftsTheObjectAFrameLaterAndClearingPutsItBack) {
    WriteResourceWindow("UITestWindow", UIType::Normal);
    UIWindowBase* w = OpenResourceAndLoad("UITestWindow");
    ASSERT_NE(w, nullptr);
    Engine::GameObject* button = w->GetGameObject("Btn_Close");
    ASSERT_NE(button, nullptr);

    GuideHeightLightComponent* h = w->SetGuideMode("Btn_Close", 3);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(w->SetGuideMode("Btn_Close", 3), nullptr) << "one highlight per object";
    // Enabling has only raised the component's flag; the canvas is added by the update in the step
    // below.
    EXPECT_EQ(button->GetComponent<Engine::Canvas>(), nullptr) << "applied in the next frame";
    Step();
    auto* canvas = button->GetComponent<Engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), 3);
    EXPECT_EQ(canvas->SortingLayerName(), "Guide");
    EXPECT_NE(button->GetComponent<Engine::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(w->GetHeightLightObjects(), std::vector<Engine::GameObject*>{button});

    // Takes off all of the window's highlights, components included, so the button is bare again
    // for the second half.
    w->ClearGuideModel();
    EXPECT_EQ(button->GetComponent<Engine::Canvas>(), nullptr) << "the added canvas goes";
    EXPECT_EQ(button->GetComponent<Engine::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(button->GetComponent<GuideHeightLightComponent>(), nullptr);
    EXPECT_TRUE(w->GetHeightLightObjects().empty());

    // An object with a canvas of its own gets its settings back.
    auto* own = button->AddComponent<Engine::Canvas>();
    own->SetSortingOrder(7);
    own->SetSortingLayerName("Default");
    ASSERT_NE(w->SetGuideMode(button, 1), nullptr);
    Step();
    EXPECT_EQ(own->SortingLayerName(), "Guide");
    // Undoes the highlight of this one object, unlike the call above, which clears the whole
    // window.
    w->CancelGuideModel(button);
    // The same canvas must still be there: one the highlight did not add is never destroyed.
    EXPECT_EQ(button->GetComponent<Engine::Canvas>(), own);
    EXPECT_FALSE(own->OverrideSorting());
    // Its own order and layer show while it sorts on its own.
    own->SetOverrideSorting(true);
    EXPECT_EQ(own->SortingOrder(), 7);
    EXPECT_EQ(own->SortingLayerName(), "Default");

    // The cast picks the overload that takes an object rather than the one that takes a name. A
    // null object gives no highlight and leaves a message in the log.
    EXPECT_EQ(w->SetGuideMode(static_cast<Engine::GameObject*>(nullptr), 1), nullptr);
    EXPECT_TRUE(Logged("go is null"));
}

}  // namespace
}  // namespace Pellimorne::Framework::UI
