/*
 * Checks the values the store works out from stored answers. Most tests parse a JSON literal into
 * an answer record, put it into the store and compare what the getters return. No request is
 * answered here: the net manager is there so that a freshness read that sends can be seen as a
 * pending family. SetUp resets both the store and the manager before each test, so a test starts
 * with no answers from the one before. The last three tests use no fixture and cover the rank
 * upload's JSON, the pooled result events and the parsing rules of the records.
 */
#include "app/net/NetData.h"

#include <gtest/gtest.h>

#include "app/net/AnswerReader.h"
#include "app/net/HTTPMsgEvents.h"
#include "app/net/HTTPNetMgr.h"

namespace Pellimorne::App {
namespace {

namespace R = AppComponent::NetRecords;

// A stored answer read from its JSON, as the families store it.
template <class Root>
std::shared_ptr<Root> Answer(const std::string& json) {
    // EXPECT_TRUE records a text that does not parse, together with its JSON, but does not stop
    // the test. The record is therefore moved out only behind the check, and the caller gets a
    // null pointer on failure.
    auto root = AppComponent::AnswerReader::FromJson<Root>(json);
    EXPECT_TRUE(root) << json;
    return root ? std::make_shared<Root>(std::move(*root)) : nullptr;
}

// Both pointers are borrowed and the fixture deletes neither. A test that resets the manager again
// has to take the pointer that ResetInstance returns, as the freshness test does.
class NetDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = NetData::ResetForTests();
        // No server: sends of the freshness reads go nowhere and are only counted as pending.
        net = AppComponent::HTTPNetMgr::ResetInstance();
        net->SetBaseUrl("http://127.0.0.1:9/lumafox");
    }
    NetData* store = nullptr;
    AppComponent::HTTPNetMgr* net = nullptr;
};

// The empty state is not false or empty throughout. Both daily pocket flags read as already taken,
// the day starts at 1, and the coupon money is the text "0" while the other texts are empty. The
// getters that take an index return an empty text when there is no list behind them, whatever the
// index.
TEST_F(NetDataTest, DefaultsBeforeAnyAnswer) {
    EXPECT_FALSE(store->IsLogin());
    EXPECT_EQ(store->NickName(), "");
    EXPECT_TRUE(store->HasGetDailyPocket());
    EXPECT_TRUE(store->HasGetAllDailyPocket());
    EXPECT_EQ(store->TodayDate(), 1);
    EXPECT_EQ(store->CouponMoney(), "0");
    EXPECT_EQ(store->CouponBalance(), 0);
    EXPECT_EQ(store->TotalLevelNum(), 0);
    EXPECT_FALSE(store->HasNextPocket());
    EXPECT_EQ(NetData::IsOpenFullModule, 0);
    EXPECT_EQ(store->ProductList(), nullptr);
    EXPECT_EQ(store->GetLuckCritPockMoney(0), "");
    EXPECT_EQ(store->GetDailyLoginMoney(3), "");
    EXPECT_EQ(store->CurrentLevel(), 0);
}

