// The withdrawal, account, invite and savings-box families against the devserver over loopback.

#include <nlohmann/json.hpp>

#include "app/net/FamiliesTestSupport.h"
#include "app/net/HTTPMsgEvents.h"
#include "framework/ui/FloatMessage.h"

namespace Pellimorne::AppComponent::Testing {
namespace {

using namespace App;
using nlohmann::json;
using PT = HTTPNetMgr::ProductType;

// A valid ID number of an adult.
constexpr const char* kIdNumber = "11010519491231002X";

// Sends each request once through a table and then tests the withdrawal pre-check by hand, as its
// outcome does not fit a row that expects exactly "success" or "fail".
TEST_F(FamiliesTest, EveryWithdrawalAccountInviteAndSavingsFamily) {
    LogIn();
    // A row gives the family name, the call that sends it, a flag, the path, the expected query
    // values, the event to be fired, the expected outcome and a check on the store, or nullptr for
    // none. Order matters: the ID card is bound before the authentication row expects
    // IsBindIdCard, and both payment accounts are bound before the account-info row expects to see
    // them. The two friend_dividend rows share a path and differ in the flag and in the expected
    // outcome.
    std::vector<Row> rows = {
        {"CouponWithdrawProducts",
         [](auto& n, auto s, auto f) { n.SendCouponWithdrawProductsRequest(s, f, PT::wechat); },
         false,
         "auth/redpacket/coupon/withdraw/products",
         {{"withdraw_type", "wxpay"}},
         HTTPMsgReceive_CouponWithdrawProductsEventArgs::EventId(),
         "success",
         [](NetData& s) { return s.CouponProductList() && !s.CouponProductList()->empty(); }},
        {"CouponWithdrawProductsAli",
         [](auto& n, auto s, auto f) { n.SendCouponWithdrawProductsAliRequest(s, f, PT::alipay); },
         false,
         "auth/redpacket/coupon/withdraw/products",
         {{"withdraw_type", "alipay"}},
         HTTPMsgReceive_CouponWithdrawProductsAliEventArgs::EventId(),
         "success",
         [](NetData& s) { return s.CouponProductListAli() != nullptr; }},
        {"WithdrawProducts",
         [](auto& n, auto s, auto f) { n.SendWithdrawProductsRequest(s, f, PT::wechat); },
         false,
         "auth/withdraw/products",
         {{"product_type", "wxpay"}},
         HTTPMsgReceive_WithdrawProductsEventArgs::EventId(),
         "success",
         [](NetData& s) { return s.ProductListWX() && s._isLatest_WithdrawProducts.flag; }},
        {"WithdrawProductAlipay",
         [](auto& n, auto s, auto f) { n.SendWithdrawProductAlipayRequest(s, f, PT::alipay); },
         false,
         "auth/withdraw/products",
         {{"product_type", "alipay"}},
         HTTPMsgReceive_WithdrawProductsAlipayEventArgs::EventId(),
         "success",
         [](NetData& s) { return s.ProductListAlipay() != nullptr; }},
        {"AccountBindIdCard",
         [](auto& n, auto s, auto f) { n.SendAccountBindIdCardRequest("张三", kIdNumber, s, f); },
         true,
         "auth/account/bind/id_card",
         {{"real_name", "张三"}, {"id_no", "*"}},
         HTTPMsgReceive_AccountBindIdCardEventArgs::EventId(),
         "success",
         [](NetData& s) { return bool(s.MsgReceive_AccountBindIdCard); }},
        {"UserIdCardAuthentication",
         [](auto& n, auto s, auto f) { n.SendUserIdCardAuthenticationRequest(s, f); },
         false,
         "auth/user/id_card/authentication",
         {},
         HTTPMsgReceive_UserIdCardAuthenticationEventArgs::EventId(),
         "success",
         [](NetData& s) { return s.IsBindIdCard(); }},
        {"WithdrawAccountBindWechat",
         [](auto& n, auto s, auto f) {
             // Only the name, nickname, picture and open id are filled. The ID number stays empty,
             // and the row expects an empty id_no in the query.
             n.SendWithdrawAccountBindWechatRequest("tok", "张三", "小张", "a.png", "", "wxopen1",
                                                    s, f);
         },
         true,
         "auth/withdraw/account/bind/wx",
         {{"open_id", "wxopen1"}, {"id_no", ""}},
         HTTPMsgReceive_WithdrawAccountBindWechatEventArgs::EventId(),
         "success",
         [](NetData& s) { return s.BindSuccess() && s.IsBindWechat(); }},
        {"WithdrawAccountBindAlipay",
         [](auto& n, auto s, auto f) {
             // Unlike the WeChat row this one passes an ID number, while the row checks only the
             // account in the query.
             n.SendWithdrawAccountBindAlipayRequest("张三", kIdNumber, "ali@example.org", s, f);
         },
         true,
         "auth/withdraw/account/bind/alipay",
         {{"ali_account", "ali@example.org"}},
         HTTPMsgReceive_WithdrawAccountBindAlipayEventArgs::EventId(),
         "success",
         [](NetData& s) { return s.BindAlipaySuccess(); }},
        {"WithdrawAccountInfo",
         [](auto& n, auto s, auto f) { n.SendWithdrawAccountInfoRequest(s, f); },
         false,
         "auth/withdraw/account/info",
         {},
         HTTPMsgReceive_WithdrawAccountInfoEventArgs::EventId(),
         "success",
         [](NetData& s) { return s.IsBindAlipay() && !s.WechatAccount().empty(); }},
        {"WithdrawOrder",
         [](auto& n, auto s, auto f) { n.SendWithdrawOrderRequest(101, s, f); },
         true,
         "auth/withdraw/order",
         {{"product_id", "101"}},
         HTTPMsgReceive_WithdrawOrderEventArgs::EventId(),
         "fail",
         [](NetData& s) { return !s.MsgReceive_WithdrawOrder; }},
        {"AuthUserBlack",
         [](auto& n, auto s, auto f) { n.SendAuthUserBlackRequest(s, f); },
         true,
         "auth/user/black",
         {{"reason_type", "8"}},
         HTTPMsgReceive_AuthUserBlackEventArgs::EventId(),
         "success",
         nullptr},
        {"InviteContributionDegrees",
         [](auto& n, auto s, auto f) { n.SendInviteContributionDegreesRequest(s, f); },
         false,
         "auth/user/invite/contribution/degrees",
         {},
         HTTPMsgReceive_InviteContributionDegreesEventArgs::EventId(),
         "success",
         [](NetData& s) { return s.InviteContributionDegreesData() != nullptr; }},
        {"UserInviteFriends",
         [](auto& n, auto s, auto f) { n.SendUserInviteFriendsRequest(s, f); },
         false,
         "auth/user/invite/friends",
         {},
         HTTPMsgReceive_UserInviteFriendsEventArgs::EventId(),
         "success",
         [](NetData& s) { return s.FriendList() != nullptr; }},
        // Nothing contributed yet.
        {"ContributionDegreeWithdraw",
         [](auto& n, auto s, auto f) { n.SendContributionDegreeWithdrawRequest(s, f); },
         true,
         "auth/user/invite/contribution/degree/withdraw",
         {},
         HTTPMsgReceive_ContributionDegreeWithdrawEventArgs::EventId(),
         "fail",
         nullptr},
        {"Task_UserFriendDividend",
         [](auto& n, auto s, auto f) { n.SendTask_UserFriendDividendRequest(s, f); },
         false,
         "auth/user/friend_dividend",
         {},
         HTTPMsgRecieve_UserFriendDividendEventArgs::EventId(),
         "success",
         [](NetData& s) { return !s.GetMyInviteCode().empty(); }},
        {"Task_UserFriendDividendGetMoney",
         [](auto& n, auto s, auto f) { n.SendTask_UserFriendDividendGetMoneyRequest(s, f); },
         true,
         "auth/user/friend_dividend",
         {},
         HTTPMsgReceive_UserFriendDividendGetMoneyEventArgs::EventId(),
         "fail",
         nullptr},
        {"SavingBox",
         [](auto& n, auto s, auto f) { n.SendSavingBoxRequest(s, f); },
         false,
         "auth/savingbox",
         {},
         HTTPMsgReceive_SavingBoxEventArgs::EventId(),
         "success",
         [](NetData& s) { return bool(s.MsgReceive_SavingBox); }},
        // Nothing saved yet.
        {"SavingBoxReceive",
         [](auto& n, auto s, auto f) { n.SendSavingBoxReceiveRequest(s, f); },
         true,
         "auth/savingbox/receive",
         {},
         HTTPMsgReceive_SavingBoxReceiveEventArgs::EventId(),
         "fail",
         nullptr},
    };
    // Runs the whole table before the pre-check, so the accounts bound by the rows are in place
    // when the pre-check sends its order.
    CheckRows(*this, rows);

    // The pre-check never runs its own success callback: without limits the order goes on with
    // both callbacks (refused here: not enough gold), with limits it stops.
    Idle();
    // The counts below are exact, and the table has already sent a WithdrawOrder of its own, so
    // earlier events and requests are dropped first.
    fired.clear();
    wires.clear();
    // Outcome hands in the two callbacks and returns the names of those that ran, which makes an
    // empty list mean that neither was called.
    auto calls =
        Outcome([&](Action s, Action f) { net->SendWithdrawOrderPreCheckRequest(101, s, f); });
    // Stops the test if nothing was sent, since the next lines index the first entry.
    ASSERT_EQ(Sent("WithdrawOrderPreCheck").size(), 1u);
    EXPECT_TRUE(Sent("WithdrawOrderPreCheck")[0].post);
    EXPECT_EQ(Sent("WithdrawOrderPreCheck")[0].path, "auth/withdraw/order/pre/check");
    EXPECT_EQ(Sent("WithdrawOrderPreCheck")[0].query["product_id"], "101");
    auto checks = Events(HTTPMsgReceive_WithdrawOrderPreCheckEventArgs::EventId());
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_TRUE(checks[0].success);
    // Both the stored answer and the data inside it are pointers, so both are tested before
    // no_limit is read.
    ASSERT_TRUE(store->MsgReceive_WithdrawOrderPreCheck &&
                store->MsgReceive_WithdrawOrderPreCheck->data);
    // Either branch is accepted, because the server's answer decides. What is fixed is the link
    // between them: no_limit true goes with one order and its failure, false with no order and
    // silence.
    if (store->MsgReceive_WithdrawOrderPreCheck->data->no_limit) {
        EXPECT_EQ(Sent("WithdrawOrder").size(), 1u);
        EXPECT_EQ(calls, std::vector<std::string>{"fail"});
    } else {
        EXPECT_TRUE(Sent("WithdrawOrder").empty());
        EXPECT_TRUE(calls.empty());
    }
}

// Adds the set-up that the withdrawal tests below share to the common fixture.
class OrderTest : public FamiliesTest {
public:
    // A player who may take out the 0.3 yuan product: real name, WeChat, enough gold.
    void ReadyToWithdraw(int64_t gold) {
        // Each request is followed by Idle, so the server has handled one step before the next
        // relies on it. The ASSERT macros below return from the function on failure, so this
        // helper has to stay void.
        LogIn();
        net->SendAccountBindIdCardRequest("张三", kIdNumber, nullptr, nullptr);
        Idle();
        net->SendWithdrawAccountBindWechatRequest("tok", "张三", "小张", "", "", "wxopen2", nullptr,
                                                  nullptr);
        Idle();
        // Sets the balance directly on the server for this client's device. With 50000, one 0.3
        // yuan withdrawal takes 30000 and leaves the 20000 the tests look for.
        ASSERT_TRUE(server->PatchDevice(net->_deviceId, json{{"gold_balance", gold}}));
        // The list has to be loaded and selected before an order is made, because the client looks
        // the product up in it to decide whether a refusal is toasted.
        net->SendWithdrawProductsRequest(nullptr, nullptr, PT::wechat);
        Idle();
        store->SetProductList(0);
        ASSERT_NE(store->ProductList(), nullptr);
        // The set-up itself sends WithdrawProducts. Without clearing, a test that expects no such
        // request after its order would count this one.
        wires.clear();
        fired.clear();
    }
};

// Two taps on the same withdrawal: the server pays once, the caller hears one outcome.
TEST_F(OrderTest, AWithdrawalSentTwicePaysOnce) {
    ReadyToWithdraw(50000);
    std::vector<std::string> calls;
    // There is no Idle between the two sends, so the second goes out while the first is still
    // unanswered.
    for (int tap = 0; tap < 2; ++tap) {
        net->SendWithdrawOrderRequest(
            101, [&] { calls.push_back("success"); }, [&] { calls.push_back("fail"); });
    }
    Idle();
    // Steps past the request time-out, so a timer left behind by the replaced send would show up
    // as a second outcome.
    Frame(6);
    EXPECT_EQ(Gold(), 20000) << "0.3 yuan taken once";
    ASSERT_EQ(calls.size(), 1u) << "one outcome for the latest send";
    // Whichever answer came last, nothing reported success for the refused one.
    auto events = Events(HTTPMsgReceive_WithdrawOrderEventArgs::EventId());
    // Two sends but a single event, just as there is a single callback. The next line checks that
    // the two tell the same story, whichever of success or failure it was.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].success, calls[0] == "success");
    // A third tap is refused, and as the product was buyable its desc is toasted.
    Framework::UI::FloatMessage::LastMsg.clear();
    // Emptied so that the list holds only the third send's outcome. The callbacks keep references
    // to it, so it has to outlive the Idle that delivers them.
    calls.clear();
    net->SendWithdrawOrderRequest(
        101, [&] { calls.push_back("success"); }, [&] { calls.push_back("fail"); });
    Idle();
    EXPECT_EQ(calls, std::vector<std::string>{"fail"});
    EXPECT_EQ(Framework::UI::FloatMessage::LastMsg, "该档位已提现");
    EXPECT_EQ(Gold(), 20000);
}

// A withdrawal answered after the time-out: the caller has had its failure; the late success
// shows nothing and pays nothing more.
TEST_F(OrderTest, ALateAnswerShowsNoSuccess) {
    ReadyToWithdraw(50000);
    Blokora::DevServer::Script late;
    // 400 milliseconds of server delay is late enough because Frame moves the client's clock on by
    // 5.25 seconds without waiting that long.
    late.delayMs = 400;
    server->SetScript("auth/withdraw/order", late);
    std::vector<std::string> calls;
    net->SendWithdrawOrderRequest(
        101, [&] { calls.push_back("success"); }, [&] { calls.push_back("fail"); });
    // After this step the time-out has been reported, while the answer is still on its way.
    Frame(5.25f);  // the time-out before the answer
    EXPECT_EQ(calls, std::vector<std::string>{"fail"});
    // Now the real answer arrives. The list must still hold the single failure from before.
    Idle();
    EXPECT_EQ(calls, std::vector<std::string>{"fail"});
    auto events = Events(HTTPMsgReceive_WithdrawOrderEventArgs::EventId());
    ASSERT_EQ(events.size(), 1u);
    // The one event is that of the time-out; the late answer fires none of its own.
    EXPECT_EQ(events[0].state, State::TimeOutFail);
    EXPECT_FALSE(store->MsgReceive_WithdrawOrder) << "the late answer is not stored";
    // A successful order reloads the product list, so the absence of that request shows that the
    // success path did not run.
    EXPECT_TRUE(Sent("WithdrawProducts").empty()) << "no success follow-ups";
    // The client saw a failure, yet the balance went from 50000 to 20000: a time-out on this side
    // does not undo what the server did.
    EXPECT_EQ(Gold(), 20000) << "the server paid it once";
}

// The window that asked closes before the answer: its callbacks find it gone and do nothing;
// the reward is paid once, and asking again is refused.
TEST_F(OrderTest, AnAnswerAfterTheWindowIsGonePaysOnce) {
    ReadyToWithdraw(50000);
    // Declared outside the inner block because the callbacks refer to it after that block has
    // ended.
    int shown = 0;
    {
        // Stands in for a window. The callbacks hold only a weak pointer, so they do not keep it
        // alive, and lock returns null once the block ends.
        auto window = std::make_shared<int>(0);
        std::weak_ptr<int> asked = window;
        // Both callbacks add to the same counter, so a zero later rules out success and failure
        // alike being shown.
        net->SendWithdrawOrderRequest(
            101, [asked, &shown] { shown += asked.lock() ? 1 : 0; },
            [asked, &shown] { shown += asked.lock() ? 1 : 0; });
    }  // closed
    // The answer arrives only here, after the only owner of the window has gone.
    Idle();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(Gold(), 20000);
    std::vector<std::string> calls;
    // These callbacks do not depend on the closed window, so the refusal of the second order can
    // be seen.
    net->SendWithdrawOrderRequest(
        101, [&] { calls.push_back("success"); }, [&] { calls.push_back("fail"); });
    Idle();
    EXPECT_EQ(calls, std::vector<std::string>{"fail"});
    EXPECT_EQ(Gold(), 20000);
}

// A reward verified twice pays once; the refusal is not a success.
TEST_F(FamiliesTest, ARewardVerifiedTwicePaysOnce) {
    LogIn();
    // Opens the packet first; the two reward requests below are both made for this one.
    net->SendGameStartLuckPacketRequest(nullptr, nullptr);
    Idle();
    // The store takes the ad's start time as text, in UTC milliseconds.
    store->SetRewardAdStartTimeStamp(std::to_string(Engine::WallClock::UtcNowMilliseconds()));
    // Read after the packet request has settled, so the difference later is the reward alone.
    int64_t before = Gold();
    std::vector<std::string> calls;
    // Used for both sends with the same callbacks, so calls grows from one entry to two and also
    // shows their order.
    auto send = [&] {
        net->SendTaskLuckAdRewardRequest([&] { calls.push_back("success"); },
                                         [&] { calls.push_back("fail"); });
    };
    send();
    Idle();
    ASSERT_EQ(calls, std::vector<std::string>{"success"});
    // Measured between the two sends. The reward's size is not fixed by the test, only that it is
    // above zero and does not change after the second send.
    int64_t paid = Gold() - before;
    EXPECT_GT(paid, 0);
    // Kept so the end can show that the refused answer did not overwrite the stored reward.
    int32_t shownReward = store->GetLuckPocketReward();
    send();  // the same packet again, as a second close of the video would
    Idle();
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "fail"}));
    EXPECT_EQ(Gold() - before, paid);
    EXPECT_EQ(store->GetLuckPocketReward(), shownReward) << "the stored reward is the paid one";
}

