/*
 * Checks the request manager from parameter order, escaping and signing up to whole sends answered
 * by a local server over loopback. The fixture fixes clock, device id and channel, makes a new
 * manager and drives it by hand: Frame moves game time, Settle finishes transfers without moving
 * it, and RunUntil does both until a condition holds. The time-out counts game time while answers
 * arrive in real time, so the order of these calls decides which comes first. Callbacks are logged
 * as text, where 200 is a time-out, 201 no usable response and 202 a failing status.
 */
#include "app/net/HTTPNetMgr.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "app/net/NetData.h"
#include "engine/Player.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/net/WebRequest.h"
#include "framework/content/SDKTools.h"
#include "framework/core/TimerManager.h"
#include "framework/data/ClientSecrets.h"
#include "tools/devserver/DevServer.h"

namespace Pellimorne::AppComponent {
namespace {

using State = HTTPNetMgr::HTTPMsgStateType;
namespace fs = std::filesystem;

TEST(RequestParams, KeyOrderOfTheServer) {
    // The keys go in unsorted and the map has to order them. Plain byte order would put taskKey
    // before task_id, since "K" is 0x4B and "_" is 0x5F; here the underscore comes first. The
    // signature is built from this order, so another comparison would change it.
    ParamMap map{{"taskKey", ""}, {"task_key", ""}, {"task_id", ""}, {"app_sign", ""},
                 {"app_key", ""}, {"app_ts", ""},   {"up", ""},      {"a1", ""}};
    std::vector<std::string> keys;
    for (const auto& [k, v] : map) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"a1", "app_key", "app_sign", "app_ts", "task_id",
                                              "task_key", "taskKey", "up"}));
}

TEST(RequestParams, TypedValuesCannotAddParameters) {
    // Unescaped, the first value would add a second open_uid and cut the query at "#". A space has
    // to become %20 and a real plus %2B, so the two cannot be confused. An empty value still keeps
    // its key and equals sign.
    ParamMap map{{"invite_code", "a&open_uid=x#y"}, {"real_name", "张三 +/="}, {"open_uid", ""}};
    EXPECT_EQ(
        GetParams(map),
        "invite_code=a%26open_uid%3Dx%23y&open_uid=&real_name=%E5%BC%A0%E4%B8%89%20%2B%2F%3D");
}

class HTTPNetMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 2023-11-14 22:13:20 UTC on a phone at UTC+8.
        Engine::WallClock::SetFixed(1700000000000, 8 * 3600);
        // The id has to be set before the manager is made below; the expected device_id in the
        // tests is this text followed by "blkr01000001".
        Framework::SDKTools::Instance()->SetDeviceIdForTest("devA");
        // The hand-worked signature below is of the test channel, whatever the build's is.
        Framework::SDKTools::Instance()->SetChannelIdForTest("test");
        timers.Init();
        // A new manager for each test keeps pending requests and the open id of an earlier one
        // out. Tests that reset it again have to renew this pointer, the timer manager and the
        // base URL.
        net = HTTPNetMgr::ResetInstance();
        net->SetTimerManager(&timers);
    }
    void TearDown() override {
        // The server is stopped before its data directory is removed. Tests without a server leave
        // both empty, so nothing is deleted for them.
        if (server) server->Stop();
        timers.Shutdown();
        if (!dataDir.empty()) fs::remove_all(dataDir);
    }
    void StartServer() {
        // The process id keeps test processes that run at the same time out of each other's data.
        dataDir = fs::temp_directory_path() / ("net-test-" + std::to_string(::getpid()));
        // The server gets the same key and secret as the client, otherwise it would refuse each
        // signature.
        server = std::make_unique<Blokora::DevServer::Server>(
            Blokora::DevServer::Options{dataDir.string(), *Framework::ClientSecrets::Get("appKey"),
                                        *Framework::ClientSecrets::Get("appSecret"), "", ""});
        // Port 0 lets the system pick a free port, and the real one is returned for the base URL.
        int port = server->Start(0);
        ASSERT_GT(port, 0);
        net->SetBaseUrl("http://127.0.0.1:" + std::to_string(port) + "/lumafox");
    }
    // Runs game time in frames of a quarter second (a frame's delta is capped).
    void Frame(float seconds) {
        // The body runs at least once, so Frame(0) is one frame in which no time passes.
        // Frame(0.75f) makes three steps of 0.25 and Frame(5.25f) makes 21.
        do {
            float dt = std::min(seconds, 0.25f);
            Engine::Player::Step(dt);
            timers.Update(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime());
            seconds -= dt;
        } while (seconds > 0);
    }
    // Runs frames without game time passing until the family is no longer pending and no
    // transfer is left, or a few seconds of real time have gone.
    void Settle() {
        // At most 400 waits of 10 ms, about four seconds of real time. The frames have no length,
        // so a time-out cannot come due in here.
        for (int i = 0; i < 400 && Engine::WebRequest::ActiveCount() > 0; ++i) {
            Engine::WebRequest::WaitForActivity(10);
            Frame(0);
        }
        // One more frame lets the manager act on whatever the last transfer left behind.
        Frame(0);
    }
    // The lambdas hold the log by reference, so it has to outlive each frame in which the request
    // can still finish. The first member, which would receive the parsed root, stays empty.
    HTTPNetMgr::Handler Recording(std::vector<std::string>& log) {
        return {nullptr, [&log] { log.push_back("success"); },
                [&log](State s) { log.push_back("fail " + std::to_string(int(s))); }};
    }
    // Runs frames of 50 ms of game time, answering transfers in between, until the condition
    // holds or ten seconds of game time have passed. Each frame waits up to 25 ms of real time
    // for an answer, so a loaded machine's slow loopback is not taken for the 5 s time-out.
    template <class F>
    bool RunUntil(F done) {
        // 200 frames of 0.05 make the ten seconds. The condition is tested before each frame and
        // once more after the last, so a result from the final frame still counts.
        for (int i = 0; i < 200; ++i) {
            if (done()) return true;
            Engine::WebRequest::WaitForActivity(25);
            Frame(0.05f);
        }
        return done();
    }
    // Applies to the path of the version family below, which the plain send tests use.
    void Script(Blokora::DevServer::Script s) { server->SetScript("version/check", std::move(s)); }

    Framework::Timer::TimerManager timers;
    HTTPNetMgr* net = nullptr;
    std::unique_ptr<Blokora::DevServer::Server> server;
    fs::path dataDir;
    const HTTPNetMgr::Family version{"VersionCheck", false, "version/check"};
};

TEST_F(HTTPNetMgrTest, CommonParametersAndSignatureMatchAHandWorkedFixture) {
    // app_ts is the fixed clock moved by the zone offset: 1700000000 + 8 * 3600 = 1700028800.
    ParamMap map = net->GetCommonMap();
    map["taskKey"] = "sk";
    map["task_id"] = "77";
    map["position"] = "reward";
    // Signing comes last, because parameters added afterwards would be sent without being covered
    // by the signature.
    net->AddMapSign(map);
    // The signed text, worked out by hand from the key order (no app_sign in it):
    // "app_key20261226" "app_ts1700028800" "channeltest" "dev_mode0" "device_iddevAblkr01000001"
    // "open_uid" "positionreward" "root0" "sim_count0" "simulator0" "task_id77" "taskKeysk"
    // "upANDROID" "ver_code100" "ver_name1.0.0", then the secret of the settings asset.
    EXPECT_EQ(map["app_sign"], "97AD037B44767CA33B19F51124D6EBEE");
    // In the query app_sign takes its sorted place between app_key and app_ts, although it was
    // left out of the text that was signed.
    EXPECT_EQ(
        HTTPNetMgr::GetParams(map),
        "app_key=20261226&app_sign=97AD037B44767CA33B19F51124D6EBEE&app_ts=1700028800&"
        "channel=test&dev_mode=0&device_id=devAblkr01000001&open_uid=&position=reward&root=0&"
        "sim_count=0&simulator=0&task_id=77&taskKey=sk&up=ANDROID&ver_code=100&ver_name=1.0.0");
}

TEST_F(HTTPNetMgrTest, UserAgentCarriesNoParentheses) {
    const std::string& ua = net->UserAgent();
    // Guards the size() - 10 below, which would wrap around for a shorter string.
    ASSERT_GE(ua.size(), 10u);
    EXPECT_EQ(ua.rfind("marbello(Android;", 0), 0u);
    EXPECT_EQ(ua.back(), ')');
    // "marbello(" has 9 characters and the closing parenthesis is one more, so this looks at the
    // text between the outer pair. A parenthesis inside it, from a device name for instance, would
    // end the comment early.
    EXPECT_EQ(ua.substr(9, ua.size() - 10).find_first_of("()"), std::string::npos);
}