TEST_F(NetDataTest, FreshnessServesThreeReadsThenResends) {
    // Never answered: three reads send nothing, the fourth sends.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(store->IsLatest_SavingBox());
    EXPECT_FALSE(net->IsPending("SavingBox"));
    EXPECT_FALSE(store->IsLatest_SavingBox());
    EXPECT_TRUE(net->IsPending("SavingBox"));

    // A success: three true reads without a send, the fourth sends and answers false.
    net = AppComponent::HTTPNetMgr::ResetInstance();
    // The new manager has no pending send left from the first half, so the check after the three
    // reads shows that those reads sent nothing.
    net->SetBaseUrl("http://127.0.0.1:9/lumafox");
    // The answer goes in through the setter because storing it is what renews the allowance of
    // three reads. The same call further down makes the read true again after the fourth one had
    // answered false.
    store->Set_SavingBox_Data(Answer<R::SavingBoxRoot>(R"({"status":1000,"data":{}})"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(store->IsLatest_SavingBox()) << i;
    EXPECT_FALSE(net->IsPending("SavingBox"));
    EXPECT_FALSE(store->IsLatest_SavingBox());
    EXPECT_TRUE(net->IsPending("SavingBox"));
    // The next success gives three true reads again.
    store->Set_SavingBox_Data(Answer<R::SavingBoxRoot>(R"({"status":1000,"data":{}})"));
    EXPECT_TRUE(store->IsLatest_SavingBox());
}

// The amounts use different scales: 12345 cash is divided by 100000 and cut to two decimals,
// giving 0.12, a coupon keeps its number, and gold is divided by ten and rounded, so 37 becomes
// 3.7 and then 4. Cash and coupon add a label after a semicolon, gold does not. An unknown, empty
// or null type gives an empty text.
TEST_F(NetDataTest, ExchangeAmountTexts) {
    struct Case {
        float money;
        const char* type;
        std::string text;
    } cases[] = {
        {12345, "cash", "0.12元;现金红包"},
        {5, "coupon", "5;红包券"},
        {37, "gold", "4"},
        {100, "gold", "10"},
        {5, "other", ""},
        {5, "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NetData::ExchangeAmount(c.money, c.type), c.text);
    EXPECT_EQ(NetData::ExchangeAmount(5, nullptr), "");
}

// The coupon money is held to 91: a balance of 91.5 reads "91.00", while 91 and 12.30 come back
// exactly as the server wrote them. An empty balance reads "0".
TEST_F(NetDataTest, CouponValues) {
    struct Case {
        const char* balance;
        std::string money;
    } cases[] = {{"91.5", "91.00"}, {"91", "91"}, {"12.30", "12.30"}, {"", "0"}};
    for (const auto& c : cases) {
        // The balance is spliced into the JSON between two raw literals. The numeric balance is
        // 910001 in each case, one above its cap. The record is assigned directly, so it is a
        // getter that lowers the number, and the record itself may be checked only after the
        // getters have run.
        store->MsgReceive_UserInfo = Answer<R::UserInfoRoot>(
            std::string(R"({"status":1000,"data":{"red_packet_coupon_info":{"money_balance":")") +
            c.balance + R"(","red_packet_coupon_balance":910001}}})");
        EXPECT_EQ(store->CouponMoney(), c.money) << c.balance;
    }
    // The cap is written into the stored record, so every later reader sees it.
    EXPECT_EQ(store->CouponBalance(), 910000);
    EXPECT_EQ(store->MsgReceive_UserInfo->data->red_packet_coupon_info->red_packet_coupon_balance,
              910000);
}

TEST_F(NetDataTest, UserAndPlayValuesFromTheAnswers) {
    store->MsgReceive_UserInfo = Answer<R::UserInfoRoot>(
        R"({"status":1000,"data":{"avatar":"a.png","invite_code":"K7","bind_invite_code":1,
            "coin_brief":{"gold_balance":95,"money_balance":"1.20"},
            "check_in":{"active_degree":2,"active_degree_limit":5,"continue_days":3}}})");
    // The account gold is a tenth with the rest dropped: 95 gives 9, not 10. This differs from
    // ExchangeAmount, which rounds. The check-in limit of 5 less the degree of 2 leaves 3.
    EXPECT_EQ(store->PlayerAccountGold(), 9);
    EXPECT_EQ(store->PlayerAccountGoldStr(), "9");
    EXPECT_EQ(store->PlayerAccountMoney(), "1.20");
    EXPECT_EQ(store->TodayCheckNotEnough(), 3);
    EXPECT_EQ(store->ContiouneCheckIn(), "3");
    EXPECT_TRUE(store->IsBindInviteCode());

    // finish_times occurs twice with different meanings. TotalLevelNum takes the 4 beside the
    // limits, not the 2 inside the task. The task's limit of 6 less its 2 finishes also makes 4,
    // the expected number of level pockets. The reward "25" is a text and gives 2, again a tenth
    // with the rest dropped.
    store->MsgReceive_GameStartLevelFourInOne = Answer<R::GamePlayStartRoot>(
        R"({"status":1000,"data":{"finish_times":4,"daily_limit":false,"total_limit":false,
            "user_task_info":{"task_id":"L9","reward":"25","times_limit":6,"finish_times":2}}})");
    store->MsgReceive_GameStartLuckPacket = Answer<R::GamePlayStartRoot>(
        R"({"status":1000,"data":{"user_task_info":{"task_id":"U1","reward":"25"}}})");
    EXPECT_EQ(store->GameStartLevelID(), "L9");
    EXPECT_EQ(store->LevelPassPacketTaskId(), "L9");
    EXPECT_EQ(store->TotalLevelNum(), 4);
    EXPECT_EQ(store->HaveLevelPocketNum(), 4);
    EXPECT_TRUE(store->HasNextPocket());
    EXPECT_EQ(store->GetLevelRewardGold(), 2);
    EXPECT_EQ(store->LuckTaskReward(), 2);
    EXPECT_TRUE(store->HasLuckPacket());
    // No random packet answer was stored, and the luck packet's answer must not count as one.
    EXPECT_FALSE(store->HasRandomPacket());

    // CurrentLevel reads the second rank entry, so a list with one entry gives 0 and not that
    // entry's score of 50.
    store->MsgReceive_GameRankUser = Answer<R::GameRankUserRoot>(
        R"({"status":1000,"data":{"rank_list":[{"rank":3,"score":50}]}})");
    EXPECT_EQ(store->CurrentLevel(), 0) << "one rank entry";
}

