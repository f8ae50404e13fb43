/*
 * Drives the joystick variants with hand-made pointer events and checks the knob, the direction
 * and what the callback receives. Handlers are called directly, while Player::Step supplies the
 * frames in which the start step and Update run, so a report seen without a step comes from the
 * handler itself. The last test uses a window fixture instead and checks that lookups by child
 * name return the right component type or throw a precise message.
 */
#include "framework/ui/UGUIJoyStick.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/SceneSerializer.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "framework/core/Log.h"
#include "framework/core/PellimorneFrameworkException.h"
#include "framework/ui/IUListView.h"
#include "framework/ui/UITestSupport.h"

namespace Pellimorne::Framework::UI::Test {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// A 300 x 300 stick with a 100 x 100 knob (radius 100) on a 1080 x 1920 screen.
class UGUIJoyStickTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleOutput(false);
        Engine::SceneSerializer::RegisterEngineComponents();
        Engine::RegisterUiComponents();
        Log::EnableLog(Log::LogFilter::logDebug);
        // The listener captures this fixture, so TearDown has to clear the event before the
        // fixture is gone.
        Engine::Debug::LogMessageReceived() +=
            [this](const std::string& text, const std::string&, Engine::LogType type) {
                if (type == Engine::LogType::Error || type == Engine::LogType::Exception)
                    errors.push_back(text);
            };
        // Equal to the fallback reference resolution, so UGUIJoyStick's conversion is 1 and pixels
        // equal canvas units unless a test changes the screen.
        Engine::Screen::SetResolution(1080, 1920);
        canvas = Engine::GameObject::Create("Canvas");
        canvas->ReplaceTransform(std::make_unique<Engine::RectTransform>());
        canvas->AddComponent<Engine::Canvas>();
    }
    void TearDown() override { Engine::Debug::LogMessageReceived().Clear(); }

    Engine::RectTransform* Node(const std::string& name, Vector2 size, Engine::Transform* parent) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        // The returned transform is the one just passed in, which makes the static cast valid.
        auto* rect = static_cast<Engine::RectTransform*>(
            go->ReplaceTransform(std::make_unique<Engine::RectTransform>()));
        rect->SetSizeDelta(size);
        return rect;
    }
    // Builds base, knob and callback, then runs one frame. The knob must be attached before that
    // frame because the start step reads its width for the radius: (300 - 100) / 2 = 100. Reports
    // are cleared so that tests count from zero.
    template <class T>
    T* MakeStick() {
        Engine::RectTransform* base = Node("Stick", {300, 300}, canvas->GetTransform());
        T* stick = base->GetGameObject()->AddComponent<T>();
        stick->content = Node("Knob", {100, 100}, base);
        stick->onJoyStick = [this](Vector3 d) { reports.push_back(d); };
        Engine::Player::Step(1.0f / 30);  // runs its start step
        reports.clear();
        return stick;
    }
    // The position defaults to the middle of the 1080 x 1920 screen; only the moving base and the
    // hidden stick read it.
    static Engine::PointerEventData Drag(Vector2 delta, Vector2 position = {540, 960}) {
        Engine::PointerEventData e;
        e.delta = delta;
        e.position = position;
        return e;
    }
    static Vector2 Knob(UGUIJoyStickCommon* s) { return s->content->AnchoredPosition(); }

    Engine::GameObject* canvas = nullptr;
    std::vector<Vector3> reports;
    std::vector<std::string> errors;
};

TEST_F(UGUIJoyStickTest, DragsAtTheCentreTheRimAndBeyondGiveTheirDirections) {
    struct Case {
        Vector2 drag;
        Vector3 dir;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0, 0}},      // a press at the centre
        {{50, 0}, {0.5f, 0, 0}},  // half way
        {{100, 0}, {1, 0, 0}},    // on the rim
        {{0, -250}, {0, 0, -1}},  // beyond it: on the rim, pointing there
        {{300, 400}, {0.6f, 0, 0.8f}},
    };
    for (const Case& c : cases) {
        // A fresh stick for each case, so no knob offset carries over from the one before.
        auto* stick = MakeStick<UGUIJoyStick>();
        EXPECT_EQ(stick->mRadius, 100);
        auto e = Drag(c.drag);
        stick->OnBeginDrag(e);
        stick->OnDrag(e);
        // For (300, 400) the knob is clamped to (60, 80), and dividing by the radius gives (0.6,
        // 0, 0.8).
        const Vector3 dir = stick->GetDir();
        EXPECT_NEAR(dir.x, c.dir.x, 1e-5f);
        EXPECT_EQ(dir.y, 0);
        EXPECT_NEAR(dir.z, c.dir.z, 1e-5f);
        // The small margin allows for rounding when the offset is scaled back to the rim.
        EXPECT_LE(Knob(stick).Magnitude(), 100.001f);
        // One step is one Update, hence at most one report.
        Engine::Player::Step(1.0f / 30);
        // Reported every frame while held off the centre.
        EXPECT_EQ(reports.size(), c.dir == Vector3::Zero() ? 0u : 1u);
        stick->OnEndDrag(e);
        EXPECT_EQ(Knob(stick), Vector2(0, 0));
        reports.clear();
        // After release both conditions for silence hold: canMove is false and the knob is
        // centred.
        Engine::Player::Step(1.0f / 30);
        EXPECT_TRUE(reports.empty());
        Engine::DestroyImmediate(stick->GetGameObject());
    }
}