// Each outcome of a send, end to end over loopback.
TEST_F(HTTPNetMgrTest, OutcomeTable) {
    StartServer();
    struct Case {
        const char* name;
        Blokora::DevServer::Script script;
        float gameSecondsAfter;  // game time run after the answer
        std::vector<std::string> expected;
    };
    Blokora::DevServer::Script ok, status, http, malformed, drop;
    status.status = 1003;
    http.httpStatus = 500;  // a valid envelope, still no usable response
    malformed.malformed = true;
    drop.drop = true;
    // Six seconds lie past the 5 s time-out and show that it does not fire after an answer. The
    // unparsable body appears twice: with no game time nothing is reported yet, and after 5.25 s
    // it ends as a time-out, not as a bad response.
    Case cases[] = {
        {"success", ok, 6, {"success"}},
        {"status failure", status, 6, {"fail 202"}},
        {"HTTP error", http, 6, {"fail 201"}},
        {"unparsable body waits for the time-out", malformed, 0, {}},
        {"unparsable body, then the time-out", malformed, 5.25f, {"fail 200"}},
        {"no response", drop, 6, {"fail 201"}},
    };
    for (auto& c : cases) {
        Script(c.script);
        std::vector<std::string> log;
        // The log is local to the round. The request that is left pending by the row without game
        // time is replaced by the next row's send to the same family before another frame runs.
        net->Send(version, {}, std::nullopt, Recording(log));
        Settle();
        Frame(c.gameSecondsAfter);
        Frame(0);
        // That row stops here, since its time-out is still to come and would rightly add an entry.
        // For the others ten more seconds must bring nothing new.
        EXPECT_EQ(log, c.expected) << c.name;
        // Whatever happened, nothing more comes later.
        if (c.gameSecondsAfter == 0) continue;
        Frame(10);
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_FALSE(net->IsPending(version.name)) << c.name;
    }
}

TEST_F(HTTPNetMgrTest, StatusFailureKeepsTheDescForTheFamily) {
    StartServer();
    Blokora::DevServer::Script s;
    s.status = 1003;
    s.desc = "维护中";
    Script(s);
    std::string desc;
    // The first member is given the parsed root even though status 1003 is a failure, which is how
    // a family gets at desc. The other two members are null, so the manager has to cope with
    // missing callbacks.
    HTTPNetMgr::Handler handler{[&desc](const nlohmann::json& root) {
                                    desc = root.value("desc", "");
                                    return true;
                                },
                                nullptr, nullptr};
    net->Send(version, {}, std::nullopt, handler);
    Settle();
    EXPECT_EQ(desc, "维护中");
}

TEST_F(HTTPNetMgrTest, AnswerAfterTheTimeOutChangesNothing) {
    StartServer();
    Blokora::DevServer::Script late;
    late.delayMs = 300;
    Script(late);
    std::vector<std::string> log;
    net->Send(version, {}, std::nullopt, Recording(log));
    // 21 frames run without waiting for the network, so they are over well before the 300 ms delay
    // of the answer.
    Frame(5.25f);  // the time-out comes first
    Frame(0);
    EXPECT_EQ(log, std::vector<std::string>{"fail 200"});
    Settle();  // then the answer arrives
    EXPECT_EQ(log, std::vector<std::string>{"fail 200"});
    // The server did get the request, exactly once, so the time-out started no retry.
    EXPECT_EQ(server->RequestCount("version/check"), 1);
}

TEST_F(HTTPNetMgrTest, ALaterSendSupersedesAnEarlierOne) {
    StartServer();
    // The first answer is held back, so it is still on its way when the second send goes out.
    Blokora::DevServer::Script slowFirst;
    slowFirst.delayMs = 300;
    // The script holds for one request, so the second send is answered without delay.
    slowFirst.times = 1;
    Script(slowFirst);
    std::vector<std::string> first, second;
    net->Send(version, {}, std::nullopt, Recording(first));
    Frame(1);
    net->Send(version, {}, std::nullopt, Recording(second));
    Settle();
    // Runs past both deadlines: the first send was due 5 s after its start, the second one game
    // second later. The replaced request must report neither its answer nor a time-out.
    Frame(6);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<std::string>{"success"});
}

