/*
 * Feeds pointer and key events into Input, advances frames with Player::Step, and checks the
 * finger events and per-frame flags that come out. The fixture subscribes to the static finger
 * delegates and turns each event into a short text in one log, so a single comparison covers kind,
 * order and position. An event takes effect in the Step after it is sent, which is why a gesture
 * ends with one more Step after the release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/input/Input.h"
#include "engine/input/TouchInput.h"

using namespace Engine;

namespace {

class TouchInputTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    void SetUp() override {
        Debug::SetConsoleOutput(false);
        TouchInput::OnFingerDown() +=
            [this](Finger* f) { log.push_back("down " + Pos(f->ScreenPosition())); };
        TouchInput::OnFingerTap() +=
            [this](Finger* f) { log.push_back("tap " + Pos(f->ScreenPosition())); };
        TouchInput::OnFingerSwipe() +=
            [this](Finger* f) { log.push_back("swipe " + Pos(f->SwipeScreenDelta())); };
    }
    static std::string Pos(Vector2 p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    // Down, a move, and up `frames` frames later.
    static void Gesture(Vector2 from, Vector2 to, int frames) {
        Input::PointerDown(from);
        Player::Step(0.05f);
        Input::PointerMove(to);
        for (int i = 1; i < frames; ++i) Player::Step(0.05f);
        Input::PointerUp(to);
        Player::Step(0.05f);
    }
};

TEST_F(TouchInputTest, ShortPressesAreTapsOrSwipesAndLongOnesNeither) {
    GameObject::Create("[TouchInput]")->AddComponent<TouchInput>();
    Gesture({100, 200}, {110, 205}, 2);
    // 200 pixels of travel passes the default swipe threshold of 50; the gesture above moves only
    // about 11, so it stays a tap.
    Gesture({100, 200}, {300, 200}, 2);
    Gesture({500, 500}, {500, 500}, 8);  // 0.4 s: too long for a tap
    EXPECT_EQ(log, (std::vector<std::string>{"down 100,200", "tap 110,205", "down 100,200",
                                             "swipe 200,0", "down 500,500"}));
}

TEST_F(TouchInputTest, NothingIsReportedWithoutTheComponentInTheScene) {
    Gesture({100, 200}, {100, 200}, 1);
    EXPECT_TRUE(log.empty());
    GameObject* g = GameObject::Create("[TouchInput]");
    auto* touch = g->AddComponent<TouchInput>();
    // With the threshold raised to 500, the same 200 pixel move counts as a tap.
    touch->SetSwipeThreshold(500);
    Gesture({100, 200}, {300, 200}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"down 100,200", "tap 300,200"}));
}

TEST(InputTest, PerFrameFlagsHoldForTheFrameThatHandledTheEvent) {
    Input::PressKey(KeyCode::Escape);
    Input::PointerDown({10, 20});
    // The press is only queued until a Step handles it.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Player::Step(0.05f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // PressKey is a press and a release together, so both flags show in one frame and the key is
    // not held after it.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), (Vector2{10, 20}));
    Player::Step(0.05f);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::PointerUp({10, 20});
    Input::PointerUp({10, 20});  // a second release without a press is ignored
    Player::Step(0.05f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

}  // namespace