// No real name is bound here, so even a product marked as buyable is refused, and each case
// differs only in what is toasted.
TEST_F(FamiliesTest, OrderToastFollowsTheOrderedProduct) {
    LogIn();
    net->SendWithdrawProductsRequest(nullptr, nullptr, PT::wechat);
    Idle();
    // Makes the WeChat products just loaded the current list, which both this test and the
    // client's toast decision read.
    store->SetProductList(0);
    const auto* list = store->ProductList();
    ASSERT_TRUE(list);
    // Returns the id of the first product whose can_buy matches, or -1 if there is none. The
    // lambda's return type is deduced, so p.id and -1 have to be of the same type.
    auto find = [&](bool canBuy) {
        for (const auto& p : *list) {
            if (p.can_buy == canBuy) return p.id;
        }
        return -1;
    };
    int32_t buyable = find(true), locked = find(false);
    // The cases need one product of each kind. An id of -1 would otherwise be sent as an order and
    // test nothing useful.
    ASSERT_TRUE(buyable > 0 && locked > 0);
    struct Case {
        const char* name;
        int64_t id;
        // Whether a toast is expected, not its text, since the text depends on the server.
        bool toast;
    } cases[] = {
        {"a buyable product refused (no real name yet): its desc", buyable, true},
        {"a product the list shows as locked: nothing", locked, false},
        // The earlier product is not kept for the decision.
        {"an id not in the list: nothing", 999, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared in each round, otherwise the first case's toast would still be there when the
        // later ones expect silence.
        Framework::UI::FloatMessage::LastMsg.clear();
        std::vector<std::string> calls;
        net->SendWithdrawOrderRequest(
            c.id, [&] { calls.push_back("success"); }, [&] { calls.push_back("fail"); });
        Idle();
        EXPECT_EQ(calls, std::vector<std::string>{"fail"});
        // With toast true the message must not be empty, so false is compared with false; with
        // toast false it must be empty, so true with true.
        EXPECT_EQ(Framework::UI::FloatMessage::LastMsg.empty(), !c.toast)
            << Framework::UI::FloatMessage::LastMsg;
    }
    // A time-out shows nothing and reports the time-out.
    Blokora::DevServer::Script silent;
    // A malformed answer is not reported as a failure of its own: the request stays open until its
    // time-out.
    silent.malformed = true;
    server->SetScript("auth/withdraw/order", silent);
    // The three cases above fired order events of their own, and exactly one is expected from here
    // on.
    fired.clear();
    Framework::UI::FloatMessage::LastMsg.clear();
    // Both callbacks are null, so the event is the only place where the result can be seen. The
    // product is the buyable one, which would have toasted on a refusal.
    net->SendWithdrawOrderRequest(buyable, nullptr, nullptr);
    Idle();
    // Moves past the time-out. Idle alone does not bring it about, since the event is looked for
    // only after this step.
    Frame(5.5f);
    EXPECT_EQ(Framework::UI::FloatMessage::LastMsg, "");
    ASSERT_EQ(Events(HTTPMsgReceive_WithdrawOrderEventArgs::EventId()).size(), 1u);
    EXPECT_EQ(Events(HTTPMsgReceive_WithdrawOrderEventArgs::EventId())[0].state,
              State::TimeOutFail);
}

// Checks the text shown for a failed binding or payout in two situations: the server refuses with
// a description, or the connection gives no answer.
TEST_F(FamiliesTest, BindingFailureTexts) {
    LogIn();
    Blokora::DevServer::Script refused, broken;
    refused.status = 4003;
    // Holds two known phrases joined by a comma. The WeChat binding replaces each phrase with its
    // own wording and keeps the comma, while the ID-card binding shows the text as it came.
    refused.desc = "微信账号不可重复，支付宝账号不可重复";
    // With the answer dropped there is no description to show, so each of these requests falls
    // back on a fixed text of its own.
    broken.drop = true;
    struct Case {
        const char* path;
        Blokora::DevServer::Script script;
        // Captures the fixture by reference, so the request goes out only when the loop calls it,
        // after the script for its path has been set.
        std::function<void()> send;
        std::string toast;
    } cases[] = {
        {"auth/withdraw/account/bind/wx", refused,
         [&] {
             net->SendWithdrawAccountBindWechatRequest("t", "n", "", "", "", "o", nullptr, nullptr);
         },
         "该微信已被其他账号绑定，该支付宝已被其他账号绑定"},
        {"auth/withdraw/account/bind/wx", broken,
         [&] {
             net->SendWithdrawAccountBindWechatRequest("t", "n", "", "", "", "o", nullptr, nullptr);
         },
         "绑定微信失败"},
        {"auth/withdraw/account/bind/alipay", broken,
         [&] { net->SendWithdrawAccountBindAlipayRequest("n", "", "a", nullptr, nullptr); },
         "绑定支付宝失败"},
        {"auth/user/friend_dividend", broken,
         [&] { net->SendTask_UserFriendDividendGetMoneyRequest(nullptr, nullptr); },
         "网络消息失败"},
        {"auth/account/bind/id_card", refused,
         [&] { net->SendAccountBindIdCardRequest("n", "", nullptr, nullptr); },
         "微信账号不可重复，支付宝账号不可重复"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.toast);
        server->SetScript(c.path, c.script);
        // Two cases use the same path, and a toast left from the one before must not be taken for
        // the current one.
        Framework::UI::FloatMessage::LastMsg.clear();
        c.send();
        Idle();
        EXPECT_EQ(Framework::UI::FloatMessage::LastMsg, c.toast);
        // Removes the script so that it cannot answer requests of the next case.
        server->ClearScripts();
    }
}

TEST_F(FamiliesTest, SavingsReceiptRefreshesTheBoxAtOnceAndTheUserASecondLater) {
    LogIn();
    // The test player has saved nothing and the server would refuse the receipt, so a successful
    // answer is scripted.
    Blokora::DevServer::Script ok;
    ok.status = 1000;
    ok.data = true;
    server->SetScript("auth/savingbox/receive", ok);
    store->Set_SavingBox_Data(std::make_shared<NetRecords::SavingBoxRoot>());
    // Outcome waits for the receipt only. The follow-up requests are checked one by one below.
    EXPECT_EQ(Outcome([&](Action s, Action f) { net->SendSavingBoxReceiveRequest(s, f); }),
              std::vector<std::string>{"success"});
    EXPECT_EQ(Sent("SavingBox").size(), 1u) << "at once";
    // The flag goes down as soon as the receipt succeeds, so readers do not take the old box for
    // current while the new one is being fetched.
    EXPECT_FALSE(store->_isLatest_SavingBox.flag) << "stale until the box answers";
    EXPECT_TRUE(Sent("UserInfo").empty());
    // The user refresh is due one second after the receipt. At 0.9 seconds it must not have been
    // sent; the next step brings the total to 1.1 and it must have been sent exactly once.
    Frame(0.9f);
    EXPECT_TRUE(Sent("UserInfo").empty());
    Frame(0.2f);
    EXPECT_EQ(Sent("UserInfo").size(), 1u);
    // Every POST of these families has an empty body.
    for (const auto& w : wires) EXPECT_FALSE(w.body) << w.family;
}

}  // namespace
}  // namespace Pellimorne::AppComponent::Testing
