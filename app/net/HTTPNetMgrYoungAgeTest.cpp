// The anti-addiction query before the visitor login: it waits for the login rather than go out
// to be refused, and gives up after the family's time-out.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/net/HTTPNetMgr.h"
#include "app/shell/YoungAgeMgr.h"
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

namespace fs = std::filesystem;
// The path by which the server counts requests; it must equal the path of the age query's family,
// or the zero counts below would prove nothing.
constexpr const char* kQuery = "auth/user/id_card/anti_addiction";

// Runs the manager against a real development server on the loopback address, with a fixed wall
// clock and a data directory of its own.
class HTTPNetMgrYoungAgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::WallClock::SetFixed(1700000000000, 8 * 3600);
        Framework::SDKTools::Instance()->SetDeviceIdForTest("devYoung");
        timers.Init();
        net = HTTPNetMgr::ResetInstance();
        net->SetTimerManager(&timers);
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dataDir = fs::temp_directory_path() / ("net-young-" + std::to_string(::getpid()));
        Blokora::DevServer::Options options{dataDir.string(),
                                            *Framework::ClientSecrets::Get("appKey"),
                                            *Framework::ClientSecrets::Get("appSecret"), "", ""};
        // Client and server take their keys from the same ClientSecrets entries, so both sides
        // work with equal values. Each entry must exist, as the optionals are dereferenced
        // unchecked.
        options.postBodyKey = *Framework::ClientSecrets::Get("postBodyKey");
        server = std::make_unique<Blokora::DevServer::Server>(options);
        ASSERT_GT(server->Start(0), 0);
        // The port is known only once Start has run, so the base URL is set after it.
        net->SetBaseUrl("http://127.0.0.1:" + std::to_string(server->Port()) + "/lumafox");
    }
    void TearDown() override {
        server->Stop();
        timers.Shutdown();
        fs::remove_all(dataDir);
    }
    // Splits the time into steps of at most 0.05 s and makes at least one. Waiting for web
    // activity in each step gives the real server a chance to answer while game time advances.
    void Frame(float seconds) {
        do {
            float dt = std::min(seconds, 0.05f);
            Engine::WebRequest::WaitForActivity(25);
            Engine::Player::Step(dt);
            timers.Update(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime());
            seconds -= dt;
        } while (seconds > 0);
    }
    // Gives up after 200 frames of 0.05 s, about 10 s of game time, and checks the condition once
    // more after the last frame.
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 200; ++i) {
            if (done()) return true;
            Frame(0.05f);
        }
        return done();
    }

    Framework::Timer::TimerManager timers;
    HTTPNetMgr* net = nullptr;
    std::unique_ptr<Blokora::DevServer::Server> server;
    fs::path dataDir;
};

TEST_F(HTTPNetMgrYoungAgeTest, AQueryBeforeTheLoginGoesOutOnceTheLoginIsDone) {
    int ok = 0, failed = 0;
    // A starting value other than the expected one, so the check at the end can pass only if the
    // answer reached the gate.
    App::YoungAgeMgr::Instance()->SetResult(7);
    net->SendTask_YoungAgeLimit_GetRequest([&] { ++ok; }, [&] { ++failed; });
    Frame(1.0f);
    EXPECT_EQ(server->RequestCount(kQuery), 0);
    net->SendLoginVisitorRequest(nullptr, nullptr);
    ASSERT_TRUE(RunUntil([&] { return ok + failed > 0; }));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(server->RequestCount(kQuery), 1);
    EXPECT_EQ(App::YoungAgeMgr::Instance()->Result(), App::YoungAgeMgr::kResultNotBound);
    // Lets requests still under way finish before TearDown stops the server.
    RunUntil([] { return Engine::WebRequest::ActiveCount() == 0; });
}

TEST_F(HTTPNetMgrYoungAgeTest, WithoutALoginTheQueryFailsAfterItsTimeOutWithoutGoingOut) {
    int ok = 0, failed = 0;
    net->SendTask_YoungAgeLimit_GetRequest([&] { ++ok; }, [&] { ++failed; });
    // 4.8 s and 5.3 s lie on either side of the time-out. The failure may come up to one 0.1 s
    // polling step after the deadline, which the margin allows for.
    Frame(4.8f);
    EXPECT_EQ(failed, 0);
    Frame(0.5f);
    EXPECT_EQ(failed, 1);
    // Two more seconds show that the failure is reported once and that the polling has ended.
    Frame(2.0f);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(server->RequestCount(kQuery), 0);
}

}  // namespace
}  // namespace Pellimorne::AppComponent
