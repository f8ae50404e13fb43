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

constexpr const char* kKey = "12345678";
constexpr const char* kSecret = "00112233445566778899aabbccddeeff";
constexpr const char* kBodyKey = "Tk8sPx2q";
constexpr const char* kLevelOffset = "137.25;-42.5;8.125";
constexpr const char* kLuckOffset = "61.5;19.75;-3.25";
constexpr const char* kBubbleOffset = "-88.125;44;12.5";

// Escapes what a URI may not hold and leaves "+", "/", "=" as the client does.
std::string Escape(const std::string& v) {
    std::string out;
    char buf[4];
    for (unsigned char c : v) {
        if (std::isalnum(c) || std::string_view("_-.+/=").find(c) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

std::string Proof(const std::string& vector) {
    return *Encrypt::DESEnCode(vector, kBodyKey);
}

// The play-end body in the client's key order.
std::string EndBody(const std::string& key, const std::string& id, const std::string& screen,
                    const std::string& gyro, const std::string& playTime = "31500") {
    return json{{"play_time", playTime},
                {"task_id", id},
                {"task_key", key},
                {"touch_gyroscope", gyro},
                {"touch_screen", screen}}
        .dump();
}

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
    void Start() {
        Options options{dir.string(), kKey, kSecret, "", ""};
        options.postBodyKey = kBodyKey;
        options.proofOffsets = {{"a_level_reward", kLevelOffset},
                                {"a_lucky_red_packet", kLuckOffset},
                                {"a_bubble_red_packet", kBubbleOffset}};
        server = std::make_unique<Server>(options);
        port = server->Start(0);
        ASSERT_GT(port, 0);
    }

    std::map<std::string, std::string> Common(const std::string& device) {
        return {{"app_key", kKey},   {"ver_name", "1.0.0"},      {"ver_code", "100"},
                {"channel", "test"}, {"device_id", device},      {"up", "ANDROID"},
                {"app_ts", "1"},     {"open_uid", uids[device]}, {"root", "0"},
                {"sim_count", "0"},  {"dev_mode", "0"},          {"simulator", "0"}};
    }
    std::string Target(const std::string& family, const std::string& device,
                       const std::map<std::string, std::string>& extra) {
        auto params = Common(device);
        for (const auto& [k, v] : extra) params[k] = v;
        params["app_sign"] = Server::Sign(params, kSecret);
        std::string q;
        for (const auto& [k, v] : params) q += (q.empty() ? "" : "&") + k + "=" + Escape(v);
        return "/lumafox/api/" + family + "?" + q;
    }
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
    json Post(const std::string& family, const std::map<std::string, std::string>& extra = {},
              const std::string& body = "", const std::string& device = "dev-a") {
        return Send("POST", family, device, extra, body);
    }
    void Login(const std::string& device = "dev-a") {
        uids[device] = "";
        json answer = Send("POST", "login/visitor", device);
        ASSERT_EQ(answer["status"], 1000);
        uids[device] = answer["data"]["open_uid"];
    }
    int64_t Gold(const std::string& device = "dev-a") {
        return Get("auth/user/info", {}, device)["data"]["coin_brief"]["gold_balance"];
    }
    // Seeds a device's record, as a test of the client would through the control interface.
    void Patch(const json& patch, const std::string& device = "dev-a") {
        ASSERT_TRUE(server->PatchDevice(device, patch));
    }
    // Starts a packet's play and gives its task id.
    std::string StartPlay(const std::string& key, const std::string& device = "dev-a") {
        json answer = Post("auth/game/play/start", {}, json{{"task_key", key}}.dump(), device);
        EXPECT_EQ(answer["status"], 1000) << answer.dump();
        return answer["data"]["user_task_info"].value("task_id", "");
    }
    json EndPlay(const std::string& key, const std::string& id, const std::string& offset,
                 std::map<std::string, std::string> query = {}) {
        return Post("auth/game/play/end", query, EndBody(key, id, Proof(offset), Proof(offset)));
    }

    fs::path dir;
    std::unique_ptr<Server> server;
    int port = 0;
    std::map<std::string, std::string> uids;
};

int Status(const json& answer) {
    return answer.value("status", 0);
}

TEST_F(Families, EveryFamilyAnswersInItsRecordShape) {
    Login();
    Login("dev-b");
    std::string level = StartPlay("a_level_reward");
    std::string bubble = StartPlay("a_bubble_red_packet");
    ASSERT_EQ(Status(EndPlay("a_bubble_red_packet", bubble, kBubbleOffset)), 1000);
    struct Case {
        const char* method;
        const char* family;
        std::map<std::string, std::string> query;
        std::string body;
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
        EXPECT_EQ(Shapes::CheckAnswer(answer, c.data), "") << c.family << ": " << answer.dump();
    }
    // The friend's side of the invite, with the inviter's name.
    json friends = Get("auth/user/invite/friends", {}, "dev-b");
    EXPECT_EQ(Shapes::CheckAnswer(friends, "R:UserInviteFriendsData"), "");
    ASSERT_EQ(friends["data"]["friends"].size(), 1u);
    json info = Get("auth/user/info", {}, "dev-b");
    EXPECT_EQ(Shapes::CheckAnswer(info, "R:UserInfoData"), "");
}

TEST(RecordShapes, TheCheckerRefusesWhatTheClientsReaderRefuses) {
    json ok = {{"today_can_receive_coin", 1}, {"today_saving_coin", 2}};
    EXPECT_EQ(Shapes::CheckRecord(ok, "SavingBoxData", "d"), "");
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
    EXPECT_NE(Shapes::CheckAnswer(json{{"status", 1000}, {"desc", ""}, {"data", nullptr}}, "b"),
              "");
    EXPECT_NE(
        Shapes::CheckRecord(json{{"friends", {{{"avatar", ""}}}}}, "UserInviteFriendsData", "d"),
        "");
}

TEST_F(Families, LoginKeepsTheIdentityAndLogoutEndsTheSession) {
    Login();
    std::string first = uids["dev-a"];
    json info = Get("auth/user/info");
    EXPECT_EQ(info["data"]["invite_code"], "K100001");
    EXPECT_EQ(info["data"]["check_in"]["continue_days"], 1);
    Login();
    EXPECT_EQ(uids["dev-a"], first);
    EXPECT_EQ(Status(Post("auth/user/logoff", {{"reason", "x"}})), 1000);
    EXPECT_EQ(Status(Get("auth/user/info")), 4002);
    Login();
    EXPECT_NE(uids["dev-a"], first);
    EXPECT_EQ(Get("auth/user/info")["data"]["uid"], 100001);
}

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
        EXPECT_FALSE(answer["desc"].get<std::string>().empty()) << c.name;
        EXPECT_TRUE(answer["data"].is_null()) << c.name;
    }
    // A binding that succeeded once is refused the second time.
    EXPECT_EQ(Status(Post("auth/user/invite", {{"invite_code", "K100002"}})), 1000);
    json again = Post("auth/user/invite", {{"invite_code", "K100002"}});
    EXPECT_EQ(Status(again), 4003);
    EXPECT_EQ(again["desc"], "已填写过邀请码");
}

