// The lucky-crit window: which pockets can be claimed at which progress, the meter's marks and
// catch-up overlay, the opening of a paid pocket (run twice), and the board's gate after close.
#include "app/cash/GetMoneyLuckyCritWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/cash/RewardWindowsTestSupport.h"
#include "app/shell/DataRecordComponent.h"
#include "engine/Math.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/views/Animator.h"
#include "engine/views/SkeletonFigure.h"

namespace Pellimorne::App::Testing {
namespace {

namespace R = AppComponent::NetRecords;
using Framework::UI::UIManager;

// The tolerance has to grow with the operands: 1000 and 1000.0005 count as equal although they lie
// 0.0005 apart, while 0.6 and 0.6001, only 0.0001 apart, do not. Near zero a small absolute margin
// takes over, which lets 1e-7 pass and stops 1e-5.
TEST(MathfApproximately, ToleratesRoundingButNotARealDifference) {
    struct Case {
        float a, b;
        bool equal;
    };
    const Case cases[] = {
        {0.2499f, 0.25f, false},
        {25 * 0.01f, 0.25f, true},
        // The server's 60 arrives as 0.59999996 in float.
        {float(60) * 0.01f, 0.6f, true},
        {0.6f, 0.6001f, false},
        {0.0f, 1e-7f, true},
        {0.0f, 1e-5f, false},
        {1000.0f, 1000.0005f, true},
        {-0.25f, 0.25f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
        EXPECT_EQ(Engine::Mathf::Approximately(c.b, c.a), c.equal) << "symmetric";
    }
}

// A test sets the server's answer with Crit before it opens the window or refreshes it. Claims end
// in the fixture's list instead of being paid, so the test itself decides when a payment succeeds.
class LuckyCritTest : public RewardWindowTest {
protected:
    // The success step is kept so that a test can run it late, twice, or after the window has
    // closed.
    struct Claim {
        int32_t index, money;
        std::function<void()> onSuccess;
    };

    void SetUp() override {
        RewardWindowTest::SetUp();
        WatchClaims();
    }
    // Empties the watchers and records the cash manager's lucky-crit claims.
    void WatchClaims() {
        // The reset comes before the recorder is installed, because it would otherwise remove the
        // recorder again.
        Overrides::Reset();
        claims.clear();
        Framework::UI::FloatMessage::LastMsg.clear();
        Overrides::OnClickGetMoney_LuckyCrit = [this](int32_t i, int32_t m,
                                                      std::function<void()> s) {
            claims.push_back({i, m, std::move(s)});
        };
    }
    // The lucky-crit answer: degree in percent, and which pockets were claimed already.
    static void Crit(int32_t degree, std::vector<int32_t> finished = {0, 0, 0}) {
        // A whole new answer replaces the former one, so no pocket or degree of an earlier case
        // survives.
        auto root = std::make_shared<R::TaskLucky_critRoot>();
        root->data = std::make_shared<R::TaskLucky_critData>();
        root->data->degree = degree;
        root->data->task_list.emplace();
        const char* rewards[] = {"3000", "6000", "12000"};
        // The length of the list decides how many pockets the answer holds: {0, 0} leaves out the
        // third. Three is the upper limit, as there are three rewards.
        for (size_t i = 0; i < finished.size(); ++i) {
            R::Task_listItem item;
            item.key = "crit" + std::to_string(i);
            item.reward = rewards[i];
            item.finish_times = finished[i];
            root->data->task_list->push_back(item);
        }
        NetData::Instance()->MsgReceive_TaskLucky_crit = root;
    }
    static bool YellowOn(GetMoneyLuckyCritWindow* w, const char* mark) {
        // A mark without an image counts as not yellow.
        Engine::Image* i = w->GetImage(std::string("Img_") + mark + "Yellow");
        return i != nullptr && i->Enabled();
    }
    static bool Pulses(GetMoneyLuckyCritWindow* w, const char* button) {
        auto* a = w->GetGameObject(button)->GetComponent<Engine::Animator>();
        return a != nullptr && a->Enabled();
    }
    // Waits for the close button, then presses it (or the back key).
    static void CloseNow(GetMoneyLuckyCritWindow* w, bool backKey = false) {
        // 2.1 s outlasts the delay before the close button shows. The 0.75 s at the end covers the
        // closing animation.
        Play(2.1f);
        if (backKey)
            Engine::Input::PressKey(Engine::KeyCode::Escape);
        else
            ASSERT_TRUE(Press(w, "Btn_Close"));
        Play(0.75f);
    }

    std::vector<Claim> claims;
};

TEST_F(LuckyCritTest, APocketCanBeClaimedFromItsThresholdOnAndNotBelow) {
    struct Case {
        int32_t degree;
        int32_t index;
        const char* refusal;  // nullptr: the claim goes to the cash manager
        float processAfter;
    };
    // The first six cases stand on both sides of each threshold: 24 and 25, 59 and 60, 99 and 100.
    // The last claims the 25 % pocket with a full meter, where the progress must stay 1.0 and not
    // fall back to 0.25.
    const Case cases[] = {
        {24, 0, "暴击进度达到<color=#45BC00>25%</color>即可领取，快去暴击吧", 0.24f},
        {25, 0, nullptr, 0.25f},
        {59, 1, "暴击进度达到<color=#45BC00>60%</color>即可领取，快去暴击吧", 0.59f},
        // 60 % arrives as 0.59999996: within rounding of the threshold, so exactly 0.6.
        {60, 1, nullptr, 0.6f},
        {99, 2, "暴击进度达到<color=#45BC00>100%</color>即可领取，快去暴击吧", 0.99f},
        {100, 2, nullptr, 1.0f},
        {100, 0, nullptr, 1.0f},
    };
    const char* buttons[] = {"Btn_10", "Btn_30", "Btn_60"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.degree) + " " + buttons[c.index]);
        Crit(c.degree);
        // Without this the claim and the toast of the case before would remain, and the check for
        // exactly one claim would fail at the second accepted case.
        WatchClaims();
        auto* w = Open<GetMoneyLuckyCritWindow>();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(Press(w, buttons[c.index]));
        if (c.refusal != nullptr) {
            EXPECT_EQ(Toast(), c.refusal);
            EXPECT_EQ(RewardWindowServices::ErrorSounds(), 1);
            EXPECT_TRUE(claims.empty());
            // A refused claim leaves the progress as computed, so rounding is allowed here. The
            // accepted branch compares exactly, which a progress still at 0.59999996 would fail.
            EXPECT_FLOAT_EQ(w->Process(), c.processAfter);
        } else {
            ASSERT_EQ(claims.size(), 1u);
            const int32_t money[] = {300, 600, 1200};  // gold rewards / 10
            EXPECT_EQ(claims[0].index, c.index);
            EXPECT_EQ(claims[0].money, money[c.index]);
            EXPECT_EQ(w->CurrentPocketIndex, c.index);
            EXPECT_EQ(w->Process(), c.processAfter) << "set to exactly the threshold";
            EXPECT_EQ(RewardWindowServices::ErrorSounds(), 0);
        }
        // Closing through the manager skips the wait for the close button. The 0.3 s let the close
        // finish before the next case opens the window.
        UIManager::CloseUIWindow(w, false, nullptr, {});
        Play(0.3f);
    }
}

TEST_F(LuckyCritTest, AClaimedPocketOrOneWithoutAWholeAmountSendsNothing) {
    // The progress is full in both halves of this test, so a refusal cannot come from the
    // threshold.
    Crit(100, {0, 1, 0});
    auto* w = Open<GetMoneyLuckyCritWindow>();
    ASSERT_TRUE(Press(w, "Btn_30"));
    EXPECT_EQ(Toast(), "此红包已领取");
    EXPECT_TRUE(claims.empty());
    EXPECT_TRUE(Shows(w, "Go_Opened30"));
    EXPECT_EQ(TextOf(w, "Txt_30Type"), "红包券");
    // No third pocket in the answer: no amount, so no claim (and no crash).
    UIManager::CloseUIWindow(w, false, nullptr, {});
    Play(0.3f);
    Crit(100, {0, 0});
    w = Open<GetMoneyLuckyCritWindow>();
    ASSERT_TRUE(Press(w, "Btn_60"));
    EXPECT_TRUE(claims.empty());
    EXPECT_EQ(Toast(), "数据请求失败，请重试");
}

TEST_F(LuckyCritTest, TheMarksTurnYellowAtTheirThresholdsAfterAWhiteFlash) {
    struct Case {
        int32_t degree;
        bool y25, y60, y100;
        const char* text;
    };
    const Case cases[] = {
        {0, false, false, false, "0%"},  {24, false, false, false, "24%"},
        {25, true, false, false, "25%"}, {60, true, true, false, "60%"},
        {99, true, true, false, "99%"},  {100, true, true, true, "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degree);
        Crit(c.degree);
        auto* w = Open<GetMoneyLuckyCritWindow>();
        ASSERT_NE(w, nullptr);
        // The text is checked before any time passes: it shows the new percentage at once, while
        // the marks wait for their flash.
        EXPECT_EQ(TextOf(w, "Txt_dangqianjindu"), c.text);
        // The flash lasts 0.6 s, so at 0.7 s the white image is gone and the yellow one has its
        // final state.
        Play(0.7f);  // past the flash
        EXPECT_EQ(YellowOn(w, "25"), c.y25);
        EXPECT_EQ(YellowOn(w, "60"), c.y60);
        EXPECT_EQ(YellowOn(w, "100"), c.y100);
        EXPECT_FALSE(Shows(w, "Go_25White"));
        // The video button and the done text take turns: at 99 % only the button shows, at 100 %
        // only the text.
        EXPECT_EQ(Shows(w, "Btn_adbaoji"), c.degree < 100);
        EXPECT_EQ(Shows(w, "Txt_Done"), c.degree >= 100);
        UIManager::CloseUIWindow(w, false, nullptr, {});
        Play(0.3f);
    }
}

TEST_F(LuckyCritTest, AMarkTheMeterCrossesFlashesWhiteForSixTenthsOfASecond) {
    Crit(10);
    auto* w = Open<GetMoneyLuckyCritWindow>();
    // At 10 % the first glow is still dark. The flash depends on that, as it belongs to the moment
    // the glow lights up.
    EXPECT_FALSE(Shows(w, "Go_10Glow"));
    EXPECT_FALSE(Pulses(w, "Btn_10"));
    // A video raised the crit to 30 %: the meter runs up and crosses the first mark.
    Crit(30);
    // The meter's position is passed by hand as a fraction, so it goes past 0.25 in a single call.
    w->FreshBtn(0.3f);
    EXPECT_TRUE(Shows(w, "Go_25White"));
    EXPECT_TRUE(Shows(w, "Go_10Glow"));
    Play(0.75f);
    EXPECT_FALSE(Shows(w, "Go_25White"));
    EXPECT_TRUE(YellowOn(w, "25"));
    // A lit glow stays lit: later steps of the meter flash no more.
    w->FreshBtn(0.31f);
    EXPECT_FALSE(Shows(w, "Go_25White"));
}

TEST_F(LuckyCritTest, AtSixtyPercentThe30PocketPulsesAndItsGlowLightsOneRefreshLater) {
    Crit(60);
    auto* w = Open<GetMoneyLuckyCritWindow>();
    // The opening alone starts the pulse but leaves the glow dark.
    EXPECT_TRUE(Pulses(w, "Btn_30"));
    EXPECT_FALSE(Shows(w, "Go_30Glow"));
    // Passing the slider's own value back moves nothing, so it is the second refresh that lights
    // the glow and not a change of the meter.
    w->FreshBtn(w->GetSlider("Slider_jindu")->Value());
    EXPECT_TRUE(Shows(w, "Go_30Glow"));
}

TEST_F(LuckyCritTest, TheCatchUpOverlayShowsWhileTheMeterTrailsTheProgressFromTwentyPercent) {
    Crit(80);
    auto* w = Open<GetMoneyLuckyCritWindow>();
    struct Case {
        float meter;
        bool shown;
    };
    // The progress is 0.8. The lower edge includes 0.2 itself. At the upper edge the overlay still
    // shows 0.003 behind the progress (0.797) and is gone 0.001 behind it (0.799), so the cut lies
    // between the two.
    const Case cases[] = {{0.1f, false},  {0.199f, false}, {0.2f, true},
                          {0.797f, true}, {0.799f, false}, {0.8f, false}};
    for (const Case& c : cases) {
        w->FreshBtn(c.meter);
        EXPECT_EQ(Shows(w, "Go_ProcessWhit"), c.shown) << c.meter;
    }
}

TEST_F(LuckyCritTest, APaidPocketOpensEachTimeItsStepRunsAndBindsNoSecondTap) {
    Crit(25);
    auto* w = Open<GetMoneyLuckyCritWindow>();
    ASSERT_TRUE(Press(w, "Btn_10"));
    ASSERT_EQ(claims.size(), 1u);
    // The cash manager runs the step once paid, and the reward-pocket window again at its close.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // Running the stored step stands for a successful payment.
        claims[0].onSuccess();
        auto* figure = w->GetGameObject("Go_10Pocket")->GetComponent<Engine::SkeletonFigure>();
        EXPECT_TRUE(Shows(w, "Go_10Pocket"));
        EXPECT_EQ(figure->CurrentAnimation(0), "baoji");
        // The still image has to give way while the figure plays, or the pocket would be drawn
        // twice.
        EXPECT_FALSE(w->GetImage("Img_10Pocket")->Enabled());
        Play(0.25f);  // the reset has run: the window still holds the board
        EXPECT_FALSE(BoardTakesTaps());
        // One second after the step the figure is gone and the opened pocket has taken its place.
        // The second run must go through the same states again.
        Play(0.75f);
        EXPECT_FALSE(Shows(w, "Go_10Pocket"));
        EXPECT_TRUE(Shows(w, "Go_Opened10"));
    }
    // The resets bound no second handler: one tap, one answer.
    const int32_t sounds = RewardWindowServices::ErrorSounds();
    ASSERT_TRUE(Press(w, "Btn_30"));
    EXPECT_EQ(RewardWindowServices::ErrorSounds(), sounds + 1);
    EXPECT_EQ(claims.size(), 1u);
}

TEST_F(LuckyCritTest, AStepRunAfterTheWindowClosedLeavesTheBoardTakingTaps) {
    Crit(25);
    auto* w = Open<GetMoneyLuckyCritWindow>();
    ASSERT_TRUE(Press(w, "Btn_10"));
    ASSERT_EQ(claims.size(), 1u);
    CloseNow(w);
    EXPECT_FALSE(IsOpen<GetMoneyLuckyCritWindow>());
    // The board takes taps before the late step runs, so a change found afterwards can only come
    // from that step.
    EXPECT_TRUE(BoardTakesTaps());
    // The reward-pocket window closes later and runs the step on the held window.
    claims[0].onSuccess();
    // 1.5 s is well past the moment the reset runs, which the test above finds done after 0.25 s.
    Play(1.5f);
    EXPECT_TRUE(BoardTakesTaps()) << "the held window's reset must not take the board's taps";
}

TEST_F(LuckyCritTest, TheBackKeyClosesTheHelpFirstAndNothingBeforeTheCloseButtonShows) {
    Crit(10);
    auto* w = Open<GetMoneyLuckyCritWindow>();
    EXPECT_FALSE(BoardTakesTaps());
    // Without this wait the manager would ignore the key, and the check below would pass without
    // testing the window's own refusal.
    Play(0.5f);  // the window manager takes the back key again 0.3 s after an opening
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    Play(0.75f);
    EXPECT_TRUE(IsOpen<GetMoneyLuckyCritWindow>()) << "the close button is not there yet";
    // This makes 2.75 s since the opening, so the close button is there and the next presses of
    // the back key can take effect.
    Play(1.5f);
    ASSERT_TRUE(Press(w, "Btn_wenhao"));
    EXPECT_TRUE(Shows(w, "Go_Desc"));
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    Play(0.75f);
    EXPECT_FALSE(Shows(w, "Go_Desc"));
    EXPECT_TRUE(IsOpen<GetMoneyLuckyCritWindow>());
    // The first press was used up by the help, so closing the window takes a second one.
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    Play(0.75f);
    EXPECT_FALSE(IsOpen<GetMoneyLuckyCritWindow>());
    EXPECT_TRUE(BoardTakesTaps());
}

TEST_F(LuckyCritTest, EveryOpeningRecordsThatTheWindowWasShown) {
    Crit(0);
    auto* record = AppComponent::AppBoot::DataRecord();
    ASSERT_NE(record, nullptr);
    // The flag is cleared first, so a true value afterwards must come from this opening. A degree
    // of 0 shows that no progress is needed for it.
    record->SetBool("AutoWindows_Crit", false);
    ASSERT_NE(Open<GetMoneyLuckyCritWindow>(), nullptr);
    EXPECT_TRUE(record->GetBool("AutoWindows_Crit", false));
}

}  // namespace
}  // namespace Pellimorne::App::Testing
