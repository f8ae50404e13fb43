#include <gtest/gtest.h>

#include "debugger/DebuggerTestSupport.h"
#include "engine/input/Input.h"
#include "engine/input/TouchInput.h"

namespace Pellimorne::Debugger {
namespace {

class DebuggerInputTest : public Testing::DebuggerFixture {
protected:
    void SetUp() override {
        DebuggerFixture::SetUp();
        Engine::GameObject::Create("Touch")->AddComponent<Engine::TouchInput>();
        m_onDown = [this](Engine::Finger*) { ++fingersDown; };
        m_onUp = [this](Engine::Finger*) { ++fingersUp; };
        Engine::TouchInput::OnFingerDown() += m_onDown;
        Engine::TouchInput::OnFingerUp() += m_onUp;
    }
    void TearDown() override {
        Engine::TouchInput::OnFingerDown() -= m_onDown;
        Engine::TouchInput::OnFingerUp() -= m_onUp;
        DebuggerFixture::TearDown();
    }
    // A tap at a point of the screen given from its top left, as the GUI sees it.
    void TapAt(float x, float y) {
        Engine::Input::Tap({x, 1920 - y});
        Step();
    }
    int fingersDown = 0, fingersUp = 0;

private:
    Engine::Delegate<void(Engine::Finger*)> m_onDown, m_onUp;
};

TEST_F(DebuggerInputTest, PressesOnTheDebuggersWindowsDoNotReachTheGame) {
    Debugger* d = Make();
    // The icon covers (10, 120, 50, 50) GUI units: pixels 16.9 .. 101 by 202.5 .. 286.9.
    TapAt(50, 240);
    EXPECT_EQ(fingersDown, 0) << "a tap on the icon is the debugger's";
    EXPECT_TRUE(Engine::Input::GetMouseButtonUp(0)) << "the pointer itself still follows it";
    TapAt(540, 1500);
    EXPECT_EQ(fingersDown, 1) << "a tap beside it reaches the game";

    // A press that starts on the debugger stays the debugger's where it is released.
    Engine::Input::PointerDown({50, 1920 - 240});
    Step();
    Engine::Input::PointerMove({540, 1920 - 1500});
    Engine::Input::PointerUp({540, 1920 - 1500});
    Step();
    EXPECT_EQ(fingersDown, 1);
    EXPECT_EQ(fingersUp, 1);

    // The full window covers the screen's width from 200 GUI units down.
    d->SetShowFullWindow(true);
    Step();
    TapAt(900, 500);
    EXPECT_EQ(fingersDown, 1);
    TapAt(50, 240);
    EXPECT_EQ(fingersDown, 2) << "where the icon was is the game's again";

    // Gone, it takes nothing.
    d->SetShowFullWindow(false);
    Step();
    Engine::Destroy(d->GetGameObject());
    Step();
    TapAt(50, 240);
    EXPECT_EQ(fingersDown, 3);
}

}  // namespace
}  // namespace Pellimorne::Debugger
