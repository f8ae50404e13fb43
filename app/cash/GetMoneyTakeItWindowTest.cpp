// The reward-pocket window: what each flow's packet shows, the amount a paid packet shows by its
// type, the close rules (the back key before and after 2 s, the next step exactly once on the
// next relay update), the board's taps while it is open, and the shortcut to the withdrawal
// window.
#include "app/cash/GetMoneyTakeItWindow.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/cash/CashWindowTestSupport.h"
#include "app/cash/GetMoneyWatchAdsWindow.h"
#include "engine/Player.h"

namespace Pellimorne::App::Testing {
namespace {

using AppComponent::CashMgr;
using AppComponent::PocketMoneyType;
using Framework::UI::UIManager;
using Action = std::function<void()>;

// Fixture for the packet window. GoogleTest builds a new fixture object for each test, so nextRuns
// starts at 0 every time, while the loops inside a test have to reset or allow for it themselves.
class GetMoneyTakeItWindowTest : public CashWindowTest {
protected:
    // Tests start from one product priced 0.3, which costs 3000 coupons, and a balance of 1200.
    // The progress is therefore 1200/3000 unless a test changes the balance.
    void SetUp() override {
        CashWindowTest::SetUp();
        SetProducts({{7, "0.3元", "0.3", 0}});
        SetBalance(1200, "0.52");
        // As at a level start: the product the progress is measured against.
        CashMgr::Instance()->GetProductList();
    }
    // Packs the arguments in the order the window reads its open parameters. A std::any gives its
    // value back only under the exact type stored, so coupons must stay int32_t and closed must
    // stay bool. An empty next means the opener hands over no step.
    GetMoneyTakeItWindow* OpenPacket(int32_t coupons, bool closed, std::any next,
                                     PocketMoneyType type) {
        return Open<GetMoneyTakeItWindow>(
            {std::any(coupons), std::any(closed), std::move(next), std::any(type)});
    }
    // Returns Action rather than the bare lambda, so that std::any(Counter()) holds a
    // std::function<void()>, the window's own Action type. The lambda captures the fixture and
    // must not outlive the test.
    Action Counter() {
        return [this] { ++nextRuns; };
    }
    // The play-start answer of the level packet: how many packets were finished, and the next
    // packet's reward in server gold.
    static void SetLevelPacket(int32_t finished, const std::string& reward) {
        // A new root replaces the stored answer as a whole, so nothing set by an earlier case
        // carries over into the next.
        auto root = std::make_shared<R::GamePlayStartRoot>();
        root->status = 1000;
        root->data = std::make_shared<R::GamePlayTaskData>();
        root->data->finish_times = finished;
        root->data->user_task_info = std::make_shared<R::User_task_info>();
        root->data->user_task_info->reward = reward;
        NetData::Instance()->MsgReceive_GameStartLevelFourInOne = root;
    }
    // The amount is in server gold. The window shows a tenth of it: Paid(1230) is expected on
    // screen as 123.
    static std::shared_ptr<R::AdInspireCallbackRoot> Paid(int32_t gold) {
        auto root = std::make_shared<R::AdInspireCallbackRoot>();
        root->status = 1000;
        root->data = std::make_shared<R::AdInspireCallbackData>();
        root->data->gold_got = gold;
        return root;
    }
    // Counts the runs of the next step; a value above 1 after a single opening means a close ran
    // it twice.
    int nextRuns = 0;
};

// Opens one packet per flow and checks the side shown, the hint, the sound, the amount, the
// progress and the balance, then closes it by its button to see the board's taps return.
TEST_F(GetMoneyTakeItWindowTest, ThePacketShowsWhatItsFlowHandedOver) {
    struct Case {
        const char* name;
        bool closed;
        PocketMoneyType type;
        int32_t finished;  // level packets finished by the last play-start answer
        bool hint;
        const char* sound;
    };
    // The first two rows differ only in the finished count, and the luck pocket also has a count
    // of 0 but still expects the hint. So the hint is off only for a level packet with none
    // finished before it.
    const Case cases[] = {
        {"first level packet", true, PocketMoneyType::LevelPass, 0, false, "Sound_23"},
        {"later level packet", true, PocketMoneyType::LevelPass, 3, true, "Sound_23"},
        {"luck pocket", true, PocketMoneyType::LuckPocket, 0, true, "Sound_23"},
        {"watch-ad cash paid", false, PocketMoneyType::WatchTv, 0, true, "Sound_22"},
        {"savings box", false, PocketMoneyType::LuckyCrit, 0, true, "Sound_22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevelPacket(c.finished, "500");
        // The sounds pile up across openings. Clearing them first lets the comparison with a
        // one-element vector also catch a second, unwanted sound.
        CashWindowSupport::s_soundsPlayed.clear();
        auto* w = OpenPacket(50, c.closed, std::any(), c.type);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Active(w, "Go_RedPocket"), c.closed);
        EXPECT_EQ(Active(w, "Go_GetMoney"), !c.closed);
        EXPECT_EQ(w->GetGameObject("Go_dianjianniu")->ActiveSelf(), c.hint);
        EXPECT_EQ(CashWindowSupport::s_soundsPlayed, std::vector<std::string>{c.sound});
        EXPECT_EQ(TextOf(w, "Txt_GetMoney"), "50");
        // Progress is measured against the product from SetUp and not against the packet's
        // coupons: 1200 of 3000 fills 0.4 of the bar in every row.
        EXPECT_EQ(TextOf(w, "Txt_Process"), "1200/3000");
        EXPECT_FLOAT_EQ(w->GetImage("Img_Process")->FillAmount(), 0.4f);
        EXPECT_EQ(TextOf(w, "Txt_AccountMoney"), "当前余额≈0.52元");
        EXPECT_FALSE(board) << "the board takes no taps under the packet";
        // The close button appears 2 s after opening, so a tap before that would do nothing. The
        // 0.5 s after the tap leaves time for the panel to hide and the window to close.
        Run(2.1f);
        Click(w, "Btn_Close");
        Run(0.5f);
        EXPECT_FALSE(IsOpen<GetMoneyTakeItWindow>());
        EXPECT_TRUE(board);
    }
}

// The type of the packet decides which stored answer supplies the amount. The three payments and
// the play-start reward all differ, so reading the wrong answer shows up as a wrong number.
TEST_F(GetMoneyTakeItWindowTest, APaidPacketShowsWhatTheServerPaidForItsType) {
    auto* net = NetData::Instance();
    net->MsgReceive_MsgRecieve_WithDrawAD_AdReward = Paid(1230);
    net->MsgReceive_TaskLevel4in1AdReward = Paid(7890);
    net->MsgReceive_TaskLuckAdReward = Paid(3210);
    struct Case {
        const char* name;
        PocketMoneyType type;
        int32_t finished;
        const char* shown;
    };
    // The level packet has two sources: with none finished it shows the play-start reward, 4560 as
    // 456, and with two finished the verified one, 7890 as 789. The lucky crit row reads no answer
    // and keeps the 50 it was opened with.
    const Case cases[] = {
        {"watch-ad cash", PocketMoneyType::WatchTv, 2, "123"},
        {"first level packet: the play-start reward", PocketMoneyType::LevelPass, 0, "456"},
        {"later level packet: the verified reward", PocketMoneyType::LevelPass, 2, "789"},
        {"luck pocket", PocketMoneyType::LuckPocket, 2, "321"},
        {"lucky crit keeps its amount", PocketMoneyType::LuckyCrit, 2, "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevelPacket(c.finished, "4560");
        auto* w = OpenPacket(50, true, std::any(), c.type);
        ASSERT_NE(w, nullptr);
        w->OnWatchAdsSuccess();
        EXPECT_EQ(TextOf(w, "Txt_GetMoney"), c.shown);
        EXPECT_FALSE(Active(w, "Go_RedPocket"));
        EXPECT_TRUE(Active(w, "Go_GetMoney"));
        // Closed through the manager because the close button is still hidden this soon after
        // opening.
        UIManager::CloseUIWindow(w, false, nullptr, {});
        Run(0.1f);
    }
}

// Covers both sides of the 2 s mark: an early back key is left unhandled and has no later effect,
// and one after the mark closes the window and runs the next step.
TEST_F(GetMoneyTakeItWindowTest, TheBackKeyGoesBeneathUntilTheCloseButtonShowsThenClosesIt) {
    auto* w = OpenPacket(50, true, std::any(Counter()), PocketMoneyType::LevelPass);
    ASSERT_NE(w, nullptr);
    Run(1.9f);
    EXPECT_FALSE(Active(w, "Btn_Close"));
    EXPECT_FALSE(w->OnEscapeActive()) << "not handled: offered to the windows beneath";
    Back();
    // 1.9 s and 0.5 s together pass the 2 s mark, so the close button must appear although a back
    // key was pressed before it.
    Run(0.5f);
    EXPECT_TRUE(IsOpen<GetMoneyTakeItWindow>());
    EXPECT_EQ(nextRuns, 0);
    ASSERT_TRUE(Active(w, "Btn_Close"));
    Back();
    EXPECT_EQ(nextRuns, 1) << "the next level starts with the close";
    EXPECT_TRUE(IsOpen<GetMoneyTakeItWindow>()) << "the panel hides first";
    Run(0.3f);
    EXPECT_FALSE(IsOpen<GetMoneyTakeItWindow>());
    EXPECT_TRUE(board);
}

// Four ways out lead to the same close. Each is followed by two more attempts before the queued
// step has run, which is when a missing guard would queue it twice.
TEST_F(GetMoneyTakeItWindowTest, EveryWayOfClosingRunsTheNextStepOnceOnTheNextRelayUpdate) {
    struct Case {
        const char* name;
        std::function<void(GetMoneyTakeItWindow*)> close;
    };
    const Case cases[] = {
        {"close button", [](GetMoneyTakeItWindow* w) { Click(w, "Btn_Close"); }},
        {"back button", [](GetMoneyTakeItWindow* w) { Click(w, "Btn_Back"); }},
        {"back key", [](GetMoneyTakeItWindow* w) { EXPECT_TRUE(w->OnEscapeActive()); }},
        {"the cash manager's failure step",
         [](GetMoneyTakeItWindow*) {
             // The window has to have registered its close step with the cash manager by now;
             // calling an empty std::function would throw.
             ASSERT_TRUE(CashMgr::s_closeTakeItWindow);
             CashMgr::s_closeTakeItWindow();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter belongs to the fixture and would otherwise carry over from the previous row.
        nextRuns = 0;
        auto* w = OpenPacket(50, false, std::any(Counter()), PocketMoneyType::WatchTv);
        ASSERT_NE(w, nullptr);
        Run(2.1f);
        c.close(w);
        // Taps and presses while it closes are refused.
        Click(w, "Btn_Back");
        w->CloseSelfWinodw();
        EXPECT_EQ(nextRuns, 0) << "queued, not run inside the tap";
        // One short update is enough to run the queued step, well before the panel has finished
        // hiding.
        Engine::Player::Step(0.01f);
        EXPECT_EQ(nextRuns, 1);
        Run(0.5f);
        EXPECT_FALSE(IsOpen<GetMoneyTakeItWindow>());
        // Checked again after the window is gone, since the end of the close must not run the step
        // a second time.
        EXPECT_EQ(nextRuns, 1);
    }
    // A later opening without a next step runs nothing of the earlier one.
    auto* w = OpenPacket(50, false, std::any(), PocketMoneyType::WatchTv);
    // The pooled window keeps its members between openings, so a step left over from the last row
    // would raise the counter from 1 to 2 here.
    ASSERT_NE(w, nullptr);
    Run(2.1f);
    Click(w, "Btn_Close");
    Run(0.5f);
    EXPECT_EQ(nextRuns, 1);
}

// A tap on the packet shows the close button without the 2 s wait, so the player is not held while
// the video flow runs.
TEST_F(GetMoneyTakeItWindowTest, TappingTheClosedPacketShowsTheCloseButtonAtOnce) {
    SetLevelPacket(2, "500");
    auto* w = OpenPacket(50, true, std::any(Counter()), PocketMoneyType::LevelPass);
    ASSERT_NE(w, nullptr);
    Click(w, "Btn_Open");
    EXPECT_TRUE(Active(w, "Btn_Close"));
    EXPECT_FALSE(w->GetButton("Btn_Open")->Interactable()) << "locked for a second";
    EXPECT_TRUE(w->OnEscapeActive()) << "the player may leave while the video flow runs";
    Engine::Player::Step(0.01f);
    EXPECT_EQ(nextRuns, 1);
}

// Only level packets and lucky pockets are opened by a video. The checks end well before 2 s, so a
// visible close button could only come from the tap.
TEST_F(GetMoneyTakeItWindowTest, AClosedPacketOfAnotherTypeDoesNotReactToItsOpenButton) {
    auto* w = OpenPacket(50, true, std::any(), PocketMoneyType::WatchTv);
    ASSERT_NE(w, nullptr);
    Click(w, "Btn_Open");
    EXPECT_FALSE(Active(w, "Btn_Close"));
    Run(0.5f);
    EXPECT_TRUE(Active(w, "Go_RedPocket"));
}

// The window is pooled, so callbacks of a closed packet can arrive while the next one is on show.
// They must neither open it, change its amount nor show its close button.
TEST_F(GetMoneyTakeItWindowTest, ALatePaymentOrTimerOfAnEarlierOpeningLeavesTheNextPacketAlone) {
    SetLevelPacket(2, "500");
    NetData::Instance()->MsgReceive_TaskLevel4in1AdReward = Paid(7890);
    NetData::Instance()->MsgReceive_TaskLuckAdReward = Paid(3210);
    auto* w = OpenPacket(50, true, std::any(), PocketMoneyType::LevelPass);
    ASSERT_NE(w, nullptr);
    // Taken while the first packet is open, which binds it to that opening.
    GetMoneyTakeItWindow::Action firstPaid = w->PaidStep();
    Click(w, "Btn_Open");  // the video flow runs; the player closes at once
    Click(w, "Btn_Close");
    Run(0.4f);
    ASSERT_FALSE(IsOpen<GetMoneyTakeItWindow>());
    // A lucky pocket comes up in the same pooled window, its close button still hidden.
    auto* again = OpenPacket(80, true, std::any(), PocketMoneyType::LuckPocket);
    // The test depends on getting the same object back: a reference to the window is then still
    // valid, and only the opening count can tell the two packets apart.
    ASSERT_EQ(again, w);
    Run(1.4f);  // past the first opening's 2-second timer
    EXPECT_FALSE(Active(again, "Btn_Close"));
    EXPECT_FALSE(again->OnEscapeActive());
    firstPaid();  // the first packet's payment arrives late
    EXPECT_TRUE(Active(again, "Go_RedPocket")) << "the new packet stays closed";
    EXPECT_EQ(TextOf(again, "Txt_GetMoney"), "80");
    // Its own payment still opens it.
    again->PaidStep()();
    // The step made for the current opening works, and 321 is the lucky pocket's payment of 3210,
    // not the level packet's 7890.
    EXPECT_TRUE(Active(again, "Go_GetMoney"));
    EXPECT_EQ(TextOf(again, "Txt_GetMoney"), "321");
}

// Opens the packet over a withdrawal window and takes the shortcut: the packet closes, its next
// step runs, and the window beneath is reused.
TEST_F(GetMoneyTakeItWindowTest, TheWithdrawShortcutRedrawsAnOpenWithdrawalWindowInsteadOfASecond) {
    auto* withdraw = Open<GetMoneyWatchAdsWindow>();
    ASSERT_NE(withdraw, nullptr);
    EXPECT_EQ(TextOf(withdraw, "Txt_GoldNum"), "1200");
    auto* w = OpenPacket(50, false, std::any(Counter()), PocketMoneyType::WatchTv);
    ASSERT_NE(w, nullptr);
    Run(2.1f);
    // Changed after both windows were drawn, so 1250 can appear in the withdrawal window only if
    // it is redrawn.
    SetBalance(1250, "0.53");
    Click(w, "Btn_OpenWindows");
    Run(0.5f);
    EXPECT_FALSE(IsOpen<GetMoneyTakeItWindow>());
    EXPECT_EQ(nextRuns, 1);
    // Counts the open instances by window name; opening a second one would make this 2.
    EXPECT_EQ(UIManager::s_UIs()["GetMoneyWatchAdsWindow"].size(), 1u);
    EXPECT_EQ(TextOf(withdraw, "Txt_GoldNum"), "1250") << "redrawn by the refresh";
    EXPECT_FALSE(board) << "the withdrawal window still holds the board";
}

}  // namespace
}  // namespace Pellimorne::App::Testing