TEST_F(NetDataTest, TaskValuesFromTheAnswers) {
    // The three tasks are the three states of a pocket. The first is unopened and shows its
    // reward, 100 gold as "10". The second is opened and shows the entry of its last reward marked
    // bingo, so the cash and not the 3 gold before it. The third is opened but has no reward list.
    // Index 3 is one past the end and gives an empty text.
    store->Set_TaskLucky_crit_Data(Answer<R::TaskLucky_critRoot>(
        R"({"status":1000,"data":{"degree":45,"ad_task":{"task_id":"C1","key":"a_lucky_crit_ad"},
            "task_list":[{"finish_times":0,"reward":"100"},
                         {"finish_times":1,"reward":"100","last_finish_reward":[
                             {"amount":3,"bingo":false,"reward_type":"gold"},
                             {"amount":12345,"bingo":true,"reward_type":"cash"}]},
                         {"finish_times":1}]}})"));
    EXPECT_FLOAT_EQ(store->CurrentCritDegree(), 0.45f);
    EXPECT_EQ(store->LuckyCritID(), "C1");
    EXPECT_EQ(store->GetLuckCritPockMoney(0), "10");
    EXPECT_EQ(store->GetLuckCritPockMoney(1), "0.12元;现金红包");
    EXPECT_EQ(store->GetLuckCritPockMoney(3), "");
    EXPECT_FALSE(store->AllCritHasGet());
    EXPECT_TRUE(store->LuckyCritPocket2_IsOpened());

    // A day that is not yet taken shows the bingo entry of random_reward_list, and a taken day
    // that of last_finish_reward, so day 1 gives 37 gold as "4". Day 0 is unlocked because its
    // degree of 2 reaches its limit of 2. Day 1 needs no ads because its limit is 0. Day 0 is
    // still open, so not all pockets are taken.
    store->Set_TaskDailyLogin_Data(Answer<R::TaskDailyLoginRoot>(
        R"({"status":1000,"data":{"date":3,"ad_task":{"task_id":"D1","key":"dk"},"task_list":[
            {"finish_times":0,"task_degree":2,"task_degree_limit":2,"random_reward_list":[
                {"amount":5,"bingo":true,"reward_type":"coupon"}]},
            {"finish_times":1,"task_degree":0,"task_degree_limit":0,"random_reward_list":[
                {"amount":1,"bingo":false}],"last_finish_reward":[
                {"amount":37,"bingo":true,"reward_type":"gold"}]}]}})"));
    EXPECT_EQ(store->TodayDate(), 3);
    EXPECT_EQ(store->TaskDailyLoginKey(), "dk");
    EXPECT_EQ(store->GetDailyLoginMoney(0), "5;红包券");
    EXPECT_EQ(store->GetDailyLoginMoney(1), "4");
    EXPECT_TRUE(store->IsUnLocked(0));
    EXPECT_TRUE(store->IsNoNeedAds(1));
    EXPECT_FALSE(store->HasGetAllDailyPocket());

    // The extra cash is written with two decimals, and the ad reads left are the limit of 5 less
    // the 2 finished.
    store->Set_MsgRecieve_DailyPick_Data(Answer<R::Task_DailyPickRoot>(
        R"({"status":1000,"data":{"extra_conf":{"degree":1.5},
            "ad_task":{"key":"pk","task_id":"P1","times_limit":5,"finish_times":2}}})"));
    EXPECT_EQ(store->GetExtraCash(), "1.50元");
    EXPECT_EQ(store->DailyPick_HaveAdTime(), 3);
}

