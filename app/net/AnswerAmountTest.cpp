// Money in answers: amounts that no balance can be are refused where the answer is read, the log
// names the family and the member, and the store keeps the last good answer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/net/AnswerReader.h"
#include "app/net/AnswerRecords.h"
#include "app/net/FamiliesTestSupport.h"
#include "engine/Debug.h"
#include "framework/core/Log.h"

namespace Pellimorne::AppComponent {
namespace {

using namespace NetRecords;
using nlohmann::json;

// Reads an answer of one record with a member set to a value; the refusal when it fails.
template <class RootT>
std::optional<std::string> Refusal(const std::string& answer) {
    // FromJson forgets the last refusal before it reads, so the text returned below belongs to
    // this answer and not to an earlier case on the same thread. The record itself is dropped
    // here; a test that needs its values calls FromJson directly.
    if (AnswerReader::FromJson<RootT>(answer)) return std::nullopt;
    return AnswerReader::LastRefusal().Describe();
}

// Reads whole bodies as UserInfoRoot and compares the full refusal text, so a case fails when the
// path is wrong as well as when the reason is.
TEST(AnswerAmounts, BadAmountsRefuseTheAnswerAndNameTheMember) {
    // A case pairs a whole body with the exact text that Describe must give for it.
    struct Case {
        const char* what;
        std::string body;
        std::string refusal;  // "" when the answer reads
    };
    // Wraps one member in the envelope, so a refusal from these cases starts with data.coin_brief.
    // The three closing braces end coin_brief, data and the root.
    auto user = [](const std::string& brief) {
        return R"({"status":1000,"data":{"coin_brief":{)" + brief + "}}}";
    };
    // The bounds are inclusive: 1000000000 gold and "10000.00" yuan read, 1000000001 and
    // "10000.01" do not. 1e12 is parsed as a floating number and does not read into the int
    // member, so UnreadAmountFault names the fault: past 1e9, hence beyond the bound. 1.5 takes
    // the same way but lies within the bound, hence not a whole number. 1e400 fits no double, so
    // the parse itself fails and no member is named.
    const Case cases[] = {
        // balances in gold and in yuan
        {"gold zero", user(R"("gold_balance":0)"), ""},
        {"gold at the bound", user(R"("gold_balance":1000000000)"), ""},
        {"gold negative", user(R"("gold_balance":-1)"), "data.coin_brief.gold_balance: negative"},
        {"gold past the bound", user(R"("gold_balance":1000000001)"),
         "data.coin_brief.gold_balance: beyond the bound"},
        {"gold past 32 bits", user(R"("gold_balance":1e12)"),
         "data.coin_brief.gold_balance: beyond the bound"},
        {"gold overflowing a double", user(R"("gold_balance":1e400)"), "answer: not JSON"},
        {"gold as text", user(R"("gold_balance":"120")"),
         "data.coin_brief.gold_balance: not a number"},
        {"gold as a fraction", user(R"("gold_balance":1.5)"),
         "data.coin_brief.gold_balance: not a whole number"},
        {"gold as null", user(R"("gold_balance":null)"),
         "data.coin_brief.gold_balance: not a number"},
        {"yuan text", user(R"("money_balance":"0.30")"), ""},
        {"yuan empty", user(R"("money_balance":"")"), ""},
        {"yuan at the bound", user(R"("money_balance":"10000.00")"), ""},
        {"yuan negative", user(R"("money_balance":"-0.30")"),
         "data.coin_brief.money_balance: negative"},
        {"yuan NaN", user(R"("money_balance":"NaN")"),
         "data.coin_brief.money_balance: not a number"},
        {"yuan infinite", user(R"("money_balance":"Infinity")"),
         "data.coin_brief.money_balance: not a number"},
        {"yuan exponent", user(R"("money_balance":"1e3")"),
         "data.coin_brief.money_balance: not a number"},
        {"yuan word", user(R"("money_balance":"abc")"),
         "data.coin_brief.money_balance: not a number"},
        {"yuan with a space", user(R"("money_balance":" 1")"),
         "data.coin_brief.money_balance: not a number"},
        {"yuan trailing point", user(R"("money_balance":"1.")"),
         "data.coin_brief.money_balance: not a number"},
        {"yuan huge", user(R"("money_balance":"10000.01")"),
         "data.coin_brief.money_balance: beyond the bound"},
        {"yuan as a number", user(R"("money_balance":0.3)"),
         "data.coin_brief.money_balance: of the wrong type"},
        {"coupons negative",
         R"({"status":1000,"data":{"red_packet_coupon_info":{"red_packet_coupon_balance":-5}}})",
         "data.red_packet_coupon_info.red_packet_coupon_balance: negative"},
        {"a member that holds no money may be negative",
         R"({"status":1000,"data":{"check_in":{"active_degree":-1}}})", ""},
    };
    for (const auto& c : cases) {
        // Adds the case's name to a failure message, since the cases share the same expectation
        // line.
        SCOPED_TRACE(c.what);
        auto refusal = Refusal<UserInfoRoot>(c.body);
        // A body that reads gives no refusal, and value_or turns that into the empty text the
        // table uses for it. Good and bad bodies thus share one comparison.
        EXPECT_EQ(refusal.value_or(""), c.refusal);
    }
}

// The other records that carry money, each with the path of its refused member.
TEST(AnswerAmounts, EveryRecordThatCarriesMoneyChecksIt) {
    // Here the amount sits directly in data, so the path is just two names joined by a point.
    EXPECT_EQ(Refusal<AdInspireCallbackRoot>(R"({"status":1000,"data":{"gold_got":-100}})"),
              "data.gold_got: negative");
    EXPECT_EQ(Refusal<TaskSubmitRoot>(R"({"status":1000,"data":{"gold_got":2000000000}})"),
              "data.gold_got: beyond the bound");
    EXPECT_EQ(Refusal<GamePlayStartRoot>(
                  R"({"status":1000,"data":{"user_task_info":{"reward":"-300"}}})"),
              "data.user_task_info.reward: negative");
    // The first item is good, which shows that the index counts from zero and names the item that
    // failed. The path is built from the inside out: reward, then [1].reward, then
    // task_list[1].reward, with no point before a bracket.
    EXPECT_EQ(Refusal<TaskLucky_critRoot>(
                  R"({"status":1000,"data":{"task_list":[{"reward":"10"},{"reward":"ten"}]}})"),
              "data.task_list[1].reward: not a number");
    // Two lists inside each other give two indexes. The path grows from amount to
    // last_finish_reward[0].amount, then gets the outer [0] with a point after it, then task_list
    // and data.
    EXPECT_EQ(
        Refusal<TaskLucky_critRoot>(
            R"({"status":1000,"data":{"task_list":[{"last_finish_reward":[{"amount":-1}]}]}})"),
        "data.task_list[0].last_finish_reward[0].amount: negative");
    // In this envelope data is itself the list, so the index follows data directly.
    EXPECT_EQ(Refusal<WithdrawProductsRoot>(
                  R"({"status":1000,"data":[{"actual_price":"0.3"},{"actual_price":"NaN"}]})"),
              "data[1].actual_price: not a number");
    EXPECT_EQ(Refusal<SavingBoxRoot>(R"({"status":1000,"data":{"today_can_receive_coin":-10}})"),
              "data.today_can_receive_coin: negative");
    // 99999 is a well-formed decimal and fails just because it is above 10000 yuan.
    EXPECT_EQ(Refusal<Task_UserFriendDividendRoot>(
                  R"({"status":1000,"data":{"withdraw_dividend":{"balance":"99999"}}})"),
              "data.withdraw_dividend.balance: beyond the bound");
    EXPECT_EQ(
        Refusal<Task_DailyPickRoot>(R"({"status":1000,"data":{"extra_conf":{"degree":-0.3}}})"),
        "data.extra_conf.degree: negative");
    // Good money reads as before.
    auto paid = AnswerReader::FromJson<AdInspireCallbackRoot>(
        R"({"status":1000,"data":{"gold_got":3000,"gold_balance":3000}})");
    // Stops the test here if the answer or its data is absent, as the next line reads through
    // both.
    ASSERT_TRUE(paid && paid->data);
    EXPECT_EQ(paid->data->gold_got, 3000);
    // A failure that is not about money still names its member.
    EXPECT_EQ(Refusal<UserInfoRoot>(R"({"status":1000,"data":{"invite_code":7}})"),
              "data.invite_code: of the wrong type");
    // The parse fails before a member is visited, so the path stays empty and Describe writes
    // "answer" in its place.
    EXPECT_EQ(Refusal<UserInfoRoot>("{"), "answer: not JSON");
}

}  // namespace

namespace Testing {
namespace {

// Captures the error lines of the log.
class AnswerAmountsFamiliesTest : public FamiliesTest {
public:
    // The handler is attached after the base set-up, so error lines logged during that set-up are
    // not collected.
    void SetUp() override {
        FamiliesTest::SetUp();
        Framework::Log::EnableLog(Framework::Log::LogFilter::logError);
        // These tests cause error lines on purpose and read them through the handler, so the
        // console stays quiet until TearDown.
        Engine::Debug::SetConsoleOutput(false);
        Engine::Debug::LogMessageReceived() += m_handler;
    }
    // Undoes SetUp in the opposite order. The handler holds a pointer to this fixture, so it must
    // be off the log before the fixture is destroyed; a later log line would otherwise call into a
    // dead object.
    void TearDown() override {
        Engine::Debug::LogMessageReceived() -= m_handler;
        Engine::Debug::SetConsoleOutput(true);
        FamiliesTest::TearDown();
    }
    // Filled by the handler in the order the lines are logged. It grows through the whole test, so
    // a test that counts lines clears it first.
    std::vector<std::string> errors;

private:
    // Kept as a member so that SetUp and TearDown give the log the same delegate. It drops
    // everything but errors, so a warning or a plain message cannot upset the count of refusals.
    Engine::Delegate<Engine::Debug::LogHandler> m_handler{
        [this](const std::string& text, const std::string&, Engine::LogType type) {
            if (type == Engine::LogType::Error) errors.push_back(text);
        }};
};

// Each family gets a good answer, then a bad one: the store and what the game shows keep the good
// one, the send fails (at its time-out), the log names the family and the member but not the
// value, and the next good answer is taken again.
TEST_F(AnswerAmountsFamiliesTest, TheStoreKeepsTheLastGoodAnswer) {
    LogIn();
    // The family is the name expected in the log line, and the path is where the server's script
    // is set. The function shown turns what the store gives out into one text, so that families
    // with different getters can be compared in the same way.
    struct Case {
        const char* family;
        const char* path;
        std::function<void(HTTPNetMgr&, Action, Action)> send;
        json bad;
        const char* logged;
        std::function<std::string(NetData&)> shown;
    };
    using PT = HTTPNetMgr::ProductType;
    // The second UserInfo case has a valid gold balance of 10 beside a yuan text of NaN. The 10
    // must not reach the store either, because a record is taken whole or not at all. The first
    // case turns this round: bad gold beside a good "0.00".
    const Case cases[] = {
        {"UserInfo", "auth/user/info", [](auto& n, auto s, auto f) { n.SendUserInfoRequest(s, f); },
         json{{"coin_brief", {{"gold_balance", -777}, {"money_balance", "0.00"}}}},
         "data.coin_brief.gold_balance: negative",
         [](NetData& s) { return s.PlayerAccountGoldStr() + "|" + s.PlayerAccountMoney(); }},
        {"UserInfo", "auth/user/info", [](auto& n, auto s, auto f) { n.SendUserInfoRequest(s, f); },
         json{{"coin_brief", {{"gold_balance", 10}, {"money_balance", "NaN"}}}},
         "data.coin_brief.money_balance: not a number",
         [](NetData& s) { return s.PlayerAccountGoldStr() + "|" + s.PlayerAccountMoney(); }},
        {"SavingBox", "auth/savingbox",
         [](auto& n, auto s, auto f) { n.SendSavingBoxRequest(s, f); },
         json{{"today_can_receive_coin", 4000000000.0}, {"today_saving_coin", 0}},
         "data.today_can_receive_coin: beyond the bound",
         [](NetData& s) { return std::to_string(s.TodayCanReceiveCoin()); }},
        {"WithdrawProducts", "auth/withdraw/products",
         [](auto& n, auto s, auto f) { n.SendWithdrawProductsRequest(s, f, PT::wechat); },
         json::array({{{"id", 101}, {"actual_price", "-0.3"}, {"name", "0.3元"}}}),
         "data[0].actual_price: negative",
         [](NetData& s) {
             // Tests for an absent list and for an empty one before taking the first product, and
             // gives a fixed word for both.
             return s.ProductListWX() && !s.ProductListWX()->empty()
                        ? s.ProductListWX()->front().actual_price
                        : std::string("none");
         }},
        {"Task_UserFriendDividend", "auth/user/friend_dividend",
         [](auto& n, auto s, auto f) { n.SendTask_UserFriendDividendRequest(s, f); },
         json{{"withdraw_dividend", {{"balance", "Infinity"}}}},
         "data.withdraw_dividend.balance: not a number",
         [](NetData& s) {
             // The record may be null, so the balance is read only after the test for it.
             auto d = s.GetWithdraw_dividend_Data();
             return d ? d->balance : std::string("none");
         }},
    };
    for (const auto& c : cases) {
        // Two cases share the family UserInfo, so the trace adds the expected fault to tell them
        // apart.
        SCOPED_TRACE(std::string(c.family) + " " + c.logged);
        server->ClearScripts();
        // An assertion and not an expectation: without a first success there is no good value for
        // the rest of the case to compare with.
        ASSERT_EQ(Outcome([&](Action ok, Action fail) { c.send(*net, ok, fail); }),
                  std::vector<std::string>{"success"});
        // Taken before the bad script is set, and held as a text of its own, so later answers
        // cannot change it.
        const std::string good = c.shown(*store);

        Blokora::DevServer::Script bad;
        // The status says success, so the amount in the data is what makes this answer fail.
        bad.status = 1000;
        bad.data = c.bad;
        server->SetScript(c.path, bad);
        // Drops lines from the earlier steps, so the count below covers this one bad answer.
        errors.clear();
        EXPECT_EQ(Outcome([&](Action ok, Action fail) { c.send(*net, ok, fail); }),
                  std::vector<std::string>{"fail"});
        EXPECT_EQ(c.shown(*store), good);
        // Must stop the test when it fails, since errors[0] does not exist in an empty list.
        // Exactly one line also means that a refusal is not logged twice.
        ASSERT_EQ(errors.size(), 1u);
        // Compares the whole line, which also proves that the refused value, such as -777, is not
        // in it.
        EXPECT_EQ(errors[0],
                  std::string("HTTPNetMgr: answer of ") + c.family + " refused: " + c.logged);

        // Takes the bad script away, so that the same request can succeed again and show that a
        // refusal does not block the family.
        server->ClearScripts();
        ASSERT_EQ(Outcome([&](Action ok, Action fail) { c.send(*net, ok, fail); }),
                  std::vector<std::string>{"success"});
        EXPECT_EQ(c.shown(*store), good);
        Idle();
    }
}

// An ad verification that claims a payment no balance can hold pays nothing: the reward getter the
// cash flows read stays at the last good payment.
TEST_F(AnswerAmountsFamiliesTest, AVerificationWithABadPaymentPaysNothing) {
    LogIn();
    Blokora::DevServer::Script paid;
    paid.status = 1000;
    // This good payment comes first and brings the getter to 300, the figure that the bad answers
    // below must leave alone.
    paid.data = json{{"gold_got", 3000}, {"gold_balance", 3000}};
    server->SetScript("auth/ad/inspire/verify", paid);
    ASSERT_EQ(
        Outcome([&](Action ok, Action fail) { net->SendTaskLevel4in1AdRewardRequest(ok, fail); }),
        std::vector<std::string>{"success"});
    EXPECT_EQ(store->GetLevelPocketReward(), 300);
    // One payment for each kind of fault: below zero, past the bound of 1e9, and a text where a
    // number belongs. The text has the very digits of the good payment and is refused all the
    // same.
    for (const json& gold : {json(-3000), json(5e9), json("3000")}) {
        // The cases have no names, so the JSON text of the value identifies them in a failure.
        SCOPED_TRACE(gold.dump());
        Blokora::DevServer::Script bad;
        bad.status = 1000;
        bad.data = json{{"gold_got", gold}};
        server->SetScript("auth/ad/inspire/verify", bad);
        EXPECT_EQ(Outcome([&](Action ok, Action fail) {
                      net->SendTaskLevel4in1AdRewardRequest(ok, fail);
                  }),
                  std::vector<std::string>{"fail"});
        // Checked after each bad payment, so a change is caught at the value that caused it.
        EXPECT_EQ(store->GetLevelPocketReward(), 300);
    }
}

}  // namespace
}  // namespace Testing
}  // namespace Pellimorne::AppComponent
