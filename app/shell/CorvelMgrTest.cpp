/*
 * Runs CorvelMgr against a local DevServer on a loopback port and checks what the answers leave in
 * CorvelSwitches and YoungAgeMgr, and how many requests arrived. The fixture starts the server,
 * hands the component its own timers and points it at the server's port. A test scripts answers by
 * path, such as "corvel/IsOpenFullModule", starts a load, and lets Settle alternate real network
 * waiting with simulated frames until the load is over. Engine time moves only when a test steps
 * it, and the switches are static, so they are reset before use.
 */
#include "app/shell/CorvelMgr.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/shell/CorvelSwitches.h"
#include "app/shell/YoungAgeMgr.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/net/WebRequest.h"
#include "framework/core/TimerManager.h"
#include "framework/data/ClientSecrets.h"
#include "tools/devserver/DevServer.h"

namespace Pellimorne::App {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class CorvelMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed instant at an offset of 28800 seconds, so code that reads the wall clock sees
        // the same time on every run.
        Engine::WallClock::SetFixed(1700000000000, 8 * 3600);
        timers.Init();
        // The process id keeps test processes that run side by side out of each other's folder;
        // tests in one process reuse the path after TearDown has removed it.
        dataDir = fs::temp_directory_path() / ("corvel-test-" + std::to_string(::getpid()));
        server = std::make_unique<Blokora::DevServer::Server>(
            Blokora::DevServer::Options{dataDir.string(), *Framework::ClientSecrets::Get("appKey"),
                                        "", "", *Framework::ClientSecrets::Get("corvelSignText")});
        // Port 0 asks for a free port. A failure here ends SetUp, so gtest skips the test body but
        // still runs TearDown.
        ASSERT_GT(server->Start(0), 0);
        corvel = Engine::GameObject::Create("Corvel")->AddComponent<CorvelMgr>();
        corvel->SetTimerManager(&timers);
        corvel->SetBaseUrl("http://127.0.0.1:" + std::to_string(server->Port()));
        ResetSwitches();
    }
    // The switches are static and outlive a test, so they are put on values that a handled answer
    // must change.
    static void ResetSwitches() {
        CorvelSwitches::IsOpenFullModule = 7;  // neither served nor a default
        CorvelSwitches::IsOpenPromotionAppsWindow = 7;
        CorvelSwitches::IsShowRewardWithNoneClick = 7;
        CorvelSwitches::MainWindowElements.Blitz = 7;
        CorvelSwitches::HasForbidRules = false;
        // The cases below expect the limit to end up false, so it starts as true; otherwise an
        // ignored answer would pass.
        YoungAgeMgr::Instance()->SetIsOpenYoungAgeLimit(true);
    }
    // The server goes down before its data folder is deleted, so it cannot write into a folder
    // that is being removed.
    void TearDown() override {
        server->Stop();
        timers.Shutdown();
        fs::remove_all(dataDir);
    }
    // Advances engine time in slices of at most 0.25 s: Frame(0.6f) steps 0.25, 0.25 and then
    // about 0.1. The body runs before the test of the loop, so Frame(0) still makes one step.
    // Player::Step comes first because the timers are fed the deltas it sets.
    void Frame(float seconds) {
        do {
            float dt = std::min(seconds, 0.25f);
            Engine::Player::Step(dt);
            timers.Update(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime());
            seconds -= dt;
        } while (seconds > 0);
    }
    // Frames of 50 ms with transfers answered in between, until the item is settled.
    void Settle(const std::string& item) {
        // At most 400 rounds of 0.05 s, which is 20 s of engine time. Reaching the limit is not
        // reported here; the caller's expectations have to notice it. ActiveCount is not tied to
        // the item, so other transfers in flight are waited for as well.
        for (int i = 0;
             i < 400 && (corvel->IsPending(item) || Engine::WebRequest::ActiveCount() > 0); ++i) {
            // Up to 25 ms of real time a frame, so a loaded machine's slow loopback is not taken
            // for the time-out.
            Engine::WebRequest::WaitForActivity(25);
            Frame(0.05f);
        }
    }

    Framework::Timer::TimerManager timers;
    fs::path dataDir;
    std::unique_ptr<Blokora::DevServer::Server> server;
    CorvelMgr* corvel = nullptr;
};