TEST_F(UGUIJoyStickTest, ScreenPixelsAreConvertedToCanvasUnits) {
    // Set before the stick is made, because the start step computes the conversion once.
    Engine::Screen::SetResolution(540, 960);  // half the reference: a pixel is two units
    auto* stick = MakeStick<UGUIJoyStick>();
    auto e = Drag({20, 10});
    stick->OnBeginDrag(e);
    stick->OnDrag(e);
    EXPECT_EQ(Knob(stick), Vector2(40, 20));
    // centerDelta equals the knob's offset here only because there was a single drag step from the
    // centre.
    EXPECT_EQ(stick->centerDelta, Vector2(40, 20));
}

TEST_F(UGUIJoyStickTest, ReHomeReportsZeroAndAThrowingHandlerIsLoggedEachFrame) {
    auto* stick = MakeStick<UGUIJoyStick>();
    auto e = Drag({0, 60});
    stick->OnBeginDrag(e);
    stick->OnDrag(e);
    // Swapped in after the drag, so the knob is already off the centre and both following frames
    // call it.
    stick->onJoyStick = [](Vector3) { throw std::runtime_error("steer failed"); };
    Engine::Player::Step(1.0f / 30);
    Engine::Player::Step(1.0f / 30);
    // Two messages for two frames show that a handler that throws is not detached.
    EXPECT_EQ(errors, (std::vector<std::string>{"steer failed", "steer failed"}));
    stick->onJoyStick = [this](Vector3 d) { reports.push_back(d); };
    stick->ReHomePos();
    // No frame runs in between, so this report comes from ReHomePos itself.
    EXPECT_EQ(reports, std::vector<Vector3>{Vector3::Zero()});
    EXPECT_FALSE(stick->canMove);
    EXPECT_EQ(Knob(stick), Vector2(0, 0));
}

TEST_F(UGUIJoyStickTest, TurningStickPointsItsNodeAndLightsItsCentre) {
    auto* stick = MakeStick<UGUIJoyStick_Ro>();
    // Attached after the start step, which is fine because only the drag handlers read rotate and
    // center.
    stick->rotate = Node("Arrow", {10, 10}, stick->GetTransform());
    Engine::GameObject* centreObject =
        Node("Centre", {10, 10}, stick->GetTransform())->GetGameObject();
    stick->center = centreObject->AddComponent<Engine::Image>();
    // Switched off first, so that the check after OnBeginDrag proves the drag turned it on.
    stick->center->SetEnabled(false);
    EXPECT_NEAR(stick->screenScale, 1920.0f / 1080, 1e-5f);
    auto up = Drag({0, 30});
    stick->OnBeginDrag(up);
    EXPECT_TRUE(stick->center->Enabled());
    stick->OnDrag(up);
    // 30 pixels become about 53.3 units, still inside the rim, so nothing is clamped.
    EXPECT_NEAR(Knob(stick).y, 30 * 1920.0f / 1080, 1e-3f);
    // Straight up: 90 - 90 + 50.
    EXPECT_NEAR(stick->rotate->LocalEulerAngles().z, 50, 1e-3f);
    stick->OnEndDrag(up);
    EXPECT_FALSE(stick->center->Enabled());
    EXPECT_EQ(Knob(stick), Vector2(0, 0));
    EXPECT_TRUE(reports.empty());  // its release reports nothing
    // Straight right: 0 - 90 + 50.
    auto right = Drag({60, 0});
    stick->OnBeginDrag(right);
    // 60 pixels become about 106.7 units and are clamped to 100, which leaves the angle unchanged.
    stick->OnDrag(right);
    // The angle may be stored as -40 or as 320; adding 360 and taking the remainder gives 320 for
    // both.
    EXPECT_NEAR(std::fmod(stick->rotate->LocalEulerAngles().z + 360, 360), 320, 1e-3f);
}

TEST_F(UGUIJoyStickTest, BaseStickReportsZeroOnRelease) {
    auto* stick = MakeStick<UGUIJoyStickBase>();
    auto e = Drag({40, 0});
    stick->OnBeginDrag(e);
    stick->OnDrag(e);
    EXPECT_EQ(Knob(stick), Vector2(40, 0));  // raw pixels
    stick->OnEndDrag(e);
    // No frame has run since the drag, so the single zero comes from the release.
    EXPECT_EQ(reports, std::vector<Vector3>{Vector3::Zero()});
    // This variant's release does not clear canMove, unlike the shared one.
    EXPECT_TRUE(stick->canMove);
}