TEST_F(Families, QueryValuesAreReadAsTheClientWroteThem) {
    Login();
    // "+" stays a plus sign (it is not a space), so the signature over the raw value holds.
    EXPECT_EQ(Post("word/check", {{"content", "a+b=c d/赌博"}})["data"], false);
    EXPECT_EQ(Post("word/check", {{"content", "a+b"}})["data"], true);
    httplib::Client client("127.0.0.1", port);
    std::string target = Target("version/check", "dev-a", {});
    auto twice = client.Get((target + "&channel=test").c_str());
    EXPECT_EQ(json::parse(twice->body)["status"], 4001);
    auto broken = client.Get((target + "&x=%4").c_str());
    EXPECT_EQ(json::parse(broken->body)["status"], 4001);
}

TEST_F(Families, TaskSubmitsPayOncePerCompletedTask) {
    Login();
    // The lucky-crit pockets open at 25, 60 and 100 percent; each crit ad adds ten.
    json crit = Get("auth/task/lucky_crit")["data"];
    std::string pocket = crit["task_list"][0]["task_id"];
    std::string path = "auth/task/submit/a_lucky_crit_1";
    auto submit = [&](std::map<std::string, std::string> q, const std::string& p = "") {
        return Post(p.empty() ? path : p, q);
    };
    std::map<std::string, std::string> good{
        {"taskKey", "a_lucky_crit_1"}, {"task_id", pocket}, {"position", "reward"}};
    json early = submit(good);
    EXPECT_EQ(Status(early), 4003);
    EXPECT_EQ(early["desc"], "任务未完成");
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
    int64_t before = Gold();
    json paid = submit(good);
    ASSERT_EQ(Status(paid), 1000) << paid.dump();
    EXPECT_EQ(paid["data"]["gold_got"], 1000);
    EXPECT_EQ(paid["data"]["gold_balance"], before + 1000);
    EXPECT_EQ(Gold(), before + 1000);
    json twice = submit(good);
    EXPECT_EQ(Status(twice), 4003);
    EXPECT_EQ(twice["desc"], "奖励已领取");
    EXPECT_EQ(Gold(), before + 1000);
    // The pocket now reads as opened, with what it paid.
    json opened = Get("auth/task/lucky_crit")["data"]["task_list"][0];
    EXPECT_EQ(opened["finish_times"], 1);
    EXPECT_EQ(opened["last_finish_reward"][0]["amount"], 1000);
    EXPECT_NE(opened["task_id"], pocket);
}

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
    EXPECT_EQ(Get("auth/task/daily_pick")["data"]["daily_conf"][0]["degree"], 1.0);
    EXPECT_EQ(Status(Post("auth/task/submit/" + row, claim)), 1000);
    EXPECT_EQ(Get("auth/task/daily_pick")["data"]["daily_conf"][0]["show_strategy"], "2");
    EXPECT_EQ(Status(Get("auth/task/a_no_such_row")), 4003);
}