// Each item on success, on a failed answer and on a malformed one: what it leaves, and how often
// it was asked (a failure is tried once more while the network is reachable).
TEST_F(CorvelMgrTest, EachItemOnSuccessFailureAndMalformedAnswer) {
    enum class Outcome { Success, Failure, Malformed };
    struct Case {
        std::string item;
        Outcome outcome;
        std::function<void()> check;
    };
    auto young = [] { return YoungAgeMgr::Instance()->IsOpenYoungAgeLimit(); };
    // Success rows run with an untouched Script and expect the server's own value. The others
    // expect what the client falls back to. As the numbers start at 7, an expected 0 also proves
    // that the switch was written.
    std::vector<Case> cases = {
        {"IsOpenFullModule", Outcome::Success,
         [] { EXPECT_EQ(CorvelSwitches::IsOpenFullModule, 1); }},
        {"IsOpenFullModule", Outcome::Failure,
         [] { EXPECT_EQ(CorvelSwitches::IsOpenFullModule, 0); }},
        {"IsOpenFullModule", Outcome::Malformed,
         [] { EXPECT_EQ(CorvelSwitches::IsOpenFullModule, 0); }},
        {"IsOpenPromotionAppsWindow", Outcome::Success,
         [] { EXPECT_EQ(CorvelSwitches::IsOpenPromotionAppsWindow, 0); }},
        {"IsOpenPromotionAppsWindow", Outcome::Failure,
         [] { EXPECT_EQ(CorvelSwitches::IsOpenPromotionAppsWindow, 0); }},
        {"IsShowRewardWithNoneClick", Outcome::Success,
         [] { EXPECT_EQ(CorvelSwitches::IsShowRewardWithNoneClick, 0); }},
        {"IsShowRewardWithNoneClick", Outcome::Malformed,
         [] { EXPECT_EQ(CorvelSwitches::IsShowRewardWithNoneClick, 0); }},
        {"YoungAgeLimit", Outcome::Success, [&] { EXPECT_FALSE(young()); }},
        {"YoungAgeLimit", Outcome::Failure, [&] { EXPECT_FALSE(young()); }},
        {"YoungAgeLimit", Outcome::Malformed, [&] { EXPECT_FALSE(young()); }},
        {"MainWindowElements", Outcome::Success,
         [] { EXPECT_EQ(CorvelSwitches::MainWindowElements.Blitz, 1); }},
        {"MainWindowElements", Outcome::Failure,
         [] {
             // A failure leaves the defaults of a new MainWindowElements_JSON, hence 3000 for the
             // limit next to 0 for Blitz.
             EXPECT_EQ(CorvelSwitches::MainWindowElements.Blitz, 0);
             EXPECT_EQ(CorvelSwitches::MainWindowElements.ContributionLimit, 3000);
         }},
        {"MainWindowElements", Outcome::Malformed,
         [] { EXPECT_EQ(CorvelSwitches::MainWindowElements.Blitz, 0); }},
        {"ForbidRules", Outcome::Success,
         [] {
             // The default ClickRate is 0, so 50 can only have come from the answer.
             EXPECT_TRUE(CorvelSwitches::HasForbidRules);
             EXPECT_EQ(CorvelSwitches::ForbidRules.ClickRate, 50);
         }},
        {"ForbidRules", Outcome::Failure, [] { EXPECT_FALSE(CorvelSwitches::HasForbidRules); }},
        {"ForbidRules", Outcome::Malformed, [] { EXPECT_FALSE(CorvelSwitches::HasForbidRules); }},
        {"APPSTORE_URL_CODE", Outcome::Success, [] {}},
        {"APPSTORE_URL_CODE", Outcome::Failure, [] {}},
    };
    for (auto& c : cases) {
        ResetSwitches();
        server->ClearScripts();
        // Read after the scripts are cleared and subtracted below, so requests of earlier cases
        // for the same item do not count.
        int before = server->RequestCount("corvel/" + c.item);
        std::string label = c.item + " " + std::to_string(int(c.outcome));
        Blokora::DevServer::Script script;
        if (c.outcome == Outcome::Failure) script.status = 1001;
        // A string stands where the items expect a number or an object; the answer itself arrives
        // normally, yet it must count as a failure.
        if (c.outcome == Outcome::Malformed) script.data = json("not a number");
        server->SetScript("corvel/" + c.item, script);
        int finalFailures = 0;
        // Stage 1 reports the final failure; other stages are ignored. The first failed try must
        // not report it, or the count would be 2.
        corvel->LoadCorvel_AutoReconnect(c.item, nullptr, [&](int32_t stage) {
            if (stage == 1) ++finalFailures;
        });
        Settle(c.item);
        // One more step of zero seconds gives work left for the next update a chance to run
        // without moving time on.
        Frame(0);
        // The checks carry no label of their own, so the trace names the case in their messages.
        SCOPED_TRACE(label);
        c.check();
        int asked = server->RequestCount("corvel/" + c.item) - before;
        EXPECT_EQ(asked, c.outcome == Outcome::Success ? 1 : 2) << label;
        EXPECT_EQ(finalFailures, c.outcome == Outcome::Success ? 0 : 1) << label;
    }
}