TEST_F(UGUIJoyStickTest, MovingBaseFollowsTheFingerPastTheRimAndGoesHome) {
    auto* stick = MakeStick<UGUIJoyStick_BgMove>();
    const float scale = 1920.0f / 1080;
    // Divided by the scale so that the knob moves exactly 30 units, well inside the rim, and the
    // base must stay put.
    auto inside = Drag({30 / scale, 0}, {700, 960});
    stick->OnDrag(inside);
    EXPECT_EQ(stick->RectTransform()->AnchoredPosition(), Vector2(0, 0));
    // Adds about 355.6 units to the 30 already there, far past the radius of 100, so the base has
    // to follow.
    auto past = Drag({200, 0}, {1000, 960});
    stick->OnDrag(past);
    EXPECT_NEAR(Knob(stick).x, 100, 1e-3f);
    // (pointer - half the screen) x scale - dir x radius.
    EXPECT_NEAR(stick->RectTransform()->AnchoredPosition().x, (1000 - 540) * scale - 100, 1e-2f);
    Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(reports.size(), 1u);  // no canMove needed
    stick->OnEndDrag(past);
    // The base began at (0, 0) but returns to originalPos, its fixed home.
    EXPECT_EQ(stick->RectTransform()->AnchoredPosition(), Vector2(-725.5f, -285.5f));
    EXPECT_EQ(reports.back(), Vector3::Zero());
}

TEST_F(UGUIJoyStickTest, HiddenStickAppearsUnderTheFingerAndHidesOnRelease) {
    // Built by hand instead of with MakeStick: here the component sits on a screen-sized pad, and
    // the visible circle is a child that can be hidden without deactivating the component.
    Engine::RectTransform* base = Node("Pad", {1080, 1920}, canvas->GetTransform());
    auto* stick = base->GetGameObject()->AddComponent<UGUIJoyStick_hide>();
    Engine::RectTransform* rocker = Node("Rocker", {300, 300}, base);
    stick->bg = rocker;
    stick->content = Node("Knob", {100, 100}, rocker);
    stick->rocker = rocker->GetGameObject();
    stick->onJoyStick = [this](Vector3 d) { reports.push_back(d); };
    // The start step measures the radius from bg and hides the rocker.
    Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(stick->mRadius, 100);
    EXPECT_FALSE(rocker->GetGameObject()->ActiveSelf());
    auto down = Drag({0, 0}, {810, 1440});
    stick->OnPointerDown(down);
    EXPECT_TRUE(rocker->GetGameObject()->ActiveSelf());
    // (810, 1440) is three quarters across and up: half of 540 is 270 and half of 960 is 480.
    EXPECT_EQ(rocker->LocalPosition(), Vector3(270, 480, 0));
    auto e = Drag({-500, 0});
    stick->OnBeginDrag(e);
    stick->OnDrag(e);
    // The 500 unit drag is clamped to 100, which makes the direction exactly one long.
    EXPECT_EQ(stick->GetDir(), Vector3(-1, 0, 0));
    stick->OnEndDrag(e);
    EXPECT_FALSE(rocker->GetGameObject()->ActiveSelf());
    EXPECT_EQ(reports.back(), Vector3::Zero());
}

// The typed child lookups of windows for these widgets.
class WidgetLookupTest : public WindowFixture {};

TEST_F(WidgetLookupTest, WindowsFindJoysticksListsAndTextMeshesByName) {
    UIWindowBase* w = OpenAndLoad("UITestWindow");
    ASSERT_NE(w, nullptr);
    Engine::GameObject* list = w->GetGameObject("Go_List");
    // Two different components share one object, so the name alone cannot decide what a lookup
    // returns.
    auto* stick = list->AddComponent<UGUIJoyStick>();
    auto* grid = list->AddComponent<UGridListView>();
    EXPECT_EQ(w->GetJoyStick("Go_List"), stick);
    EXPECT_EQ(w->GetUGridListView("Go_List"), grid);
    EXPECT_EQ(w->GetTextMesh("Txt_Title"), w->GetText("Txt_Title"));
    // Pairs a lookup that must fail with its exact message, which names the window, the method and
    // the child.
    struct Miss {
        std::function<void()> lookup;
        const char* text;
    };
    // In the first case the child exists and carries a UGUIJoyStick, but that does not satisfy a
    // lookup for the turning stick.
    const Miss misses[] = {
        {[w] { w->GetJoyStick_ro("Go_List"); },
         "UITestWindow@0 GetJoyStick_ro ->Go_List<- is Null !"},
        {[w] { w->GetJoyStick("Txt_Title"); },
         "UITestWindow@0 GetJoyStick ->Txt_Title<- is Null !"},
        {[w] { w->GetUGridListView("Txt_Title"); },
         "UITestWindow@0 GetUGridListView ->Txt_Title<- is Null !"},
        {[w] { w->GetTextMesh("Go_List"); }, "UITestWindow@0 GetTextMesh ->Go_List<- is Null !"},
    };
    for (const Miss& m : misses) {
        try {
            m.lookup();
            // Reached only when the lookup returns normally, which would otherwise let the case
            // pass unnoticed.
            ADD_FAILURE() << m.text;
        } catch (const PellimorneFrameworkException& e) {
            EXPECT_STREQ(e.what(), m.text);
        }
    }
}

}  // namespace
}  // namespace Pellimorne::Framework::UI::Test