TEST_F(Families, AdVerificationsPayTheirTaskOnce) {
    Login();
    std::string aboard =
        Get("auth/task/a_daily_reward", {{"taskKey", "a_daily_reward"}})["data"]["task_id"];
    std::map<std::string, std::string> good{
        {"ad_master", "topon"}, {"ad_space", "aboard"}, {"task_key", "a_daily_reward"},
        {"task_id", aboard},    {"finish", "1"},        {"play_time", "31500"}};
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
    EXPECT_EQ(Status(Post("auth/lottery/draw/award/money", {{"award_id", "9"}})), 4003);
    EXPECT_EQ(Status(Post("auth/lottery/draw/award/money", {{"award_id", "2"}})), 1000);
    EXPECT_EQ(Status(Post("auth/lottery/draw/award/money", {{"award_id", "2"}})), 4003);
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
        EXPECT_EQ(!CheckTouchProof(options, "a_level_reward", c.proof).has_value(), c.holds)
            << c.name;
    }
    // A kind without an agreed offset has its proofs checked for form only.
    EXPECT_FALSE(CheckTouchProof(options, "a_lucky_red_packet", Proof("0;0;0")));
    EXPECT_TRUE(CheckTouchProof(options, "a_lucky_red_packet", Proof("0;0")));
}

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
    EXPECT_EQ(paid["data"]["finish_times"], 1);
    EXPECT_EQ(Gold(), 300);
    EXPECT_EQ(end(EndBody("a_level_reward", id, good, good))["desc"], "游戏未开始或已结束");
    // Later levels: the four-in-one form, an empty id in the body and none in the query.
    std::string next = StartPlay("a_level_reward");
    EXPECT_EQ(Post("auth/game/play/start", {},
                   R"({"task_key":"a_level_reward"})")["data"]["finish_times"],
              1);
    next = StartPlay("a_level_reward");  // a restarted level replaces the open play
    EXPECT_EQ(Status(end(EndBody("a_level_reward", "", good, good))), 1000);
    // The luck packet's id travels in the query only.
    std::string luck = StartPlay("a_lucky_red_packet");
    EXPECT_EQ(Status(EndPlay("a_lucky_red_packet", "", kLevelOffset, {{"task_id", luck}})), 4003);
    EXPECT_EQ(Status(EndPlay("a_lucky_red_packet", "", kLuckOffset, {{"task_id", luck}})), 1000);
    EXPECT_EQ(Gold(), 300 + 300 + 500);
}