TEST_F(HTTPNetMgrTest, TimeOutRunsOnGameTime) {
    // The answer is held back, so only game time decides.
    StartServer();
    Blokora::DevServer::Script slow;
    slow.delayMs = 200;
    Script(slow);
    std::vector<std::string> log;
    net->Send(version, {}, std::nullopt, Recording(log));
    // 4.5 s is short of the limit, and the 0.75 s that follow bring the total to 5.25 s.
    Frame(4.5f);
    EXPECT_TRUE(log.empty());
    Frame(0.75f);
    EXPECT_EQ(log, std::vector<std::string>{"fail 200"});
    // Takes in the late answer while the log and the server still exist.
    Settle();
}

TEST_F(HTTPNetMgrTest, AServerRefusingTheSignatureIsAStatusFailure) {
    StartServer();
    server->Stop();
    // The directory and key stay the same and only the secret differs, so the signature alone
    // causes the refusal. The new server has a new port, hence the new base URL.
    server = std::make_unique<Blokora::DevServer::Server>(Blokora::DevServer::Options{
        dataDir.string(), *Framework::ClientSecrets::Get("appKey"), "another-secret", "", ""});
    net->SetBaseUrl("http://127.0.0.1:" + std::to_string(server->Start(0)) + "/lumafox");
    std::vector<std::string> log;
    net->Send(version, {}, std::nullopt, Recording(log));
    Settle();
    // The refusal is a readable answer with a failing status, so it is 202 and not 201.
    EXPECT_EQ(log, std::vector<std::string>{"fail 202"});
}

TEST_F(HTTPNetMgrTest, InitLogsInAsAVisitorAndRefreshesInTheStaggeredOrder) {
    StartServer();
    auto* store = NetData::ResetInstance();
    int loginsDone = 0;
    net->SetUserLoginDoneHandler([&loginsDone] { ++loginsDone; });
    std::vector<std::string> todo;
    // Queued before any login. The inner action is added while the list is being run and must be
    // run as well, not lost or left for a later login.
    net->ExecuteLoginTodoAction([&] {
        todo.push_back("first");
        net->ExecuteLoginTodoAction([&] { todo.push_back("added while running"); });
    });
    net->Init();
    EXPECT_TRUE(net->IsPending("VersionCheck"));
    EXPECT_FALSE(net->IsPending("LoginVisitor"));  // 0.1 s later, not waiting for the answer
    Frame(0.1f);
    Frame(0.05f);
    EXPECT_TRUE(net->IsPending("LoginVisitor"));

    // Nine is the length of the list compared further down, so this waits until the whole
    // staggered refresh has gone out, not until it is answered.
    ASSERT_TRUE(RunUntil([&] { return net->SentFamilies().size() == 9; }));
    ASSERT_TRUE(store->MsgReceive_VersionCheck);
    ASSERT_TRUE(store->MsgReceive_LoginVisitor && store->MsgReceive_LoginVisitor->data);
    std::string openUid = store->MsgReceive_LoginVisitor->data->open_uid;
    EXPECT_FALSE(openUid.empty());
    EXPECT_EQ(net->GetOpenUid(), openUid);
    EXPECT_EQ(net->_uid, std::to_string(store->MsgReceive_LoginVisitor->data->uid));
    EXPECT_EQ(loginsDone, 1);
    // The user info went out with the new identity, which the server accepted.
    ASSERT_TRUE(store->MsgReceive_UserInfo && store->MsgReceive_UserInfo->data);
    EXPECT_EQ(store->MsgReceive_UserInfo->status, 1000);
    ASSERT_TRUE(store->MsgReceive_UserInfo->data->coin_brief);
    // The main window's balance text comes from it.
    EXPECT_EQ(store->PlayerAccountMoney(), "0.00");
    // The order is part of the check, since the requests are sent one after another.
    EXPECT_EQ(net->SentFamilies(),
              (std::vector<std::string>{"GameRankUser", "WithdrawAccountInfo", "SavingBox",
                                        "WithdrawProducts", "CouponWithdrawProducts",
                                        "WithdrawProductAlipay", "CouponWithdrawProductsAli",
                                        "InviteContributionDegrees", "UserInviteFriends"}));
    EXPECT_EQ(todo, (std::vector<std::string>{"first", "added while running"}));
    RunUntil([] { return Engine::WebRequest::ActiveCount() == 0; });
    EXPECT_EQ(server->RequestCount("auth/savingbox"), 1);

    // A second start of the same device gets the same identity back.
    net = HTTPNetMgr::ResetInstance();
    net->SetTimerManager(&timers);
    net->SetBaseUrl("http://127.0.0.1:" + std::to_string(server->Port()) + "/lumafox");
    // Manager and store are both new, so the open id has to come with the second login.
    NetData::ResetInstance();
    net->Init();
    ASSERT_TRUE(RunUntil([&] { return !net->GetOpenUid().empty(); }));
    EXPECT_EQ(net->GetOpenUid(), openUid);
    RunUntil([] { return Engine::WebRequest::ActiveCount() == 0; });
}

