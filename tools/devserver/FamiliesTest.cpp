// The request families against a server in this process, over loopback: each family's success
// path and the checks that refuse, the record shapes, the state across a restart and the knobs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <httplib.h>

#include "framework/data/Encrypt.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/testdata/RecordShapes.h"

namespace Blokora::DevServer {
namespace {

using nlohmann::json;
using Pellimorne::Framework::Encrypt;
namespace fs = std::filesystem;

// Server and tests must hold the same key and secret, as each side works out the signature for
// itself; Start hands them to the server and Target signs with them.
constexpr const char* kKey = "12345678";
constexpr const char* kSecret = "00112233445566778899aabbccddeeff";
// DES takes a key of eight bytes. The same key enciphers touch proofs and, in the real-name test,
// the identity number.
constexpr const char* kBodyKey = "Tk8sPx2q";
constexpr const char* kLevelOffset = "137.25;-42.5;8.125";
constexpr const char* kLuckOffset = "61.5;19.75;-3.25";
constexpr const char* kBubbleOffset = "-88.125;44;12.5";

// Escapes what a URI may not hold and leaves "+", "/", "=" as the client does.
std::string Escape(const std::string& v) {
    std::string out;
    char buf[4];
    for (unsigned char c : v) {
        // The last three marks occur in Base64, so a proof travels unescaped in a query and the
        // server must not turn its plus signs into spaces. Other bytes are escaped one by one: 你
        // becomes %E4%BD%A0.
        if (std::isalnum(c) || std::string_view("_-.+/=").find(c) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// Gives the enciphered text in the form that the known answer in the TouchProof test pins down.
// The input need not be a proof: the real-name test passes an identity number through it.
std::string Proof(const std::string& vector) {
    return *Encrypt::DESEnCode(vector, kBodyKey);
}

// The play-end body in the client's key order.
std::string EndBody(const std::string& key, const std::string& id, const std::string& screen,
                    const std::string& gyro, const std::string& playTime = "31500") {
    // The JSON library sorts object keys, which yields this alphabetical order however the lines
    // are arranged. All five values are strings, the play time included. The parameters take the
    // screen proof before the gyroscope one, the reverse of the body.
    return json{{"play_time", playTime},
                {"task_id", id},
                {"task_key", key},
                {"touch_gyroscope", gyro},
                {"touch_screen", screen}}
        .dump();
}

// Keeps one server, its directory and the open ids handed out so far. Login fills uids, and Common
// puts the device's entry into later requests, so a test switches devices just by naming another
// one.
class Families : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("devserver-families-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        Start();
    }
    void TearDown() override {
        server.reset();
        fs::remove_all(dir);
    }
    // Run by SetUp and again by the restart test on the same directory. The old server has to be
    // reset before a second call: the assignment destroys it after the new one is built, when its
    // last state might not be on disk yet.
    void Start() {
        Options options{dir.string(), kKey, kSecret, "", ""};
        options.postBodyKey = kBodyKey;
        // Offsets are agreed per task key; a proof made with another packet's set is refused, as
        // the play-end test shows.
        options.proofOffsets = {{"a_level_reward", kLevelOffset},
                                {"a_lucky_red_packet", kLuckOffset},
                                {"a_bubble_red_packet", kBubbleOffset}};
        server = std::make_unique<Server>(options);
        port = server->Start(0);
        ASSERT_GT(port, 0);
    }

    // Indexing uids adds an empty entry for a device that has not logged in, so its requests go
    // out with an empty open_uid.
    std::map<std::string, std::string> Common(const std::string& device) {
        return {{"app_key", kKey},   {"ver_name", "1.0.0"},      {"ver_code", "100"},
                {"channel", "test"}, {"device_id", device},      {"up", "ANDROID"},
                {"app_ts", "1"},     {"open_uid", uids[device]}, {"root", "0"},
                {"sim_count", "0"},  {"dev_mode", "0"},          {"simulator", "0"}};
    }
    // Values in extra join the signature and win over a common value of the same name.
    std::string Target(const std::string& family, const std::string& device,
                       const std::map<std::string, std::string>& extra) {
        auto params = Common(device);
        for (const auto& [k, v] : extra) params[k] = v;
        // In C++17 the right side is evaluated first, so Sign works on the map before app_sign is
        // in it. It must see the raw values; Escape is applied afterwards, to the query string.
        params["app_sign"] = Server::Sign(params, kSecret);
        std::string q;
        for (const auto& [k, v] : params) q += (q.empty() ? "" : "&") + k + "=" + Escape(v);
        return "/lumafox/api/" + family + "?" + q;
    }
    // The body goes out with POST alone and is not part of the signature. A missing response
    // becomes an object without a status, and a body that is not JSON a discarded value, so
    // neither can pass for a proper answer.
    json Send(const std::string& method, const std::string& family, const std::string& device,
              const std::map<std::string, std::string>& extra = {}, const std::string& body = "") {
        httplib::Client client("127.0.0.1", port);
        std::string target = Target(family, device, extra);
        auto res = method == "GET" ? client.Get(target.c_str())
                                   : client.Post(target.c_str(), body, "application/json");
        if (!res) return json{{"transport", "none"}};
        return json::parse(res->body, nullptr, false);
    }
    json Get(const std::string& family, const std::map<std::string, std::string>& extra = {},
             const std::string& device = "dev-a") {
        return Send("GET", family, device, extra);
    }
    // The body stands before the device, so a call for another device without a body passes an
    // empty string in between.
    json Post(const std::string& family, const std::map<std::string, std::string>& extra = {},
              const std::string& body = "", const std::string& device = "dev-a") {
        return Send("POST", family, device, extra, body);
    }
    void Login(const std::string& device = "dev-a") {
        // Clears the old id first: a login is sent without an open_uid, also when the device had
        // one.
        uids[device] = "";
        json answer = Send("POST", "login/visitor", device);
        ASSERT_EQ(answer["status"], 1000);
        uids[device] = answer["data"]["open_uid"];
    }
    // Asks the server as a client would, so it counts as a request, needs a live session and
    // throws when the answer has no balance.
    int64_t Gold(const std::string& device = "dev-a") {
        return Get("auth/user/info", {}, device)["data"]["coin_brief"]["gold_balance"];
    }
    // Seeds a device's record, as a test of the client would through the control interface.
    void Patch(const json& patch, const std::string& device = "dev-a") {
        // Acts on the server object directly, not through HTTP. Top-level keys left out of the
        // patch keep their values, which the withdrawal test uses to build up a record in steps.
        ASSERT_TRUE(server->PatchDevice(device, patch));
    }
    // Starts a packet's play and gives its task id.
    std::string StartPlay(const std::string& key, const std::string& device = "dev-a") {
        json answer = Post("auth/game/play/start", {}, json{{"task_key", key}}.dump(), device);
        // EXPECT, since ASSERT cannot be used in a function that returns a value. At the daily
        // limit user_task_info is null and value() throws, so this helper is for plays below the
        // limit.
        EXPECT_EQ(answer["status"], 1000) << answer.dump();
        return answer["data"]["user_task_info"].value("task_id", "");
    }
    // Uses the same proof for screen and gyroscope. An offset sent bare stands for a play without
    // taps, which the server accepts.
    json EndPlay(const std::string& key, const std::string& id, const std::string& offset,
                 std::map<std::string, std::string> query = {}) {
        return Post("auth/game/play/end", query, EndBody(key, id, Proof(offset), Proof(offset)));
    }

    fs::path dir;
    std::unique_ptr<Server> server;
    int port = 0;
    std::map<std::string, std::string> uids;
};

// A transport failure has no status and reads 0, which no test expects from the server. A
// discarded value is not an object, so value() throws on it.
int Status(const json& answer) {
    return answer.value("status", 0);
}

// Walks one device through the families in an order that matters. Login order fixes the codes:
// dev-a holds K100001 and dev-b K100002, which dev-a then enters. The savings box can pay because
// earlier rewards filled it, and the logoff stands last because it ends the session the other rows
// need.
TEST_F(Families, EveryFamilyAnswersInItsRecordShape) {
    Login();
    Login("dev-b");
    // The level play stays open for the play-end row, while the bubble play must have ended before
    // the table asks for its double reward.
    std::string level = StartPlay("a_level_reward");
    std::string bubble = StartPlay("a_bubble_red_packet");
    ASSERT_EQ(Status(EndPlay("a_bubble_red_packet", bubble, kBubbleOffset)), 1000);
    struct Case {
        const char* method;
        const char* family;
        std::map<std::string, std::string> query;
        std::string body;
        // The expected form of the data: "R:" names a record, "L:" a list of such records, and "b"
        // is a plain boolean.
        const char* data;
    } cases[] = {
        {"GET", "version/check", {}, "", "R:VersionCheckData"},
        {"POST", "login/visitor", {}, "", "R:LoginVisitorData"},
        {"GET", "auth/user/info", {}, "", "R:UserInfoData"},
        {"POST", "auth/user/invite", {{"invite_code", "K100002"}}, "", "b"},
        {"POST", "word/check", {{"content", "你好"}}, "", "b"},
        {"GET", "auth/game/website/list", {{"game_cp_type", "0"}}, "", "L:PromotionAppsListData"},
        {"GET",
         "auth/task/a_daily_reward",
         {{"taskKey", "a_daily_reward"}},
         "",
         "R:TaskEveryDay1stAboardData"},
        {"GET", "auth/task/daily/login", {}, "", "R:TaskDailyLoginData"},
        {"GET", "auth/task/inspire_times", {}, "", "R:TaskInspire_TimesData"},
        {"GET", "auth/task/daily_pick", {}, "", "R:Task_DailyPickData"},
        {"GET", "auth/task/lucky_crit", {}, "", "R:TaskLucky_critData"},
        {"GET", "auth/task/a_withdraw_ad", {}, "", "R:TaskTaskKeyData"},
        {"GET", "auth/task/a_daily_pick_1", {}, "", "R:TaskTaskKeyData"},
        {"GET",
         "auth/task/a_bubble_gkjl_red_packet",
         {{"pre_task_id", bubble}},
         "",
         "R:TaskTaskKeyData"},
        {"POST",
         "auth/game/play/start",
         {},
         R"({"task_key":"a_lucky_red_packet"})",
         "R:GamePlayTaskData"},
        {"POST",
         "auth/game/play/end",
         {},
         EndBody("a_level_reward", level, Proof(kLevelOffset), Proof(kLevelOffset)),
         "R:GamePlayTaskData"},
        {"POST",
         "auth/game/rank/v1",
         {},
         R"({"end_time":70,"rank_type":"time","score":60,"start_time":10,"time_type":"day;week;month;total"})",
         "R:GameRankData"},
        {"GET", "auth/game/rank/user", {{"language", "cn"}}, "", "R:GameRankUserData"},
        {"GET",
         "auth/redpacket/coupon/withdraw/products",
         {{"withdraw_type", "wxpay"}},
         "",
         "L:CouponWithdrawProductsData"},
        {"GET",
         "auth/withdraw/products",
         {{"product_type", "alipay"}},
         "",
         "L:WithdrawProductsData"},
        {"POST",
         "auth/withdraw/order/pre/check",
         {{"product_id", "101"}},
         "",
         "R:WithdrawOrderPreCheckData"},
        {"POST",
         "auth/account/bind/id_card",
         {{"real_name", "张三"}, {"id_no", Proof("11010519491231002X")}},
         "",
         "R:UserIdCardAuthenticationData"},
        {"GET", "auth/user/id_card/authentication", {}, "", "R:UserIdCardAuthenticationData"},
        {"GET", "auth/withdraw/account/info", {}, "", "R:WithdrawAccountInfoData"},
        {"GET", "auth/user/invite/contribution/degrees", {}, "", "R:InviteContributionDegreesData"},
        {"GET", "auth/user/invite/friends", {}, "", "R:UserInviteFriendsData"},
        {"GET", "auth/user/friend_dividend", {}, "", "R:Task_UserFriendDividendData"},
        {"GET", "auth/savingbox", {}, "", "R:SavingBoxData"},
        {"POST", "auth/savingbox/receive", {}, "", "b"},
        {"POST", "auth/user/black", {{"reason_type", "8"}}, "", "b"},
        {"POST", "auth/user/logoff", {{"reason", "不玩了"}}, "", "b"},
    };
    for (const auto& c : cases) {
        json answer = Send(c.method, c.family, "dev-a", c.query, c.body);
        EXPECT_EQ(Status(answer), 1000) << c.family << ": " << answer.dump();
        // The checker returns an empty text when the shape fits and a non-empty one otherwise.
        EXPECT_EQ(Shapes::CheckAnswer(answer, c.data), "") << c.family << ": " << answer.dump();
    }
    // The friend's side of the invite, with the inviter's name.
    json friends = Get("auth/user/invite/friends", {}, "dev-b");
    EXPECT_EQ(Shapes::CheckAnswer(friends, "R:UserInviteFriendsData"), "");
    // dev-a entered dev-b's code in the table, so it is the one friend listed, and it stays listed
    // after its logoff.
    ASSERT_EQ(friends["data"]["friends"].size(), 1u);
    json info = Get("auth/user/info", {}, "dev-b");
    EXPECT_EQ(Shapes::CheckAnswer(info, "R:UserInfoData"), "");
}

// Tests the checker itself, since the shape checks in the other tests would mean nothing if it
// accepted everything.
TEST(RecordShapes, TheCheckerRefusesWhatTheClientsReaderRefuses) {
    json ok = {{"today_can_receive_coin", 1}, {"today_saving_coin", 2}};
    EXPECT_EQ(Shapes::CheckRecord(ok, "SavingBoxData", "d"), "");
    // Each variant spoils the good record in one way: a key too many, a key too few, a fraction,
    // 2^33 (8589934592, too wide for 32 bits), a number as text, and null.
    json extra = ok;
    extra["more"] = 1;
    json missing = {{"today_can_receive_coin", 1}};
    json decimal = {{"today_can_receive_coin", 1.5}, {"today_saving_coin", 2}};
    json wide = {{"today_can_receive_coin", int64_t(1) << 33}, {"today_saving_coin", 2}};
    json text = {{"today_can_receive_coin", "1"}, {"today_saving_coin", 2}};
    json null = {{"today_can_receive_coin", nullptr}, {"today_saving_coin", 2}};
    for (const json& bad : {extra, missing, decimal, wide, text, null}) {
        EXPECT_NE(Shapes::CheckRecord(bad, "SavingBoxData", "d"), "") << bad.dump();
    }
    // A null is refused where a boolean is expected, even under status 1000.
    EXPECT_NE(Shapes::CheckAnswer(json{{"status", 1000}, {"desc", ""}, {"data", nullptr}}, "b"),
              "");
    // A list entry with an avatar and nothing else must not pass.
    EXPECT_NE(
        Shapes::CheckRecord(json{{"friends", {{{"avatar", ""}}}}}, "UserInviteFriendsData", "d"),
        "");
}

// An open id lasts through repeated logins and ends with the logoff, but the account goes on:
// after the next login the id is new and the uid is still 100001.
TEST_F(Families, LoginKeepsTheIdentityAndLogoutEndsTheSession) {
    Login();
    std::string first = uids["dev-a"];
    json info = Get("auth/user/info");
    EXPECT_EQ(info["data"]["invite_code"], "K100001");
    // The first day already counts as day one of the streak.
    EXPECT_EQ(info["data"]["check_in"]["continue_days"], 1);
    Login();
    EXPECT_EQ(uids["dev-a"], first);
    EXPECT_EQ(Status(Post("auth/user/logoff", {{"reason", "x"}})), 1000);
    EXPECT_EQ(Status(Get("auth/user/info")), 4002);
    Login();
    EXPECT_NE(uids["dev-a"], first);
    EXPECT_EQ(Get("auth/user/info")["data"]["uid"], 100001);
}

// Each row has one thing wrong and carries a valid signature and session, so the refusal comes
// from the routing or the family's own check. A wrong method or an unknown path gives 4004, a bad
// value 4003. In the invite code with a symbol the ampersand is escaped and arrives as part of the
// value.
TEST_F(Families, RequestsThatARealServerRefuses) {
    Login();
    Login("dev-b");
    struct Case {
        const char* name;
        const char* method;
        std::string family;
        std::map<std::string, std::string> query;
        int status;
    } cases[] = {
        {"GET on a POST family", "GET", "auth/withdraw/order", {{"product_id", "101"}}, 4004},
        {"unknown path", "GET", "auth/no/such", {}, 4004},
        {"invite code of nobody", "POST", "auth/user/invite", {{"invite_code", "K999"}}, 4003},
        {"own invite code", "POST", "auth/user/invite", {{"invite_code", "K100001"}}, 4003},
        {"invite code with a symbol",
         "POST",
         "auth/user/invite",
         {{"invite_code", "K1&x=1"}},
         4003},
        {"logout without a reason", "POST", "auth/user/logoff", {}, 4003},
        {"word check without content", "POST", "word/check", {}, 4003},
        {"promotion type not a number",
         "GET",
         "auth/game/website/list",
         {{"game_cp_type", "x"}},
         4003},
        {"rank query in another language",
         "GET",
         "auth/game/rank/user",
         {{"language", "fr"}},
         4003},
        {"products of another type",
         "GET",
         "auth/withdraw/products",
         {{"product_type", "bank"}},
         4003},
        {"coupon products without a type",
         "GET",
         "auth/redpacket/coupon/withdraw/products",
         {},
         4003},
        {"black list reason not a number", "POST", "auth/user/black", {{"reason_type", ""}}, 4003},
    };
    for (const auto& c : cases) {
        json answer = Send(c.method, c.family, "dev-a", c.query);
        EXPECT_EQ(Status(answer), c.status) << c.name << ": " << answer.dump();
        // Refusals share one form: a text in desc and no data key at all, not even a null one.
        EXPECT_FALSE(answer["desc"].get<std::string>().empty()) << c.name;
        EXPECT_FALSE(answer.contains("data")) << c.name;
    }
    // A binding that succeeded once is refused the second time.
    EXPECT_EQ(Status(Post("auth/user/invite", {{"invite_code", "K100002"}})), 1000);
    // The refused codes in the table left no binding behind, or the success just before would have
    // met this refusal instead.
    json again = Post("auth/user/invite", {{"invite_code", "K100002"}});
    EXPECT_EQ(Status(again), 4003);
    EXPECT_EQ(again["desc"], "已填写过邀请码");
}

TEST_F(Families, QueryValuesAreReadAsTheClientWroteThem) {
    Login();
    // "+" stays a plus sign (it is not a space), so the signature over the raw value holds.
    EXPECT_EQ(Post("word/check", {{"content", "a+b=c d/赌博"}})["data"], false);
    // The verdict is in data: the text holding 赌博 got false above, this one gets true.
    EXPECT_EQ(Post("word/check", {{"content", "a+b"}})["data"], true);
    httplib::Client client("127.0.0.1", port);
    std::string target = Target("version/check", "dev-a", {});
    // The repeated parameter has the same value as the signed one and is still refused, with the
    // status of a bad signature.
    auto twice = client.Get((target + "&channel=test").c_str());
    EXPECT_EQ(json::parse(twice->body)["status"], 4001);
    // An escape cut short, one hex digit where two belong, ends in the same status.
    auto broken = client.Get((target + "&x=%4").c_str());
    EXPECT_EQ(json::parse(broken->body)["status"], 4001);
}

// Follows one pocket from locked to paid. The task key in the path must match the one in the
// query, and the instance id taken from the listing pays once.
TEST_F(Families, TaskSubmitsPayOncePerCompletedTask) {
    Login();
    // The lucky-crit pockets open at 25, 60 and 100 percent; each crit ad adds ten.
    json crit = Get("auth/task/lucky_crit")["data"];
    std::string pocket = crit["task_list"][0]["task_id"];
    std::string path = "auth/task/submit/a_lucky_crit_1";
    // An empty second argument stands for the usual path, so a refusal row can name another.
    auto submit = [&](std::map<std::string, std::string> q, const std::string& p = "") {
        return Post(p.empty() ? path : p, q);
    };
    std::map<std::string, std::string> good{
        {"taskKey", "a_lucky_crit_1"}, {"task_id", pocket}, {"position", "reward"}};
    // This refusal uses nothing up: the same parameters succeed further down, once the degree is
    // reached.
    json early = submit(good);
    EXPECT_EQ(Status(early), 4003);
    EXPECT_EQ(early["desc"], "任务未完成");
    // Three ads raise the degree to 30, past the first pocket's 25. Every round fetches the ad id
    // anew, because an id that has been paid is refused.
    for (int i = 0; i < 3; ++i) {
        std::string ad = Get("auth/task/lucky_crit")["data"]["ad_task"]["task_id"];
        json paid = Post("auth/ad/inspire/verify", {{"ad_master", "topon"},
                                                    {"ad_space", "Crit"},
                                                    {"task_key", "a_lucky_crit_ad"},
                                                    {"task_id", ad},
                                                    {"finish", "1"},
                                                    {"play_time", "15000"}});
        ASSERT_EQ(Status(paid), 1000) << paid.dump();
        EXPECT_EQ(paid["data"]["gold_got"], 80);
    }
    EXPECT_EQ(Get("auth/task/lucky_crit")["data"]["degree"], 30);
    // These run when the pocket is already due, so that each refusal comes from the changed value
    // and not from an unfinished task.
    struct Case {
        const char* name;
        std::string path;
        std::map<std::string, std::string> query;
        const char* desc;
    } refusals[] = {
        {"key in the query differs from the path",
         path,
         {{"taskKey", "a_lucky_crit_2"}, {"task_id", pocket}, {"position", "reward"}},
         "taskKey 与任务不符"},
        {"position other than reward",
         path,
         {{"taskKey", "a_lucky_crit_1"}, {"task_id", pocket}, {"position", "top"}},
         "position 不正确"},
        {"no task id",
         path,
         {{"taskKey", "a_lucky_crit_1"}, {"position", "reward"}},
         "缺少 task_id"},
        {"task id of another instance",
         path,
         {{"taskKey", "a_lucky_crit_1"}, {"task_id", "1t999"}, {"position", "reward"}},
         "任务已失效"},
        {"unknown task",
         "auth/task/submit/a_nothing",
         {{"taskKey", "a_nothing"}, {"task_id", pocket}, {"position", "reward"}},
         "任务不存在"},
        {"a key that climbs out of the path",
         "auth/task/submit/..%2Fsavingbox",
         {{"taskKey", "../savingbox"}, {"task_id", pocket}, {"position", "reward"}},
         "任务不存在"},
        {"an ad task is not submitted",
         "auth/task/submit/a_lucky_crit_ad",
         {{"taskKey", "a_lucky_crit_ad"}, {"task_id", pocket}, {"position", "reward"}},
         "任务不存在"},
    };
    for (const auto& c : refusals) {
        json answer = submit(c.query, c.path);
        EXPECT_EQ(Status(answer), 4003) << c.name;
        EXPECT_EQ(answer["desc"], c.desc) << c.name;
    }
    // Three ads at 80 gold make 240 here; the submit brings it to 1240, where the repeat leaves
    // it.
    int64_t before = Gold();
    json paid = submit(good);
    ASSERT_EQ(Status(paid), 1000) << paid.dump();
    EXPECT_EQ(paid["data"]["gold_got"], 1000);
    EXPECT_EQ(paid["data"]["gold_balance"], before + 1000);
    EXPECT_EQ(Gold(), before + 1000);
    json twice = submit(good);
    EXPECT_EQ(Status(twice), 4003);
    // A paid id is still recognised: it gets its own message, different from the one for an id of
    // another instance.
    EXPECT_EQ(twice["desc"], "奖励已领取");
    EXPECT_EQ(Gold(), before + 1000);
    // The pocket now reads as opened, with what it paid.
    json opened = Get("auth/task/lucky_crit")["data"]["task_list"][0];
    EXPECT_EQ(opened["finish_times"], 1);
    EXPECT_EQ(opened["last_finish_reward"][0]["amount"], 1000);
    // Once the old id has paid, the listing gives the pocket a new one.
    EXPECT_NE(opened["task_id"], pocket);
}

// The row is reached in two steps: the overview lists its key, and the task family under that key
// gives the id to claim with.
TEST_F(Families, DailyPickRowIsClaimedThroughItsKeyAndId) {
    Login();
    std::string row = Get("auth/task/daily_pick")["data"]["daily_conf"][0]["task_key"];
    EXPECT_EQ(row, "a_daily_pick_1");
    json item = Get("auth/task/" + row)["data"];
    std::map<std::string, std::string> claim{
        {"taskKey", item["key"]}, {"task_id", item["task_id"]}, {"position", "reward"}};
    EXPECT_EQ(Post("auth/task/submit/" + row, claim)["desc"], "任务未完成");
    std::string ad = Get("auth/task/daily_pick")["data"]["ad_task"]["task_id"];
    ASSERT_EQ(Status(Post("auth/ad/inspire/verify", {{"ad_master", "topon"},
                                                     {"ad_space", "DailyPick"},
                                                     {"task_key", "a_daily_pick_ad"},
                                                     {"task_id", ad},
                                                     {"finish", "1"},
                                                     {"play_time", "0"}})),
              1000);
    // A single finished ad fills the first row, and the id fetched before that ad stays good for
    // the claim.
    EXPECT_EQ(Get("auth/task/daily_pick")["data"]["daily_conf"][0]["degree"], 1.0);
    EXPECT_EQ(Status(Post("auth/task/submit/" + row, claim)), 1000);
    EXPECT_EQ(Get("auth/task/daily_pick")["data"]["daily_conf"][0]["show_strategy"], "2");
    // The path has the form of a task request but its key is unknown, hence 4003 and not the 4004
    // of an unknown path.
    EXPECT_EQ(Status(Get("auth/task/a_no_such_row")), 4003);
}

// A finished video pays the task named in its query, provided network, space, task key, task id
// and finish mark fit together. The lottery differs: its video names no task and earns one draw.
TEST_F(Families, AdVerificationsPayTheirTaskOnce) {
    Login();
    std::string aboard =
        Get("auth/task/a_daily_reward", {{"taskKey", "a_daily_reward"}})["data"]["task_id"];
    std::map<std::string, std::string> good{
        {"ad_master", "topon"}, {"ad_space", "aboard"}, {"task_key", "a_daily_reward"},
        {"task_id", aboard},    {"finish", "1"},        {"play_time", "31500"}};
    // This helper and the next copy the good query and spoil one value, so a refusal points at
    // that value.
    auto with = [&](const char* key, const char* value) {
        auto q = good;
        q[key] = value;
        return q;
    };
    auto without = [&](const char* key) {
        auto q = good;
        q.erase(key);
        return q;
    };
    struct Case {
        const char* name;
        std::map<std::string, std::string> query;
    } refusals[] = {
        {"another ad network", with("ad_master", "other")},
        {"video not finished", with("finish", "0")},
        {"watch time not a number", with("play_time", "-5")},
        {"empty watch time", with("play_time", "")},
        {"no ad space", without("ad_space")},
        {"space of another task", with("task_key", "a_withdraw_ad")},
        {"empty task id", with("task_id", "")},
        {"stale task id", with("task_id", "1t777")},
        {"unknown space with a task", with("ad_space", "nowhere")},
    };
    for (const auto& c : refusals) {
        json answer = Post("auth/ad/inspire/verify", c.query);
        EXPECT_EQ(Status(answer), 4003) << c.name << ": " << answer.dump();
    }
    EXPECT_EQ(Get("auth/task/inspire_times")["data"]["task_list"][0]["task_degree"], 0)
        << "refused videos do not count";
    json paid = Post("auth/ad/inspire/verify", good);
    ASSERT_EQ(Status(paid), 1000) << paid.dump();
    EXPECT_EQ(paid["data"]["gold_got"], 500);
    EXPECT_EQ(paid["data"]["reward_red_packet_coupon"], 2);
    json twice = Post("auth/ad/inspire/verify", good);
    // A repeat is told that the reward was already given, and the balance below stays at 500.
    EXPECT_EQ(twice["desc"], "奖励已发放");
    EXPECT_EQ(Gold(), 500);
    json first = Get("auth/task/a_daily_reward", {{"taskKey", "a_daily_reward"}})["data"];
    EXPECT_EQ(first["finish_times"], 1);
    EXPECT_EQ(first["task_status"], "2");
    EXPECT_EQ(Status(Get("auth/task/a_daily_reward", {{"taskKey", "other"}})), 4003);
    // The lottery's video carries its own space and no task; it earns one award.
    EXPECT_EQ(Status(Post("auth/lottery/draw/award/money", {{"award_id", "1"}})), 4003);
    EXPECT_EQ(Status(Post("auth/ad/inspire/verify", {{"ad_master", "topon"},
                                                     {"ad_space", "lottery_draw_inspire_ad"},
                                                     {"task_key", ""},
                                                     {"task_id", ""},
                                                     {"finish", "1"},
                                                     {"play_time", "9000"}})),
              1000);
    // An award that does not exist is refused without using up the draw earned by the video; the
    // next line still spends it.
    EXPECT_EQ(Status(Post("auth/lottery/draw/award/money", {{"award_id", "9"}})), 4003);
    EXPECT_EQ(Status(Post("auth/lottery/draw/award/money", {{"award_id", "2"}})), 1000);
    EXPECT_EQ(Status(Post("auth/lottery/draw/award/money", {{"award_id", "2"}})), 4003);
    // 500 from the first video and 200 from award 2; the second attempt at the award adds nothing.
    EXPECT_EQ(Gold(), 700);
}

TEST(TouchProof, KnownAnswerAndTheChecksOfTheServer) {
    // Worked out with the openssl tool: DES-CBC under the key with the key as vector,
    // upper-case hex, Base64.
    std::string proof = Proof("137.25;-42.5;8.125");
    EXPECT_EQ(proof, "MDlBN0Q0RkMyRTE3ODMzOTNENENDRThFMUI0MUE2QjlDQjE1RDRGNzFFQjk1OTY1");
    Options options;
    options.postBodyKey = kBodyKey;
    options.proofOffsets = {{"a_level_reward", kLevelOffset}};
    // In the row with taps 1337.25 less 137.25 is 1200 and 957.5 plus 42.5 is 1000, while the
    // third number stays 8.125. Text with an exponent is read as a number, but 1e999 overflows and
    // does not pass. Other rows break one layer each: the key, the Base64, the hex or the count of
    // numbers.
    struct Case {
        const char* name;
        std::string proof;
        bool holds;
    } cases[] = {
        {"offset alone (no taps)", proof, true},
        {"taps added", Proof("1337.25;957.5;8.125"), true},
        {"seven-digit float text", Proof("1234567;8.5E+07;8.125"), true},
        {"offset of another kind", Proof(kLuckOffset), false},
        {"no offset at all", Proof("0;0;0"), false},
        {"two numbers", Proof("137.25;-42.5"), false},
        {"four numbers", Proof("137.25;-42.5;8.125;1"), false},
        {"not a number", Proof("137.25;abc;8.125"), false},
        {"not finite", Proof("137.25;1e999;8.125"), false},
        {"another key", *Encrypt::DESEnCode("137.25;-42.5;8.125", "Zz9yXw8v"), false},
        {"not Base64", "@@@@", false},
        {"Base64 of no hex", Encrypt::Base64("hello"), false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        // CheckTouchProof returns a value for a refusal and none when the proof holds, hence the
        // negation.
        EXPECT_EQ(!CheckTouchProof(options, "a_level_reward", c.proof).has_value(), c.holds)
            << c.name;
    }
    // A kind without an agreed offset has its proofs checked for form only.
    EXPECT_FALSE(CheckTouchProof(options, "a_lucky_red_packet", Proof("0;0;0")));
    // Without an offset three zeros pass, but the text must still hold three numbers.
    EXPECT_TRUE(CheckTouchProof(options, "a_lucky_red_packet", Proof("0;0")));
}

// A play is open from its start until a paid end. Refused ends leave it open and pay nothing, so
// the same id succeeds after the whole table of refusals.
TEST_F(Families, PlayEndPaysAnOpenPlayWhoseProofsHold) {
    Login();
    json start = Post("auth/game/play/start", {}, R"({"task_key":"a_level_reward"})");
    ASSERT_EQ(Status(start), 1000);
    EXPECT_EQ(start["data"]["finish_times"], 0);
    EXPECT_EQ(start["data"]["user_task_info"]["reward"], "300");
    std::string id = start["data"]["user_task_info"]["task_id"];
    std::string good = Proof("1337.25;957.5;8.125");
    auto end = [&](const std::string& body, std::map<std::string, std::string> q = {}) {
        return Post("auth/game/play/end", q, body);
    };
    // Derived from a valid body, so the absent task_id is its sole defect.
    json withoutId = json::parse(EndBody("a_level_reward", id, good, good));
    withoutId.erase("task_id");
    struct Case {
        const char* name;
        std::string body;
        std::map<std::string, std::string> query;
        const char* desc;
    } refusals[] = {
        {"body not JSON", "play_time=1", {}, "请求体不是 JSON 对象"},
        {"field missing", withoutId.dump(), {}, "缺少 task_id"},
        {"unknown packet", EndBody("a_gold_packet", id, good, good), {}, "task_key 不正确"},
        {"play time not a number",
         EndBody("a_level_reward", id, good, good, "1.5"),
         {},
         "play_time 不正确"},
        {"task id of another play",
         EndBody("a_level_reward", "1t555", good, good),
         {},
         "task_id 与游戏不符"},
        {"query task id of another play",
         EndBody("a_level_reward", id, good, good),
         {{"task_id", "1t555"}},
         "task_id 与游戏不符"},
        {"screen proof that does not decipher",
         EndBody("a_level_reward", id, "QUJD", good),
         {},
         "校验失败"},
        {"gyroscope proof without the offset",
         EndBody("a_level_reward", id, good, Proof("0;0;0")),
         {},
         "校验失败"},
        {"packet never started",
         EndBody("a_lucky_red_packet", "", good, good),
         {},
         "游戏未开始或已结束"},
    };
    for (const auto& c : refusals) {
        json answer = end(c.body, c.query);
        EXPECT_EQ(Status(answer), 4003) << c.name;
        EXPECT_EQ(answer["desc"], c.desc) << c.name;
    }
    EXPECT_EQ(Gold(), 0) << "no refusal pays";
    // The level-pass form: the id in the body and in the signed query.
    json paid = end(EndBody("a_level_reward", id, good, Proof(kLevelOffset)), {{"task_id", id}});
    ASSERT_EQ(Status(paid), 1000) << paid.dump();
    EXPECT_EQ(paid["data"]["task_finish_info"]["gold_got"], 300);
    // finish_times counts paid plays: 0 at the first start, 1 now, and still 1 when a further play
    // is opened below.
    EXPECT_EQ(paid["data"]["finish_times"], 1);
    EXPECT_EQ(Gold(), 300);
    // The paid play is closed, so its own id now gets the same message as a packet that was not
    // started.
    EXPECT_EQ(end(EndBody("a_level_reward", id, good, good))["desc"], "游戏未开始或已结束");
    // Later levels: the four-in-one form, an empty id in the body and none in the query.
    std::string next = StartPlay("a_level_reward");
    EXPECT_EQ(Post("auth/game/play/start", {},
                   R"({"task_key":"a_level_reward"})")["data"]["finish_times"],
              1);
    next = StartPlay("a_level_reward");  // a restarted level replaces the open play
    // With no id in the body or the query, the open play is found by its task key.
    EXPECT_EQ(Status(end(EndBody("a_level_reward", "", good, good))), 1000);
    // The luck packet's id travels in the query only.
    std::string luck = StartPlay("a_lucky_red_packet");
    // The id fits but the offset is the level packet's, which alone is enough for a refusal; the
    // play stays open for the next line.
    EXPECT_EQ(Status(EndPlay("a_lucky_red_packet", "", kLevelOffset, {{"task_id", luck}})), 4003);
    EXPECT_EQ(Status(EndPlay("a_lucky_red_packet", "", kLuckOffset, {{"task_id", luck}})), 1000);
    // Two level packets at 300 and one luck packet at 500 make 1100.
    EXPECT_EQ(Gold(), 300 + 300 + 500);
}

TEST_F(Families, PlayStartChecksItsBodyAndStopsAtTheDailyLimit) {
    Login();
    // No body, a body that is not an object, a key of the wrong type and an unknown key are all
    // refused alike.
    for (const char* body : {"", "[]", R"({"task_key":1})", R"({"task_key":"a_other"})"}) {
        EXPECT_EQ(Status(Post("auth/game/play/start", {}, body)), 4003) << body;
    }
    // Sets today's counter to 20 instead of playing twenty rounds. At the limit the start still
    // answers 1000; a client learns of it from the null task and the daily_limit flag.
    Patch({{"tasks_today", {{"play:a_lucky_red_packet", 20}}}});
    json limited = Post("auth/game/play/start", {}, R"({"task_key":"a_lucky_red_packet"})");
    ASSERT_EQ(Status(limited), 1000);
    EXPECT_TRUE(limited["data"]["user_task_info"].is_null());
    EXPECT_EQ(limited["data"]["daily_limit"], true);
    EXPECT_EQ(Shapes::CheckAnswer(limited, "R:GamePlayTaskData"), "");
}

// An ad can pay an open play in place of its end. The double reward has an id of its own, which is
// asked for with the id of an ended bubble play and then paid through the ad check under the space
// "random".
TEST_F(Families, PacketAdsPayThePlayOnceAndTheBubbleDoubleNeedsAnEndedPlay) {
    Login();
    std::string level = StartPlay("a_level_reward");
    auto verify = [&](const char* space, const char* key, const std::string& id) {
        return Post("auth/ad/inspire/verify", {{"ad_master", "topon"},
                                               {"ad_space", space},
                                               {"task_key", key},
                                               {"task_id", id},
                                               {"finish", "1"},
                                               {"play_time", "30000"}});
    };
    EXPECT_EQ(Status(verify("level", "a_level_reward", "1t404")), 4003);
    EXPECT_EQ(Status(verify("luck", "a_lucky_red_packet", level)), 4003) << "another kind's play";
    json paid = verify("level", "a_level_reward", level);
    ASSERT_EQ(Status(paid), 1000);
    EXPECT_EQ(paid["data"]["gold_got"], 300);
    EXPECT_EQ(verify("level", "a_level_reward", level)["desc"], "奖励已发放");

    std::string bubble = StartPlay("a_bubble_red_packet");
    EXPECT_EQ(Status(Get("auth/task/a_bubble_gkjl_red_packet", {{"pre_task_id", bubble}})), 4003)
        << "the play has not ended";
    ASSERT_EQ(Status(EndPlay("a_bubble_red_packet", bubble, kBubbleOffset)), 1000);
    // A level play does not serve as the base of the bubble double, not even after its ad has
    // paid.
    EXPECT_EQ(Status(Get("auth/task/a_bubble_gkjl_red_packet", {{"pre_task_id", level}})), 4003);
    std::string doubleId =
        Get("auth/task/a_bubble_gkjl_red_packet", {{"pre_task_id", bubble}})["data"]["task_id"];
    json doubled = verify("random", "a_bubble_gkjl_red_packet", doubleId);
    ASSERT_EQ(Status(doubled), 1000) << doubled.dump();
    EXPECT_EQ(doubled["data"]["gold_got"], 200);
    EXPECT_EQ(Status(verify("random", "a_bubble_gkjl_red_packet", doubleId)), 4003);
    // 300 for the level ad, 200 for the bubble's end and 200 for its double; the refused repeats
    // add nothing.
    EXPECT_EQ(Gold(), 300 + 200 + 200);
}

// Rank kinds combine uploads in different ways: score keeps the best, while grand_level and time
// add up.
TEST_F(Families, RankUploadsKeepTheBestAndTheSumsAndTheQueryReadsThem) {
    Login();
    Login("dev-b");
    auto upload = [&](const json& body, const std::string& device = "dev-a") {
        return Post("auth/game/rank/v1", {}, body.dump(), device);
    };
    json score = {{"end_time", 200},
                  {"rank_type", "score"},
                  {"score", 50},
                  {"start_time", 100},
                  {"time_type", nullptr}};
    // Copies the good upload and replaces one field. The time type belongs to the time rank: a
    // score that carries one is refused, and so is a time rank sent with null.
    auto changed = [&](const char* key, json value) {
        json b = score;
        b[key] = std::move(value);
        return b;
    };
    json noEnd = score;
    noEnd.erase("end_time");
    // Besides values out of range, such as 2^40 for a 32-bit score, the table covers fields that
    // do not suit each other, like an end of 50 with a start of 100.
    struct Case {
        const char* name;
        json body;
    } refusals[] = {
        {"unknown kind", changed("rank_type", "speed")},
        {"negative score", changed("score", -1)},
        {"score beyond 32 bits", changed("score", int64_t(1) << 40)},
        {"decimal score", changed("score", 1.5)},
        {"end before start", changed("end_time", 50)},
        {"no end", noEnd},
        {"time type on a score", changed("time_type", "day;week;month;total")},
        {"time rank without its time type", changed("rank_type", "time")},
    };
    for (const auto& c : refusals) EXPECT_EQ(Status(upload(c.body)), 4003) << c.name;
    EXPECT_EQ(Status(Post("auth/game/rank/v1", {}, "{")), 4003);

    json first = upload(score);
    ASSERT_EQ(Status(first), 1000);
    EXPECT_EQ(first["data"]["new_record"], true);
    EXPECT_EQ(first["data"]["rank"], 1);
    json lower = upload(changed("score", 20));
    // The lower upload leaves the best at 50; current_score reports that best and not the 20 just
    // sent.
    EXPECT_EQ(lower["data"]["current_score"], 50);
    EXPECT_EQ(lower["data"]["last_score"], 50);
    EXPECT_EQ(lower["data"]["new_record"], false);
    // dev-b's 80 pushes dev-a from first to second place, which the query below shows.
    upload(changed("score", 80), "dev-b");
    json grand = {{"end_time", 300},
                  {"rank_type", "grand_level"},
                  {"score", 1},
                  {"start_time", 0},
                  {"time_type", nullptr}};
    // Three uploads of 1 add up to the 3 that the query lists under the name level.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Status(upload(grand)), 1000);
    json time = changed("rank_type", "time");
    time["time_type"] = "day;week;month;total";
    time["score"] = 60;
    // The same 60 is sent twice and summed: 60, then 120.
    EXPECT_EQ(upload(time)["data"]["current_score"], 60);
    EXPECT_EQ(upload(time)["data"]["current_score"], 120);

    json ranks = Get("auth/game/rank/user", {{"language", "cn"}})["data"];
    EXPECT_EQ(ranks["user_name"], "游客100001");
    // The two entries are score and level; the time rank has uploads too, yet is left out of this
    // list.
    ASSERT_EQ(ranks["rank_list"].size(), 2u);
    EXPECT_EQ(ranks["rank_list"][0], (json{{"rank", 2}, {"rank_type", "score"}, {"score", 50}}));
    EXPECT_EQ(ranks["rank_list"][1], (json{{"rank", 1}, {"rank_type", "level"}, {"score", 3}}));
    EXPECT_EQ(Get("auth/game/rank/user", {{"language", "en"}})["data"]["user_name"], "Guest100001");
    // Seven accepted uploads of dev-a: two scores, three grand_level and two times. Refused
    // uploads and those of dev-b leave no entry here.
    EXPECT_EQ(server->DeviceRecord("dev-a")["play_log"].size(), 7u);
}

// The steps build on one another: patches stay in the record and clear the obstacle of an earlier
// step. The messages thus also show the order of the checks, from the product and its requirements
// through the real name and the account to the balance.
TEST_F(Families, WithdrawalProductsComeInTheirOrderAndOrdersAreChecked) {
    Login();
    json products = Get("auth/withdraw/products", {{"product_type", "wxpay"}})["data"];
    std::vector<int> ids;
    for (const json& p : products) ids.push_back(p["id"]);
    EXPECT_EQ(ids, (std::vector<int>{101, 102, 103, 104, 105, 106}));
    EXPECT_EQ(products[0]["actual_price"], "0.3");
    EXPECT_EQ(products[0]["name"], "0.3元");
    EXPECT_EQ(products[0]["can_buy"], true);
    EXPECT_EQ(products[1]["can_buy"], false);
    EXPECT_EQ(products[1]["can_not_buy_msg"], "通关5关后可提现");
    EXPECT_EQ(Get("auth/withdraw/products", {{"product_type", "alipay"}})["data"][0]["id"], 201);
    EXPECT_EQ(Get("auth/redpacket/coupon/withdraw/products",
                  {{"withdraw_type", "alipay"}})["data"][0]["withdraw_type"],
              "alipay");

    auto order = [&](const std::string& id) {
        return Post("auth/withdraw/order", {{"product_id", id}});
    };
    // 0.3 yuan costs 3000 coupons, 30000 gold.
    struct Step {
        const char* name;
        json patch;
        std::string product;
        const char* desc;
    } steps[] = {
        {"unknown product", json::object(), "999", "商品不存在"},
        {"product id not a number", json::object(), "10x", "商品不存在"},
        {"requirements unmet", json::object(), "102", "通关5关后可提现"},
        {"no real name", json::object(), "101", "请先实名认证"},
        {"no WeChat account",
         {{"real_name", {{"name", "张*"}, {"id_card", "x"}, {"birth", "19900307"}}}},
         "101",
         "请先绑定微信"},
        {"no Alipay account", json::object(), "201", "请先绑定支付宝"},
        {"balance below the price",
         {{"account", {{"wx_account", "wx-1"}}}, {"gold_balance", 29999}},
         "101",
         "金额不足"},
    };
    // Steps without a patch run on the record as the step before left it. The last one seeds
    // 29999, one gold short of the price of product 101.
    for (const auto& s : steps) {
        if (!s.patch.empty()) Patch(s.patch);
        json answer = order(s.product);
        EXPECT_EQ(Status(answer), 4003) << s.name;
        EXPECT_EQ(answer["desc"], s.desc) << s.name;
    }
    EXPECT_EQ(Get("auth/withdraw/order/pre/check", {{"product_id", "101"}})["status"], 4004);
    // Being short of gold is no error for the pre-check: it answers with pass false, while the
    // order itself is refused with 4003.
    EXPECT_EQ(Post("auth/withdraw/order/pre/check", {{"product_id", "101"}})["data"]["pass"],
              false);
    Patch({{"gold_balance", 40000}});
    EXPECT_EQ(Post("auth/withdraw/order/pre/check", {{"product_id", "101"}})["data"]["pass"], true);
    json paid = order("101");
    ASSERT_EQ(Status(paid), 1000) << paid.dump();
    EXPECT_EQ(paid["data"], true);
    // 40000 less the price of 30000.
    EXPECT_EQ(Gold(), 10000);
    EXPECT_EQ(Get("auth/user/info")["data"]["coin_brief"]["money_spend"], "0.30");
    json after = Get("auth/withdraw/products", {{"product_type", "wxpay"}})["data"][0];
    EXPECT_EQ(after["has_withdraw_times"], 1);
    EXPECT_EQ(after["can_buy"], false);
    // There is gold enough again, so what refuses the second order is the one withdrawal this
    // product allows; the balance is left whole.
    Patch({{"gold_balance", 90000}});
    EXPECT_EQ(order("101")["desc"], "该档位已提现");
    EXPECT_EQ(Gold(), 90000);
    json orders = server->DeviceRecord("dev-a")["orders"];
    // Orders refused along the way leave no record; the paid one is the single entry.
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]["state"], "paid");
    EXPECT_EQ(orders[0]["product_id"], 101);
}

// An account keeps its first identity: the same number may be sent again, another one is refused.
// A payment account bound by one device is refused to a second.
TEST_F(Families, RealNameAndAccountBindings) {
    Login();
    Login("dev-b");
    // The identity number is enciphered the way a proof is and sent as Base64 in the query.
    auto bind = [&](const std::string& name, const std::string& number,
                    const std::string& device = "dev-a") {
        return Post("auth/account/bind/id_card", {{"real_name", name}, {"id_no", Proof(number)}},
                    "", device);
    };
    EXPECT_EQ(Get("auth/user/id_card/authentication")["data"]["result"], 0);
    // The weighted sum of the first 17 digits is 167, which leaves 2 modulo 11 and calls for X as
    // the last character, not 1.
    EXPECT_EQ(bind("张三", "110105194912310021")["desc"], "身份证号不正确") << "check digit";
    EXPECT_EQ(bind("张三", "110105194913310029")["desc"], "身份证号不正确") << "no such date";
    EXPECT_EQ(bind("", "11010519491231002X")["desc"], "姓名不正确");
    EXPECT_EQ(Status(Post("auth/account/bind/id_card", {{"real_name", "张三"}, {"id_no", "QUJD"}})),
              4003)
        << "does not decipher";
    EXPECT_EQ(Status(Post("auth/account/bind/id_card", {{"real_name", "张三"}, {"id_no", ""}})),
              4003);
    // A lower-case x is taken as the check character, and the upper-case form below counts as the
    // same number.
    json bound = bind("张三", "11010519491231002x");
    ASSERT_EQ(Status(bound), 1000) << bound.dump();
    EXPECT_EQ(bound["data"]["result"], 1);
    // The age grows with the calendar, so the test sets a lower bound.
    EXPECT_GE(bound["data"]["age"], 76);
    EXPECT_EQ(bound["data"]["name"], "张*");
    EXPECT_EQ(Status(bind("张三", "11010519491231002X")), 1000) << "the same number again";
    EXPECT_EQ(bind("李四", "110101199003070011", "dev-a")["desc"], "已实名认证，不可更换");
    json info = Get("auth/withdraw/account/info")["data"];
    // The mask keeps the first three and the last four of the 18 characters.
    EXPECT_EQ(info["id_card"], "110***********002X");
    // The number is kept masked only.
    std::ifstream(server->StateFile());
    // State writes are gathered and delayed, so the file is brought up to date before it is read.
    server->Flush();
    // The temporary stream lives until the whole initializer has been evaluated, so its buffer is
    // valid while the string is filled.
    std::string saved((std::istreambuf_iterator<char>(std::ifstream(server->StateFile()).rdbuf())),
                      std::istreambuf_iterator<char>());
    // Searches for the 17 digits without the check character, so a number stored with either form
    // of x would be found.
    EXPECT_EQ(saved.find("11010519491231002"), std::string::npos);

    std::map<std::string, std::string> wx{{"access_token", "tok"}, {"real_name", "张三"},
                                          {"wx_nickname", "小张"}, {"wx_avatar", ""},
                                          {"id_no", ""},           {"open_id", "wx-open-1"}};
    // Sets a value and does not remove the key, in contrast to the helper of the same name in the
    // ad test.
    auto without = [&](const char* key, const char* value) {
        auto q = wx;
        q[key] = value;
        return q;
    };
    EXPECT_EQ(Post("auth/withdraw/account/bind/wx", without("access_token", ""))["desc"],
              "微信授权已失效");
    EXPECT_EQ(Post("auth/withdraw/account/bind/wx", without("open_id", "a b"))["desc"],
              "微信账号不正确");
    EXPECT_EQ(Status(Post("auth/withdraw/account/bind/wx", wx)), 1000);
    EXPECT_EQ(Get("auth/withdraw/account/info")["data"]["wx_account"], "wx-open-1");
    EXPECT_EQ(Post("auth/withdraw/account/bind/wx", wx, "", "dev-b")["desc"], "微信账号不可重复");
    EXPECT_EQ(saved.find("tok"), std::string::npos);

    // The Alipay binding brings the name and the number along, the number as plain text and not
    // enciphered, so dev-b succeeds without a separate real-name call first.
    std::map<std::string, std::string> ali{
        {"real_name", "李四"}, {"id_no", "110101199003070011"}, {"ali_account", "li@example.com"}};
    EXPECT_EQ(Status(Post("auth/withdraw/account/bind/alipay", ali, "", "dev-b")), 1000);
    // dev-a already has a real name and this one differs, so the identity is refused first. With
    // dev-a's own identity, below, the check goes on to the account and finds it taken by dev-b.
    EXPECT_EQ(Post("auth/withdraw/account/bind/alipay", ali)["desc"], "已实名认证，不可更换");
    auto other = ali;
    other["real_name"] = "张三";
    other["id_no"] = "11010519491231002X";
    EXPECT_EQ(Post("auth/withdraw/account/bind/alipay", other)["desc"], "支付宝账号不可重复");
}

TEST_F(Families, AnEarlierRealNameRecordStillCounts) {
    Login();
    // The record an earlier anti-addiction binding left in state files: name and number whole.
    Patch({{"id_card",
            {{"real_name", "王五"},
             {"id_no", "110101199003070011"},
             {"birth", 19900307},
             {"result", 1}}}});
    json info = Get("auth/withdraw/account/info")["data"];
    // The older record holds the number whole; what goes out is masked all the same, as is the
    // name.
    EXPECT_EQ(info["id_card"], "110***********0011");
    EXPECT_EQ(info["real_name"], "王*");
    EXPECT_EQ(Get("auth/user/id_card/authentication")["data"]["result"], 1);
    Patch({{"account", {{"wx_account", "wx-w"}}}, {"gold_balance", 30000}});
    // The order passes the real-name check with nothing but the older record.
    EXPECT_EQ(Status(Post("auth/withdraw/order", {{"product_id", "101"}})), 1000);
}

// The inviter gains in two ways: contribution points when the friend joins, and a share of what
// the friend withdraws. The login order makes the inviter's code K100001 and the friend's uid
// 100002.
TEST_F(Families, InvitesContributionAndTheFriendDividend) {
    Login("inviter");
    Login("friend");
    ASSERT_EQ(Status(Post("auth/user/invite", {{"invite_code", "K100001"}}, "", "friend")), 1000);
    EXPECT_EQ(Gold("friend"), 1000) << "the invitee's welcome";
    json friendInfo = Get("auth/user/info", {}, "friend")["data"];
    EXPECT_EQ(friendInfo["bind_invite_code"], 1);
    EXPECT_EQ(friendInfo["user_master_info"]["uid"], 100001);
    json degrees = Get("auth/user/invite/contribution/degrees", {}, "inviter")["data"];
    EXPECT_EQ(degrees["friend_num"], 1);
    EXPECT_EQ(degrees["contribution_degree_items"][0]["contribution_degree"], 10);
    EXPECT_EQ(degrees["friend_contribution_degree_balance"], 10);
    EXPECT_EQ(Get("auth/user/invite/friends", {}, "inviter")["data"]["friends"][0]["nick"],
              "游客100002");

    // Answers with the points taken out; the 100 gold below puts a point at ten gold.
    EXPECT_EQ(Post("auth/user/invite/contribution/degree/withdraw", {}, "", "inviter")["data"], 10);
    EXPECT_EQ(Gold("inviter"), 100);
    EXPECT_EQ(Post("auth/user/invite/contribution/degree/withdraw", {}, "", "inviter")["desc"],
              "暂无可提取的贡献值");

    // The friend takes out 1 yuan: a tenth of it is the inviter's dividend.
    json dividend = Get("auth/user/friend_dividend", {}, "inviter")["data"];
    EXPECT_EQ(dividend["withdraw_dividend"]["can_withdraw"], false);
    EXPECT_EQ(Post("auth/user/friend_dividend", {}, "", "inviter")["desc"], "当前金额不满足条件");
    // Gives the friend a record that satisfies product 104. The streak's last_day is copied from
    // the record's own day, so the check-in counts as current.
    Patch({{"real_name", {{"name", "王*"}, {"id_card", "x"}, {"birth", "19900101"}}},
           {"account", {{"wx_account", "wx-f"}}},
           {"gold_balance", 1000000},
           {"rank", {{"level", 300}}},
           {"ads_total", 300},
           {"level_packets", 20},
           {"luck_packets", 20},
           {"check_in",
            {{"continue_days", 30}, {"last_day", server->DeviceRecord("friend")["day"]}}}},
          "friend");
    // This product may be ordered more than once, unlike 101, which allows a single withdrawal.
    for (const char* product : {"104", "104", "104"}) {
        ASSERT_EQ(Status(Post("auth/withdraw/order", {{"product_id", product}}, "", "friend")),
                  1000);
    }
    dividend = Get("auth/user/friend_dividend", {}, "inviter")["data"];
    EXPECT_EQ(dividend["friend_num"], 1);
    EXPECT_EQ(dividend["invite_code"], "K100001");
    // A tenth of the 3.00 withdrawn by the friend.
    EXPECT_EQ(dividend["withdraw_dividend"]["balance"], "0.30");
    EXPECT_EQ(dividend["withdraw_dividend"]["friend_withdraw_amount"], "3.00");
    EXPECT_EQ(dividend["withdraw_dividend"]["can_withdraw"], true);
    EXPECT_EQ(Status(Post("auth/user/friend_dividend", {}, "", "inviter")), 1000);
    dividend = Get("auth/user/friend_dividend", {}, "inviter")["data"]["withdraw_dividend"];
    // Taking the dividend moves the whole balance to has_withdraw_amount and rules out another
    // withdrawal on the same day.
    EXPECT_EQ(dividend["balance"], "0.00");
    EXPECT_EQ(dividend["has_withdraw_amount"], "0.30");
    EXPECT_EQ(dividend["today_has_withdraw"], true);
    EXPECT_EQ(Post("auth/user/friend_dividend", {}, "", "inviter")["desc"], "今日已提现");
}

TEST_F(Families, SavingsBoxFillsFromRewardsAndIsReceivedOnceADay) {
    Login();
    EXPECT_EQ(Post("auth/savingbox/receive")["desc"], "暂无可领取的金币");
    std::string level = StartPlay("a_level_reward");
    ASSERT_EQ(Status(EndPlay("a_level_reward", level, kLevelOffset)), 1000);
    json box = Get("auth/savingbox")["data"];
    // A tenth of the 300 earned goes into the box on top of the reward, so receiving it brings the
    // balance to 330.
    EXPECT_EQ(box["today_saving_coin"], 30);
    EXPECT_EQ(box["today_can_receive_coin"], 30);
    EXPECT_EQ(Status(Post("auth/savingbox/receive")), 1000);
    EXPECT_EQ(Gold(), 330);
    EXPECT_EQ(Get("auth/savingbox")["data"]["today_can_receive_coin"], 0);
    // The message differs from the one for an empty box above, though nothing is left to receive
    // in either case.
    EXPECT_EQ(Post("auth/savingbox/receive")["desc"], "今日已领取");
    EXPECT_EQ(Gold(), 330);
    // A new day: the box starts empty and may be received again; the streak goes on.
    int64_t today = server->DeviceRecord("dev-a")["day"];
    // Moving the stored day back makes the next request the first of a new day, without waiting
    // for the clock. A streak of 4 last counted yesterday then becomes 5.
    Patch({{"day", today - 1}, {"check_in", {{"last_day", today - 1}, {"continue_days", 4}}}});
    EXPECT_EQ(Get("auth/savingbox")["data"]["today_saving_coin"], 0);
    EXPECT_EQ(Get("auth/user/info")["data"]["check_in"]["continue_days"], 5);
    EXPECT_EQ(Get("auth/task/daily/login")["data"]["date"], 5);
    // A day missed breaks the streak.
    Patch({{"day", today - 3}, {"check_in", {{"last_day", today - 3}}}});
    // With the last check-in three days back the count of 5 falls to 1.
    EXPECT_EQ(Get("auth/user/info")["data"]["check_in"]["continue_days"], 1);
}

TEST_F(Families, StateSurvivesARestart) {
    Login();
    std::string level = StartPlay("a_level_reward");
    ASSERT_EQ(Status(EndPlay("a_level_reward", level, kLevelOffset)), 1000);
    std::string luck = StartPlay("a_lucky_red_packet");
    std::string aboard =
        Get("auth/task/a_daily_reward", {{"taskKey", "a_daily_reward"}})["data"]["task_id"];
    std::map<std::string, std::string> ad{
        {"ad_master", "topon"}, {"ad_space", "aboard"}, {"task_key", "a_daily_reward"},
        {"task_id", aboard},    {"finish", "1"},        {"play_time", "1"}};
    ASSERT_EQ(Status(Post("auth/ad/inspire/verify", ad)), 1000);
    // The old server is destroyed before Start opens the same directory with a fresh object, so
    // its last state is on disk by then.
    server.reset();
    Start();
    // 300 from the level packet and 500 from the video.
    EXPECT_EQ(Gold(), 800);
    // Paid ids are part of the state, so a restart does not let a video be paid again.
    EXPECT_EQ(Post("auth/ad/inspire/verify", ad)["desc"], "奖励已发放");
    EXPECT_EQ(Post("auth/game/play/start", {},
                   R"({"task_key":"a_level_reward"})")["data"]["finish_times"],
              1);
    EXPECT_EQ(Status(EndPlay("a_lucky_red_packet", "", kLuckOffset, {{"task_id", luck}})), 1000)
        << "the open play is still open";
}

TEST_F(Families, AHandEditedRecordOfWrongTypesNeverTakesTheServerDown) {
    Login();
    // Puts JSON of an unfitting type under the keys: a number or an array where an object belongs,
    // text for the balance, null for the ranks.
    Patch({{"check_in", 5},
           {"tasks_today", json::array()},
           {"savings", "full"},
           {"gold_balance", "lots"},
           {"task_ids", 7},
           {"rank", nullptr},
           {"play_tasks", "x"},
           {"account", json::array()},
           {"dividend", 3}});
    const std::pair<const char*, std::map<std::string, std::string>> reads[] = {
        {"auth/user/info", {}},
        {"auth/task/daily/login", {}},
        {"auth/task/lucky_crit", {}},
        {"auth/task/daily_pick", {}},
        {"auth/savingbox", {}},
        {"auth/withdraw/products", {{"product_type", "wxpay"}}},
        {"auth/withdraw/account/info", {}},
        {"auth/user/friend_dividend", {}},
        {"auth/game/rank/user", {{"language", "cn"}}},
    };
    for (const auto& [family, query] : reads) {
        json answer = Get(family, query);
        ASSERT_FALSE(answer.is_discarded()) << family;
        // Either an answer from default values or a refusal will do. A lost connection reads as
        // status 0 and fails here.
        EXPECT_TRUE(Status(answer) == 1000 || Status(answer) == 4003) << family << answer.dump();
    }
    EXPECT_EQ(Status(Post("auth/savingbox/receive")), 4003);
    EXPECT_EQ(Status(Get("version/check")), 1000) << "the server still answers";
}

TEST_F(Families, StateWritesAreCoalescedAndAtomic) {
    Login();
    // The login may have written state already, so writes are counted from this point.
    int before = server->StateWrites();
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(Status(Post("auth/game/play/start", {}, R"({"task_key":"a_level_reward"})")),
                  1000);
    }
    // Writes out what is still waiting, which makes the count final and the file complete.
    server->Flush();
    int writes = server->StateWrites() - before;
    EXPECT_GE(writes, 1);
    EXPECT_LT(writes, 20) << "forty changes, written together";
    json onDisk = json::parse(std::ifstream(server->StateFile()), nullptr, false);
    ASSERT_TRUE(onDisk.is_object());
    // Starts that were replaced by later ones are kept too: forty starts, forty entries.
    EXPECT_EQ(onDisk["devices"]["dev-a"]["play_order"].size(), 40u);
    EXPECT_FALSE(fs::exists(server->StateFile() + ".tmp"));
}

TEST_F(Families, WildcardScriptsRatesAndTheirAccounts) {
    Login();
    httplib::Client control("127.0.0.1", port);
    auto script = [&](const std::string& family, const json& s) {
        auto res =
            control.Post(("/__control/script/" + family).c_str(), s.dump(), "application/json");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << s.dump();
    };
    script("*", {{"status", 1009}, {"desc", "维护中"}});
    script("auth/savingbox", {{"status", 1010}});
    EXPECT_EQ(Get("auth/user/info")["desc"], "维护中");
    EXPECT_EQ(Status(Get("auth/task/daily_pick")), 1009);
    EXPECT_EQ(Status(Get("auth/savingbox")), 1010) << "a family's own script wins";
    ASSERT_TRUE(control.Post("/__control/reset", "", "text/plain"));

    // One savings-box request has been made so far, answered with 1010. Reset clears the scripts
    // but not the figures, so the sums below have to allow for it.
    int earlier = server->RequestCount("auth/savingbox");
    // With a fixed seed the random choices made under the rates repeat from run to run.
    ASSERT_TRUE(control.Post("/__control/seed", "7", "text/plain"));
    script("*", {{"drop_rate", 0.1}, {"malformed_rate", 0.05}});
    int none = 0, broken = 0, answered = 0;
    for (int i = 0; i < 200; ++i) {
        // Rounds alternate between two families, as both fall under the wildcard script.
        json a = Get(i % 2 ? "auth/savingbox" : "auth/task/lucky_crit");
        if (a.is_discarded()) {
            ++broken;
        } else if (a.contains("transport")) {
            ++none;
        } else {
            ++answered;
            EXPECT_EQ(Status(a), 1000);
        }
    }
    // Of 200 requests about 20 are expected to be dropped and about 10 to come back malformed; the
    // bounds leave wide room around both.
    EXPECT_GT(none, 5);
    EXPECT_LT(none, 40);
    EXPECT_GT(broken, 1);
    EXPECT_LT(broken, 25);
    auto stats = control.Get("/__control/stats");
    ASSERT_TRUE(stats);
    json figures = json::parse(stats->body);
    json box = figures["auth/savingbox"], crit = figures["auth/task/lucky_crit"];
    // Dropped and malformed answers count as requests as well, which gives 201 for the two
    // families together.
    EXPECT_EQ(box["requests"].get<int>() + crit["requests"].get<int>(), earlier + 200);
    EXPECT_EQ(box["dropped"].get<int>() + crit["dropped"].get<int>(), none);
    EXPECT_EQ(box["malformed"].get<int>() + crit["malformed"].get<int>(), broken);
    EXPECT_EQ(box["ok"].get<int>() + crit["ok"].get<int>(), answered);
    // The scripted 1010 from the first part is entered as refused.
    EXPECT_EQ(box["refused"], earlier);
    // The wildcard entry holds the totals, and its four outcomes must add up to its requests with
    // none counted twice or lost.
    json all = figures["*"];
    EXPECT_EQ(all["requests"], all["ok"].get<int>() + all["refused"].get<int>() +
                                   all["dropped"].get<int>() + all["malformed"].get<int>());
    // A rate above 1, an HTTP status of 42 and a negative delay are turned away when the script is
    // sent, not when it would apply.
    for (const json& bad :
         {json{{"drop_rate", 2}}, json{{"http_status", 42}}, json{{"delay_ms", -1}}}) {
        EXPECT_EQ(control.Post("/__control/script/*", bad.dump(), "application/json")->status, 400)
            << bad.dump();
    }
}

TEST_F(Families, ControlShowsTheLastRequestAndSeedsDevices) {
    Login();
    httplib::Client control("127.0.0.1", port);
    // Nothing can be shown before the family's first request.
    EXPECT_EQ(control.Get("/__control/last/auth/game/play/start")->status, 404);
    Post("auth/game/play/start", {}, R"({"task_key":"a_level_reward"})");
    auto last = control.Get("/__control/last/auth/game/play/start");
    ASSERT_EQ(last->status, 200);
    json seen = json::parse(last->body);
    EXPECT_EQ(seen["method"], "POST");
    EXPECT_EQ(seen["body"], R"({"task_key":"a_level_reward"})");
    EXPECT_EQ(seen["content_type"], "application/json");
    // rfind with position 0 tests for a prefix. app_key comes first because the map behind the
    // query is sorted.
    EXPECT_EQ(
        seen["target"].get<std::string>().rfind("/lumafox/api/auth/game/play/start?app_key=", 0),
        0u);

    EXPECT_EQ(
        control.Post("/__control/device/dev-a", R"({"gold_balance":4321})", "application/json")
            ->status,
        200);
    // The balance seeded through the control path is what the client's own family reports.
    EXPECT_EQ(Gold(), 4321);
    EXPECT_EQ(json::parse(control.Get("/__control/device/dev-a")->body)["gold_balance"], 4321);
    // Seeding does not create a device: an unknown one gives 404 for writing and for reading, and
    // a patch that is not an object gives 400.
    EXPECT_EQ(control.Post("/__control/device/nobody", "{}", "application/json")->status, 404);
    EXPECT_EQ(control.Post("/__control/device/dev-a", "[1]", "application/json")->status, 400);
    EXPECT_EQ(control.Get("/__control/device/nobody")->status, 404);
}

}  // namespace
}  // namespace Blokora::DevServer
