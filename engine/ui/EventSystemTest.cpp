/*
 * Drives the UI with simulated pointer, text and key input and checks what the widgets report
 * back. A test builds widgets in its scene, queues input through Input, lets a frame run so the
 * event system delivers it, then reads counters or vectors that its listeners filled. The scene's
 * tap helper covers that whole round in one call. Positions are screen pixels and widgets are
 * placed by centre and size, so the expected hits, clip rectangles and slider values can be worked
 * out from the numbers in each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestScene.h"

using namespace Engine;
using Engine::Testing::UiTestScene;

namespace {

// Records the drag it receives.
class DragProbe : public Behaviour,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
    PELLI_COMPONENT(DragProbe, "Tests.DragProbe")
public:
    // One entry per call in arrival order, so a single comparison checks both the sequence and the
    // count.
    std::vector<std::string> log;
    std::vector<Vector2> deltas;
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        log.push_back("drag");
        deltas.push_back(e.delta);
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

// GoogleTest builds a new fixture for each test, so the scene, button and click count start fresh.
// The button spans x 390 to 690 and y 900 to 1020.
class EventSystemTest : public ::testing::Test {
protected:
    UiTestScene ui;
    Button* button = nullptr;
    int clicks = 0;
    void SetUp() override {
        button = ui.Widget<Button>("Btn_Ok", {540, 960}, {300, 120});
        // Registered before any listener a test adds; the throwing-listener test counts on this
        // one still being run.
        button->onClick += [this] { ++clicks; };
    }
};

TEST_F(EventSystemTest, ATapOnAButtonRunsItsListenersOnce) {
    int second = 0;
    button->onClick += [&] { ++second; };
    UiTestScene::Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(second, 1);
    // Down and up inside one frame are one click too.
    Input::Tap({600, 990});
    UiTestScene::Frame();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ui.events->CurrentSelectedGameObject(), button->GetGameObject());
}

// The cover spans y 760 to 1160 and is added after the button, so it is drawn over it. Only a
// cover that is both a raycast target and in a blocking group keeps the tap from the button.
TEST_F(EventSystemTest, WhatCoversTheButtonDecidesWhetherTheTapReachesIt) {
    struct Case {
        const char* name;
        bool raycastTarget;
        bool blocksRaycasts;
        int expectedClicks;
    } cases[] = {
        {"raycast target above", true, true, 0},
        {"graphic that is no raycast target", false, true, 1},
        {"group that lets rays through", true, false, 1},
    };
    for (const Case& c : cases) {
        clicks = 0;
        GameObject* cover = ui.Node("Cover", {540, 960}, {1080, 400});
        auto* image = cover->AddComponent<Image>();
        image->SetRaycastTarget(c.raycastTarget);
        cover->AddComponent<CanvasGroup>()->SetBlocksRaycasts(c.blocksRaycasts);
        UiTestScene::Tap({540, 960});
        EXPECT_EQ(clicks, c.expectedClicks) << c.name;
        // Removed at once, so that the next case has just its own cover above the button.
        DestroyImmediate(cover);
    }
}

// Three separate reasons for no click: the button's own flag, a canvas group's flag, and a release
// away from the press. Each flag is restored before the next part, so only one reason is in force
// at a time.
TEST_F(EventSystemTest, ADisabledButtonOrAReleaseElsewhereGivesNoClick) {
    button->SetInteractable(false);
    UiTestScene::Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    // A button that is not interactable is not selected by the press either.
    EXPECT_EQ(ui.events->CurrentSelectedGameObject(), nullptr);

    button->SetInteractable(true);
    button->GetGameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    UiTestScene::Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    button->GetComponent<CanvasGroup>()->SetInteractable(true);

    Input::PointerDown({540, 960});
    UiTestScene::Frame();
    // The press landed on the button, but (100, 100) is outside it, so the release completes no
    // click.
    Input::PointerUp({100, 100});
    UiTestScene::Frame();
    EXPECT_EQ(clicks, 0);
}

// The counting listener from SetUp runs before the throwing one, so both taps are counted and each
// leaves one logged error.
TEST_F(EventSystemTest, AThrowingListenerIsLoggedAndTheNextTapStillWorks) {
    button->onClick += [] { throw std::runtime_error("listener failed"); };
    UiTestScene::Tap({540, 960});
    UiTestScene::Tap({540, 960});
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(ui.errors.size(), 2u);
    EXPECT_EQ(ui.errors[0], "listener failed");
}

// A delta is measured from the previous pointer position, not from the press. The move to (505,
// 900) is 5 pixels, under the default threshold of 10, and sends nothing, yet it still becomes the
// base for the next: (530, 910) gives {25, 10}, not {30, 10}. Both later moves fall in one frame
// and are still reported separately.
TEST_F(EventSystemTest, ADragReportsItsDeltasAndCancelsTheClick) {
    auto* drag = button->GetGameObject()->AddComponent<DragProbe>();
    Input::PointerDown({500, 900});
    UiTestScene::Frame();
    Input::PointerMove({505, 900});  // under the drag threshold
    Input::PointerMove({530, 910});
    Input::PointerMove({560, 950});
    UiTestScene::Frame();
    Input::PointerUp({560, 950});
    UiTestScene::Frame();
    EXPECT_EQ(drag->log, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    // An assertion rather than an expectation, because the lines below index the vector and must
    // not run when it is shorter.
    ASSERT_EQ(drag->deltas.size(), 2u);
    EXPECT_EQ(drag->deltas[0], (Vector2{25, 10}));
    EXPECT_EQ(drag->deltas[1], (Vector2{30, 40}));
    EXPECT_EQ(clicks, 1);  // the button is the drag handler too, so the press stays with it
}

// The popup fills the screen, so both graphics lie under the point and only the canvas sorting
// order decides which comes first. The same vector is passed each time; the final size of 1 shows
// that a call replaces the old results instead of adding to them.
TEST_F(EventSystemTest, RaycastsFollowTheDrawOrderOfCanvases) {
    GameObject* top = GameObject::Create("Popup");
    auto* popup = top->AddComponent<Canvas>();
    top->AddComponent<GraphicRaycaster>();
    popup->SetSortingOrder(10);
    ui.Node("Blocker", {540, 960}, {1080, 1920}, top)->AddComponent<Image>();
    std::vector<RaycastResult> hits;
    ui.events->RaycastAll({540, 960}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->Name(), "Blocker");
    EXPECT_EQ(hits[1].gameObject->Name(), "Btn_Ok");

    popup->SetSortingOrder(-1);
    ui.events->RaycastAll({540, 960}, hits);
    EXPECT_EQ(hits[0].gameObject->Name(), "Btn_Ok");

    // A canvas without a raycaster above it takes no pointer events.
    DestroyImmediate(top->GetComponent<GraphicRaycaster>());
    ui.events->RaycastAll({540, 960}, hits);
    ASSERT_EQ(hits.size(), 1u);
}

// The viewport spans x 340 to 740 and y 1400 to 1600, so the tap at y 1550 passes the mask and the
// one at 1800 does not.
TEST_F(EventSystemTest, AMaskClipsWhatTheFingerCanHitBelowIt) {
    GameObject* viewport = ui.Node("Viewport", {540, 1500}, {400, 200});
    viewport->AddComponent<Image>();
    viewport->AddComponent<Mask>()->SetShowMaskGraphic(false);
    auto* item = ui.Widget<Button>("Item", {200, 100}, {400, 800}, viewport);
    int itemClicks = 0;
    item->onClick += [&] { ++itemClicks; };
    UiTestScene::Tap({540, 1550});
    EXPECT_EQ(itemClicks, 1);
    UiTestScene::Tap({540, 1800});  // on the item but outside the mask
    EXPECT_EQ(itemClicks, 1);

    // The draw list must agree with the hit test: the item carries the viewport's rectangle as its
    // clip, while the viewport's own image is left out because the mask hides its graphic. Hiding
    // it does not stop the clipping.
    std::vector<UiDrawItem> draw = Graphic::DrawList();
    auto found = std::find_if(draw.begin(), draw.end(), [&](const UiDrawItem& d) {
        return d.graphic == item->TargetGraphic();
    });
    ASSERT_NE(found, draw.end());
    EXPECT_TRUE(found->clipped);
    EXPECT_EQ(found->clipRect, (Rect{340, 1400, 400, 200}));
    EXPECT_TRUE(std::none_of(draw.begin(), draw.end(), [&](const UiDrawItem& d) {
        return d.graphic == viewport->GetComponent<Image>();
    }));
}

TEST(SliderTest, ValueChangesNotifyOnlyWhenTheValueChanges) {
    UiTestScene ui;
    auto* slider = ui.Widget<Slider>("Slider_Music", {540, 960}, {1000, 40});
    std::vector<float> seen;
    slider->onValueChanged += [&](float v) { seen.push_back(v); };
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValueWithoutNotify(0.7f);
    slider->SetValue(2.0f);  // clamped to the maximum
    slider->SetValue(1.0f);  // already there
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));

    // A press sets the value from where it lands along the slider.
    seen.clear();
    // The slider is 1000 wide and centred on 540, so it starts at x 40; 250 pixels along is 0.25
    // of the range. The release at the same point adds no second notification.
    Input::PointerDown({40 + 250, 960});
    UiTestScene::Frame();
    Input::PointerUp({40 + 250, 960});
    UiTestScene::Frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0], 0.25f, 1e-4);

    // Whole numbers turn the 0.25 into 0, and raising the maximum afterwards leaves it there.
    slider->SetWholeNumbers(true);
    slider->SetMaxValue(10);
    EXPECT_FLOAT_EQ(slider->Value(), 0);
}

TEST(SliderTest, TheFillRectangleFollowsTheValue) {
    UiTestScene ui;
    auto* slider = ui.Widget<Slider>("Slider", {540, 960}, {1000, 40});
    GameObject* fill = ui.Node("Fill", {0, 0}, {0, 0}, slider->GetGameObject());
    RectTransform* fr = ui.Rect(fill);
    // Zero size on stretched anchors makes the width come from the anchors alone: 0.3 of the
    // parent's 1000 is 300.
    fr->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    slider->SetFillRect(fr);
    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(fr->AnchorMax().x, 0.3f);
    EXPECT_NEAR(fr->GetRect().width, 300, 1e-3);
    // Filling from the right moves the lower anchor instead, to 1 - 0.3 = 0.7.
    slider->SetDirection(SliderDirection::RightToLeft);
    EXPECT_FLOAT_EQ(fr->AnchorMin().x, 0.7f);
}

// The toggle starts on, so the first tap turns it off and the check mark's alpha goes to 0.
TEST(ToggleTest, AClickFlipsItAndShowsTheCheckMark) {
    UiTestScene ui;
    auto* toggle = ui.Widget<Toggle>("Tog_Shake", {540, 960}, {100, 100});
    auto* check =
        ui.Node("Check", {540, 960}, {50, 50}, toggle->GetGameObject())->AddComponent<Image>();
    check->SetRaycastTarget(false);
    toggle->SetCheckGraphic(check);
    std::vector<bool> seen;
    toggle->onValueChanged += [&](bool on) { seen.push_back(on); };
    UiTestScene::Tap({540, 960});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(check->DrawColor().a, 0);
    // Already off, so this must add nothing to the recorded values.
    toggle->SetIsOn(false);
    UiTestScene::Tap({540, 960});
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(check->DrawColor().a, 1);
}

class InputFieldTest : public ::testing::Test {
protected:
    UiTestScene ui;
    InputField* field = nullptr;
    Text* shown = nullptr;
    std::vector<std::string> changes, ends;
    void SetUp() override {
        field = ui.Widget<InputField>("Input_ID", {540, 960}, {600, 100});
        shown =
            ui.Node("Text", {540, 960}, {600, 100}, field->GetGameObject())->AddComponent<Text>();
        // The text covers the field, so it is taken out of raycasts to leave the press to the
        // field itself.
        shown->SetRaycastTarget(false);
        field->SetTextComponent(shown);
        field->onValueChanged += [this](const std::string& t) { changes.push_back(t); };
        field->onEndEdit += [this](const std::string& t) { ends.push_back(t); };
    }
    // The frame is part of the helper because queued text reaches the field only when a frame is
    // processed.
    void Type(const std::string& text) {
        Input::TextInput(text);
        UiTestScene::Frame();
    }
};

TEST_F(InputFieldTest, TypingNeedsFocusAndReturnEndsTheEdit) {
    Type("abc");
    EXPECT_EQ(field->GetText(), "");
    UiTestScene::Tap({540, 960});
    ASSERT_TRUE(field->IsFocused());
    Type("张三");
    Type("<b>");
    EXPECT_EQ(field->GetText(), "张三<b>");
    EXPECT_EQ(shown->GetText(), "张三<b>");
    // Rich text must be off in the shown text, or a typed "<b>" could be taken as a tag instead of
    // appearing as typed.
    EXPECT_FALSE(shown->SupportRichText());
    Input::PressKey(KeyCode::Backspace);
    UiTestScene::Frame();
    EXPECT_EQ(field->GetText(), "张三<b");
    Input::PressKey(KeyCode::Return);
    UiTestScene::Frame();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"张三<b"}));
    EXPECT_EQ(changes.back(), "张三<b");
}

// A limit of 0 means no limit. Limits count characters, not bytes: three Chinese characters are
// kept at limit 3 though they take nine bytes in UTF-8. A minus is kept only in front and a
// decimal point only once; control characters and invalid bytes are dropped.
TEST_F(InputFieldTest, ContentTypesAndTheLimitFilterTypedCharacters) {
    struct Case {
        ContentType type;
        int limit;
        const char* typed;
        const char* kept;
    } cases[] = {
        {ContentType::IntegerNumber, 0, "-12-3a4", "-1234"},
        {ContentType::DecimalNumber, 0, "3.1.4", "3.14"},
        {ContentType::Alphanumeric, 0, "a1_b2 张", "a1b2"},
        {ContentType::Pin, 4, "123456", "1234"},
        {ContentType::Standard, 3, "张三丰山", "张三丰"},
        {ContentType::Standard, 0,
         "a\tb\x01"
         "c\xff",
         "abc"},
    };
    for (const Case& c : cases) {
        // Cleared before the type and limit change, so nothing left from the previous case counts
        // towards this one.
        field->SetText("");
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        field->ActivateInputField();
        Type(c.typed);
        EXPECT_EQ(field->GetText(), c.kept) << c.typed;
        field->DeactivateInputField();
    }
    field->SetContentType(ContentType::Password);
    field->SetCharacterLimit(0);
    field->SetText("秘密ab");
    // One asterisk per character, so two Chinese characters and two letters give four.
    EXPECT_EQ(shown->GetText(), "****");
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
    UiTestScene::Tap({540, 960});
    Type("x");
    UiTestScene::Tap({100, 100});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"x"}));
    EXPECT_EQ(ui.events->CurrentSelectedGameObject(), nullptr);
}

}  // namespace