TEST_F(HTTPNetMgrTest, NothingIsSentUntilTheDeviceHasAnId) {
    StartServer();
    Framework::SDKTools::Instance()->SetDeviceIdForTest("");
    net = HTTPNetMgr::ResetInstance();
    net->SetTimerManager(&timers);
    net->SetBaseUrl("http://127.0.0.1:" + std::to_string(server->Port()) + "/lumafox");
    net->Init();
    // Two seconds are far more than the 0.1 s after which a normal start logs in.
    Frame(2);
    EXPECT_FALSE(net->IsPending("VersionCheck"));
    EXPECT_EQ(server->RequestCount("version/check"), 0);
    Framework::SDKTools::Instance()->SetDeviceIdForTest("devB");
    // Init is not called again: the manager has to notice the new id by itself and carry on.
    ASSERT_TRUE(RunUntil([&] { return !net->GetOpenUid().empty(); }));
    EXPECT_EQ(net->_deviceId, "devBblkr01000001");
    RunUntil([] { return Engine::WebRequest::ActiveCount() == 0; });
}

TEST_F(HTTPNetMgrTest, AFailedLoginStartsNoChain) {
    StartServer();
    Blokora::DevServer::Script refused;
    refused.status = 1005;
    server->SetScript("login/visitor", refused);
    int loginsDone = 0;
    net->SetUserLoginDoneHandler([&loginsDone] { ++loginsDone; });
    NetData::ResetInstance();
    net->Init();
    RunUntil([&] {
        return server->RequestCount("login/visitor") == 1 && !net->IsPending("LoginVisitor");
    });
    // Gives a wrongly started chain time to send something before the counts are read.
    Frame(2);
    RunUntil([] { return Engine::WebRequest::ActiveCount() == 0; });
    EXPECT_EQ(loginsDone, 0);
    EXPECT_TRUE(net->GetOpenUid().empty());
    EXPECT_FALSE(NetData::Instance()->MsgReceive_LoginVisitor);
    EXPECT_EQ(server->RequestCount("auth/user/info"), 0);
}

TEST_F(HTTPNetMgrTest, InviteFailureTexts) {
    StartServer();
    net->Init();
    ASSERT_TRUE(RunUntil([&] { return !net->GetOpenUid().empty(); }));
    Blokora::DevServer::Script rejected, broken, silent;
    rejected.status = 1010;
    rejected.desc = "邀请码无效";
    broken.httpStatus = 502;
    silent.malformed = true;
    struct Case {
        const char* name;
        Blokora::DevServer::Script script;
        std::string text;
    } cases[] = {
        {"status failure passes desc", rejected, "邀请码无效"},
        {"no usable response", broken, "网络连接失败"},
        {"time-out", silent, "网络超时"},
    };
    // The third row ends only with the 5 s time-out, 100 frames of 0.05, which fits into
    // RunUntil's 200.
    for (const auto& c : cases) {
        server->SetScript("auth/user/invite", c.script);
        // An optional tells a callback that did not run from one that passed an empty text.
        std::optional<std::string> got;
        net->SendUserInviteRequest("AB12&x=1", nullptr,
                                   [&got](const std::string& text) { got = text; });
        ASSERT_TRUE(RunUntil([&] { return got.has_value(); })) << c.name;
        EXPECT_EQ(*got, c.text) << c.name;
    }
    RunUntil([] { return Engine::WebRequest::ActiveCount() == 0; });
}

}  // namespace
}  // namespace Pellimorne::AppComponent