TEST_F(NetDataTest, BindingsAndProductList) {
    // The result 0 has to win over the id_card text in the account answer below, which alone would
    // suggest a bound card.
    store->MsgReceive_UserIdCardAuthentication =
        Answer<R::UserIdCardAuthenticationRoot>(R"({"status":1000,"data":{"result":0}})");
    store->MsgReceive_WithdrawAccountInfo = Answer<R::WithdrawAccountInfoRoot>(
        R"({"status":1000,"data":{"id_card":"110***","wx_account":"wx1"}})");
    EXPECT_FALSE(store->IsBindIdCard()) << "the authentication decides alone";
    EXPECT_TRUE(store->IsBindWechat());
    EXPECT_FALSE(store->IsBindAlipay());

    store->MsgReceive_WithdrawProducts = Answer<R::WithdrawProductsRoot>(
        R"({"status":1000,"data":[{"id":3,"can_buy":true,"actual_price":"0.3"}]})");
    // Type 0 selects the list in MsgReceive_WithdrawProducts and type 1 the Alipay list. A type
    // without an answer leaves the current list alone instead of clearing it.
    store->SetProductList(1);  // no Alipay answer: unchanged
    EXPECT_EQ(store->ProductList(), nullptr);
    store->SetProductList(0);
    ASSERT_NE(store->ProductList(), nullptr);
    EXPECT_EQ(store->ProductList()->at(0).id, 3);
    store->SetProductList(2);  // any other type changes nothing
    EXPECT_EQ(store->ProductList()->at(0).id, 3);
    // A later answer does not change the list in use until it is set again; the list in use
    // stays valid.
    store->MsgReceive_WithdrawProducts =
        Answer<R::WithdrawProductsRoot>(R"({"status":1000,"data":[{"id":4}]})");
    EXPECT_EQ(store->ProductList()->at(0).id, 3);
}

TEST(GameRankUploadInfo, WritesItsKeysInOrderWithNullTexts) {
    R::GameRankUploadInfo time;
    time.start_time = 1700028000;
    time.end_time = 1700028060;
    time.score = 60;
    time.rank_type = "time";
    time.time_type = "day;week;month;total";
    // The keys come out in alphabetical order, not in the order they were assigned. A text that
    // was never set is written as null and not as an empty text, while unset numbers are written
    // as 0.
    EXPECT_EQ(time.ToJson(),
              R"({"end_time":1700028060,"rank_type":"time","score":60,"start_time":1700028000,)"
              R"("time_type":"day;week;month;total"})");
    R::GameRankUploadInfo grand;
    grand.rank_type = "grand_level";
    grand.score = 1;
    EXPECT_EQ(
        grand.ToJson(),
        R"({"end_time":0,"rank_type":"grand_level","score":1,"start_time":0,"time_type":null})");
}

