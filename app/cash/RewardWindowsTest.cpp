// The savings box, the friend dividend and the invite-code form: what they show from the
// response store, what they hand to the cash manager, and the board's gate around them.
#include <gtest/gtest.h>

#include <string>

#include "app/cash/GetMoneyShareWindow.h"
#include "app/cash/GetMoneyStorageWindow.h"
#include "app/cash/InputInviteCodeWindow.h"
#include "app/cash/RewardWindowsTestSupport.h"
#include "app/net/HTTPMsgReceive_SavingBoxEventArgs.h"
#include "app/shell/EventComponent.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace Pellimorne::App::Testing {
namespace {

namespace R = AppComponent::NetRecords;
using Framework::UI::UIManager;

// The tests open real windows through the UI manager, read their texts and press their buttons as
// a player could. Override slots stand in for the cash manager, so a press is recorded and not
// carried out, and the inherited gate list records each change to the board's input. For a window
// to show an answer, it must be stored before the opening or be followed by its event. Play moves
// time on, which lets the tests check locks, late buttons and closing.
class SavingsAndFriendsTest : public RewardWindowTest {
protected:
    // The savings-box answer, in server gold (ten to a coupon).
    static void SavingBox(int32_t canReceive, int32_t saved) {
        // A fresh record replaces the stored one whole, so no field is left over from an earlier
        // case.
        auto root = std::make_shared<R::SavingBoxRoot>();
        root->data = std::make_shared<R::SavingBoxData>();
        root->data->today_can_receive_coin = canReceive;
        root->data->today_saving_coin = saved;
        NetData::Instance()->MsgReceive_SavingBox = root;
    }
};

TEST_F(SavingsAndFriendsTest, TheSavingsBoxReleasesOnlyWhatCanBeReceived) {
    struct Case {
        int32_t canReceive, saved;
        const char* shownCan;
        const char* shownSaved;
        bool takesTaps;
    };
    // Gold divided by ten gives the texts: 500 receivable and 1200 saved read 50 and 120. With 0
    // receivable the 800 saved still reads 80, but the button takes no taps.
    const Case cases[] = {
        {0, 800, "0", "80", false},
        {500, 1200, "50", "120", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownCan);
        // Emptied on each pass because the slot set below refers to this pass's own list; TearDown
        // empties the last one.
        Overrides::Reset();
        std::vector<int32_t> released;
        Overrides::OnClickGetStorageGold = [&](int32_t n) { released.push_back(n); };
        SavingBox(c.canReceive, c.saved);
        auto* w = Open<GetMoneyStorageWindow>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(TextOf(w, "Txt_CanGetGold"), c.shownCan);
        EXPECT_EQ(TextOf(w, "Txt_Gold"), c.shownSaved);
        EXPECT_EQ(Press(w, "Btn_AdsGet"), c.takesTaps);
        // The window hands over coupons, not gold: 500 / 10 = 50. A refused press must leave the
        // list empty.
        EXPECT_EQ(released, c.takesTaps ? std::vector<int32_t>{50} : std::vector<int32_t>{});
        UIManager::CloseUIWindow(w, false, nullptr, {});
        Play(0.3f);
    }
}

TEST_F(SavingsAndFriendsTest, TheSavingsBoxRedrawsOnANewAnswerAndGivesTheBoardBackAtClose) {
    SavingBox(0, 0);
    auto* w = Open<GetMoneyStorageWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(BoardTakesTaps());
    SavingBox(300, 300);
    // The window opened on zeros and storing the new answer does not redraw it; the event does.
    // The checks follow with no Play between, so the redraw must be done when FireNow returns.
    AppComponent::AppBoot::Event()->FireNow(
        nullptr, HTTPMsgReceive_SavingBoxEventArgs::Create(true, HTTPMsgStateType::None));
    EXPECT_EQ(TextOf(w, "Txt_CanGetGold"), "30");
    EXPECT_TRUE(w->GetButton("Btn_AdsGet")->Interactable());
    EXPECT_FALSE(Press(w, "Btn_Close")) << "the close button comes after 2 s";
    // Goes just past the 2 s after which the close button can be pressed.
    Play(2.1f);
    ASSERT_TRUE(Press(w, "Btn_Close"));
    EXPECT_FALSE(Press(w, "Btn_Close")) << "one close";
    Play(0.5f);
    EXPECT_FALSE(IsOpen<GetMoneyStorageWindow>());
    EXPECT_TRUE(BoardTakesTaps());
    // The last entry is true and it is the only one, so the board was not released and locked
    // again on the way.
    EXPECT_EQ(std::count(gate.begin(), gate.end(), true), 1);
}

TEST_F(SavingsAndFriendsTest, TheFriendDividendShowsTheAnswerAndEmptyAmountsWithoutOne) {
    auto* w = Open<GetMoneyShareWindow>();
    ASSERT_NE(w, nullptr);
    // Without an answer the friend count falls back to 0, while the amounts stay empty and do not
    // claim a sum of 0.
    EXPECT_EQ(TextOf(w, "Txt_PlayerFriend"), "好友人数:0");
    EXPECT_EQ(TextOf(w, "Txt_TotalMoney"), "");
    EXPECT_EQ(TextOf(w, "Txt_CanGetMoney"), "");
    UIManager::CloseUIWindow(w, false, nullptr, {});
    Play(0.3f);

    auto root = std::make_shared<R::Task_UserFriendDividendRoot>();
    root->data = std::make_shared<R::Task_UserFriendDividendData>();
    root->data->friend_num = 3;
    root->data->invite_code = "K7Q2M9";
    root->data->withdraw_dividend = std::make_shared<R::Withdraw_dividend>();
    root->data->withdraw_dividend->friend_withdraw_amount = "45.5";
    root->data->withdraw_dividend->total_money = "4.55";
    root->data->withdraw_dividend->has_withdraw_amount = "1.00";
    root->data->withdraw_dividend->balance = "3.55";
    NetData::Instance()->MsgRecieve_UserFriendDividend = root;
    int cashOuts = 0, invites = 0;
    Overrides::OnClickUserDividendGetMoney = [&] { ++cashOuts; };
    Overrides::OnClickInviteFriend = [&] { ++invites; };
    // Opened anew once the answer is stored: no event is fired here, so the opening is what brings
    // in the values.
    w = Open<GetMoneyShareWindow>();
    EXPECT_EQ(TextOf(w, "Txt_PlayerFriend"), "好友人数:3");
    EXPECT_EQ(TextOf(w, "Txt_PlayerInviteCode"), "玩家ID:K7Q2M9");
    EXPECT_EQ(TextOf(w, "Txt_FriendGetMoney"), "好友累计提现:45.5元");
    EXPECT_EQ(TextOf(w, "Txt_TotalMoney"), "4.55");
    // The server's strings are shown as they come, so 1.00 keeps its decimals. The sums fit: 4.55
    // less 1.00 leaves 3.55.
    EXPECT_EQ(TextOf(w, "Txt_HasGetMoney"), "1.00");
    EXPECT_EQ(TextOf(w, "Txt_CanGetMoney"), "3.55");
    ASSERT_TRUE(Press(w, "Btn_GetMoney"));
    EXPECT_FALSE(Press(w, "Btn_GetMoney")) << "locked for a second";
    // No time passes between these presses, so the lock on the cash-out button must not reach this
    // one.
    ASSERT_TRUE(Press(w, "Btn_InviteFriend"));
    EXPECT_EQ(cashOuts, 1);
    EXPECT_EQ(invites, 1);
}

// Both ways out run on a window opened anew, and the gate is checked once after both passes: a
// single call, on or off, would leave an entry and fail the test.
TEST_F(SavingsAndFriendsTest, TheInviteFormClosesOnItsButtonOrTheBackKeyAndLeavesTheBoardAlone) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        auto* w = Open<InputInviteCodeWindow>();
        ASSERT_NE(w, nullptr);
        Play(0.5f);  // the window manager takes the back key again 0.3 s after an opening
        if (backKey)
            Engine::Input::PressKey(Engine::KeyCode::Escape);
        else
            ASSERT_TRUE(Press(w, "Btn_Close"));
        Play(0.75f);
        EXPECT_FALSE(IsOpen<InputInviteCodeWindow>());
    }
    EXPECT_TRUE(gate.empty()) << "the form does not touch the board's gate";
}

}  // namespace
}  // namespace Pellimorne::App::Testing
