// The count-down before the idle ad: real seconds whatever the game's speed, the action once at
// the end, and no action when the player cancels or the window is gone.
#include "app/cash/RewardCountDownWindow.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "app/cash/AdTestSupport.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App::Testing {
namespace {

using Framework::UI::UIManager;

class RewardCountDownWindowTest : public AdTest {
protected:
    RewardCountDownWindow* Open(int* runs) {
        std::function<void()> action = [runs] { ++*runs; };
        UIManager::OpenUIWindow<RewardCountDownWindow>(nullptr, {std::any(action)});
        EXPECT_TRUE(StepUntil([] { return Window() != nullptr; }, 60, 0.01f));
        return Window();
    }
    static RewardCountDownWindow* Window() { return UIManager::GetUI<RewardCountDownWindow>(); }
    static std::string Shown() {
        RewardCountDownWindow* w = Window();
        Engine::Text* t = w ? w->GetText("Txt_countDownSecond") : nullptr;
        return t ? t->GetText() : std::string("<closed>");
    }
    // Real seconds in frames of 0.1 s.
    static void Real(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) Engine::Player::Step(0.1f);
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1);
        AdTest::TearDown();
    }
};

TEST_F(RewardCountDownWindowTest, UntouchedItCountsRealSecondsDownAndRunsItsActionOnce) {
    Engine::Time::SetTimeScale(0);  // the game paused: the count-down goes on
    int runs = 0;
    ASSERT_NE(Open(&runs), nullptr);
    // Each change of the text, with the real time it came at.
    std::vector<std::string> shown{Shown()};
    std::vector<double> at{Engine::Time::UnscaledTime()};
    for (int frame = 0; frame < 150; ++frame) {
        Engine::Player::Step(1.0f / 30);
        if (Shown() == shown.back()) continue;
        shown.push_back(Shown());
        at.push_back(Engine::Time::UnscaledTime());
    }
    // "0" is set in the last tick, which also closes the window.
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "<closed>"}));
    for (size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], 1.0 - 1e-3);
        EXPECT_LE(at[i] - at[i - 1], 1.0 + 2.0 / 30);
    }
    EXPECT_EQ(runs, 1);
}

TEST_F(RewardCountDownWindowTest, ATapOnTheBackgroundOrTheBackKeyClosesItWithoutTheAction) {
    struct Case {
        const char* name;
        std::function<void()> cancel;
    };
    const Case cases[] = {
        {"background tapped",
         [] {
             Engine::Input::Tap({540, 1700});
         }},
        {"back key", [] { Engine::Input::PressKey(Engine::KeyCode::Escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        ASSERT_NE(Open(&runs), nullptr);
        Real(1.5f);
        EXPECT_EQ(Shown(), "2");
        c.cancel();
        Real(0.5f);
        EXPECT_EQ(Window(), nullptr);
        Real(4);
        EXPECT_EQ(runs, 0) << "the cancelled count-down's ticks find nothing";
    }
}

TEST_F(RewardCountDownWindowTest, AReopenedWindowRunsOnlyItsNewAction) {
    int first = 0, second = 0;
    ASSERT_NE(Open(&first), nullptr);
    Real(2.5f);
    UIManager::CloseUIWindow<RewardCountDownWindow>(false);
    Real(0.2f);
    ASSERT_NE(Open(&second), nullptr);
    EXPECT_EQ(Shown(), "3") << "a fresh count-down";
    Real(1.0f);
    EXPECT_EQ(first, 0) << "the old count-down's last tick went with its window";
    Real(2.5f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace Pellimorne::App::Testing