TEST(ResultEvents, DistinctIdsAndPooledObjectsCarryOnlyNewValues) {
    using State = AppComponent::HTTPNetMgr::HTTPMsgStateType;
    // Several event names differ only in the spelling of Receive or in a suffix. If two shared an
    // id, a handler of one would also be called for the other.
    EXPECT_NE(HTTPMsgReceive_DailyPickEventArgs::EventId(),
              HTTPMsgRecieve_DailyPickADRewardEventArgs::EventId());
    EXPECT_NE(HTTPMsgRecieve_WithDrawADEventArgs::EventId(),
              HTTPMsgRecieve_WithDrawAD_AdRewardEventArgs::EventId());
    EXPECT_NE(RefreshUseInfoDataEventArgs::EventId(), HTTPMsgReceive_UserInfoEventArgs::EventId());
    // The first event is given values unlike those of the second, so a leftover in a reused object
    // would show. The pointer e must not be used after Release.
    auto* e = HTTPMsgReceive_SavingBoxEventArgs::Create(false, State::TimeOutFail);
    Framework::ReferencePool::Release(e);
    auto* again = HTTPMsgReceive_SavingBoxEventArgs::Create(true, State::NormalSuccess);
    EXPECT_TRUE(again->IsSuccess);
    EXPECT_EQ(again->MsgStateType, State::NormalSuccess);
    again->Clear();
    EXPECT_FALSE(again->IsSuccess);
    EXPECT_EQ(again->MsgStateType, State::None);
    Framework::ReferencePool::Release(again);
}

TEST(AnswerRecordsOfTheFamilies, SharedShapesAndMixedTypes) {
    // reward_red_packet_coupon is a text in the task records and a number in the ad answer.
    auto task = AppComponent::AnswerReader::FromJson<R::TaskLucky_critRoot>(
        R"({"status":1000,"data":{"ad_task":{"reward_red_packet_coupon":"3"}}})");
    ASSERT_TRUE(task && task->data && task->data->ad_task);
    EXPECT_EQ(task->data->ad_task->reward_red_packet_coupon, "3");
    // One member of the wrong type fails the whole record, not just that member.
    EXPECT_FALSE(AppComponent::AnswerReader::FromJson<R::TaskLucky_critRoot>(
        R"({"status":1000,"data":{"ad_task":{"reward_red_packet_coupon":3}}})"));
    auto ad = AppComponent::AnswerReader::FromJson<R::AdInspireCallbackRoot>(
        R"({"status":1000,"data":{"reward_red_packet_coupon":3,"gold_got":40}})");
    ASSERT_TRUE(ad && ad->data);
    EXPECT_EQ(ad->data->reward_red_packet_coupon, 3);
    // A flag envelope: missing data is false, a null data fails.
    auto order = AppComponent::AnswerReader::FromJson<R::WithdrawOrderRoot>(R"({"status":1000})");
    ASSERT_TRUE(order);
    EXPECT_FALSE(order->data);
    EXPECT_FALSE(AppComponent::AnswerReader::FromJson<R::WithdrawOrderRoot>(
        R"({"status":1000,"data":null})"));
    // An integer in a long or float member reads; a decimal in an int member fails.
    EXPECT_TRUE(AppComponent::AnswerReader::FromJson<R::GamePlayStartRoot>(
        R"({"status":1000,"data":{"timestamp":5}})"));
    EXPECT_FALSE(AppComponent::AnswerReader::FromJson<R::GamePlayStartRoot>(
        R"({"status":1000,"data":{"finish_times":1.5}})"));
    auto empty = AppComponent::AnswerReader::FromJson<R::WithdrawProductsRoot>(
        R"({"status":1000,"data":[]})");
    // An empty list is a present value, so data is set and callers can tell it from an answer
    // without data.
    ASSERT_TRUE(empty && empty->data);
    EXPECT_TRUE(empty->data->empty());
}

}  // namespace
}  // namespace Pellimorne::App