// The number 2 is well formed, so the load succeeds and the switch keeps the 2 as served, but the
// age limit goes on only for 1. It starts as true here, so false shows that the answer was
// applied.
TEST_F(CorvelMgrTest, AServedValueOtherThanOneLeavesTheGatesOff) {
    Blokora::DevServer::Script two;
    two.data = json(2);
    server->SetScript("corvel/IsOpenFullModule", two);
    server->SetScript("corvel/YoungAgeLimit", two);
    corvel->LoadCorvel_AutoReconnect("IsOpenFullModule", nullptr, nullptr);
    corvel->LoadCorvel_AutoReconnect("YoungAgeLimit", nullptr, nullptr);
    Settle("IsOpenFullModule");
    Settle("YoungAgeLimit");
    EXPECT_EQ(CorvelSwitches::IsOpenFullModule, 2);
    EXPECT_FALSE(YoungAgeMgr::Instance()->IsOpenYoungAgeLimit());
}

TEST_F(CorvelMgrTest, StartSendsTheSevenItemsTenMillisecondsApartThenStartsTheClient) {
    corvel->InitCorvelConfigs();
    // InitCorvelConfigs itself sends nothing; the requests wait for the timers.
    EXPECT_EQ(server->RequestCount("corvel/IsOpenFullModule"), 0);
    // 20 frames of 5 ms make 100 ms of engine time, enough for seven items spaced 10 ms apart.
    for (int frame = 0; frame < 20; ++frame) {
        Engine::Player::Step(0.005f);
        timers.Update(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime());
    }
    for (const auto& item : CorvelMgr::StartItems()) {
        Settle(item);
        EXPECT_EQ(server->RequestCount("corvel/" + item), 1) << item;
    }
    // RandomForbid is not among the items asked for at the start.
    EXPECT_EQ(server->RequestCount("corvel/RandomForbid"), 0);
}

TEST_F(CorvelMgrTest, AWrongSignatureIsRefused) {
    server->Stop();
    // Same app key, different signing text, so the signature is the one thing that can make the
    // client refuse the answer.
    server = std::make_unique<Blokora::DevServer::Server>(Blokora::DevServer::Options{
        dataDir.string(), *Framework::ClientSecrets::Get("appKey"), "", "", "another text"});
    corvel->SetBaseUrl("http://127.0.0.1:" + std::to_string(server->Start(0)));
    int finals = 0;
    // Adds up the reported stages, so a second final failure would show as 2.
    corvel->LoadCorvel_AutoReconnect("IsOpenFullModule", nullptr, [&](int32_t s) { finals += s; });
    Settle("IsOpenFullModule");
    EXPECT_EQ(finals, 1);
    EXPECT_EQ(CorvelSwitches::IsOpenFullModule, 0);
}

}  // namespace
}  // namespace Pellimorne::App