TEST_F(Families, PlayStartChecksItsBodyAndStopsAtTheDailyLimit) {
    Login();
    for (const char* body : {"", "[]", R"({"task_key":1})", R"({"task_key":"a_other"})"}) {
        EXPECT_EQ(Status(Post("auth/game/play/start", {}, body)), 4003) << body;
    }
    Patch({{"tasks_today", {{"play:a_lucky_red_packet", 20}}}});
    json limited = Post("auth/game/play/start", {}, R"({"task_key":"a_lucky_red_packet"})");
    ASSERT_EQ(Status(limited), 1000);
    EXPECT_TRUE(limited["data"]["user_task_info"].is_null());
    EXPECT_EQ(limited["data"]["daily_limit"], true);
    EXPECT_EQ(Shapes::CheckAnswer(limited, "R:GamePlayTaskData"), "");
}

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
    EXPECT_EQ(Status(Get("auth/task/a_bubble_gkjl_red_packet", {{"pre_task_id", level}})), 4003);
    std::string doubleId =
        Get("auth/task/a_bubble_gkjl_red_packet", {{"pre_task_id", bubble}})["data"]["task_id"];
    json doubled = verify("random", "a_bubble_gkjl_red_packet", doubleId);
    ASSERT_EQ(Status(doubled), 1000) << doubled.dump();
    EXPECT_EQ(doubled["data"]["gold_got"], 200);
    EXPECT_EQ(Status(verify("random", "a_bubble_gkjl_red_packet", doubleId)), 4003);
    EXPECT_EQ(Gold(), 300 + 200 + 200);
}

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
    auto changed = [&](const char* key, json value) {
        json b = score;
        b[key] = std::move(value);
        return b;
    };
    json noEnd = score;
    noEnd.erase("end_time");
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
    EXPECT_EQ(lower["data"]["current_score"], 50);
    EXPECT_EQ(lower["data"]["last_score"], 50);
    EXPECT_EQ(lower["data"]["new_record"], false);
    upload(changed("score", 80), "dev-b");
    json grand = {{"end_time", 300},
                  {"rank_type", "grand_level"},
                  {"score", 1},
                  {"start_time", 0},
                  {"time_type", nullptr}};
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Status(upload(grand)), 1000);
    json time = changed("rank_type", "time");
    time["time_type"] = "day;week;month;total";
    time["score"] = 60;
    EXPECT_EQ(upload(time)["data"]["current_score"], 60);
    EXPECT_EQ(upload(time)["data"]["current_score"], 120);

    json ranks = Get("auth/game/rank/user", {{"language", "cn"}})["data"];
    EXPECT_EQ(ranks["user_name"], "游客100001");
    ASSERT_EQ(ranks["rank_list"].size(), 2u);
    EXPECT_EQ(ranks["rank_list"][0], (json{{"rank", 2}, {"rank_type", "score"}, {"score", 50}}));
    EXPECT_EQ(ranks["rank_list"][1], (json{{"rank", 1}, {"rank_type", "level"}, {"score", 3}}));
    EXPECT_EQ(Get("auth/game/rank/user", {{"language", "en"}})["data"]["user_name"], "Guest100001");
    EXPECT_EQ(server->DeviceRecord("dev-a")["play_log"].size(), 7u);
}

}  // namespace
}  // namespace Blokora::DevServer
