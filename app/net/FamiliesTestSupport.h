#pragma once

// A game-server client against the devserver over loopback, for the tests of the request
// families: the wire form of every request, the events fired and each send's outcome.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/net/HTTPNetMgr.h"
#include "app/net/NetData.h"
#include "engine/Player.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/net/WebRequest.h"
#include "framework/content/SDKTools.h"
#include "framework/core/TimerManager.h"
#include "framework/data/ClientSecrets.h"
#include "tools/devserver/DevServer.h"

namespace Pellimorne::AppComponent::Testing {

using State = HTTPNetMgr::HTTPMsgStateType;
using Action = HTTPNetMgr::Action;

// One request as it left: method, path under "/lumafox/api/", query values (decoded), body.
struct Wire {
    std::string family;
    bool post = false;
    std::string path;
    std::vector<std::string> keys;  // in query order
    std::map<std::string, std::string> query;
    std::optional<std::string> body;
};

inline std::string Decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

inline Wire ParseWire(const HTTPNetMgr::SentRequest& sent) {
    Wire w{sent.family, sent.post, "", {}, {}, sent.body};
    const std::string marker = "/lumafox/api/";
    size_t at = sent.url.find(marker);
    size_t q = sent.url.find('?');
    w.path = sent.url.substr(at + marker.size(), q - at - marker.size());
    std::string query = sent.url.substr(q + 1);
    size_t start = 0;
    while (start < query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string pair = query.substr(start, end - start);
        size_t eq = pair.find('=');
        std::string key = pair.substr(0, eq);
        w.keys.push_back(key);
        w.query[key] = Decode(pair.substr(eq + 1));
        start = end + 1;
    }
    return w;
}

struct Fired {
    int32_t id;
    bool success;
    State state;
};

class FamiliesTest : public ::testing::Test {
public:
    void SetUp() override {
        // 2023-11-14 22:13:20 UTC on a phone at UTC+8.
        Engine::WallClock::SetFixed(1700000000000, 8 * 3600);
        Framework::SDKTools::Instance()->SetDeviceIdForTest(
            "fam" + std::to_string(::getpid()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        timers.Init();
        store = NetData::ResetForTests();
        net = HTTPNetMgr::ResetInstance();
        net->SetTimerManager(&timers);
        net->SetRequestObserver(
            [this](const HTTPNetMgr::SentRequest& sent) { wires.push_back(ParseWire(sent)); });
        net->SetResultObserver([this](int32_t id, bool success, State state) {
            fired.push_back({id, success, state});
        });
        dataDir = std::filesystem::temp_directory_path() /
                  ("net-families-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        auto secret = [](const char* field) { return *Framework::ClientSecrets::Get(field); };
        Blokora::DevServer::Options options{dataDir.string(), secret("appKey"), secret("appSecret"),
                                            "", ""};
        options.postBodyKey = secret("postBodyKey");
        options.proofOffsets = {{"a_level_reward", secret("proofOffsetLevel")},
                                {"a_lucky_red_packet", secret("proofOffsetLuck")},
                                {"a_bubble_red_packet", secret("proofOffsetBubble")}};
        server = std::make_unique<Blokora::DevServer::Server>(options);
        int port = server->Start(0);
        ASSERT_GT(port, 0);
        net->SetBaseUrl("http://127.0.0.1:" + std::to_string(port) + "/lumafox");
    }
    void TearDown() override {
        Idle();
        net->SetRequestObserver(nullptr);
        net->SetResultObserver(nullptr);
        if (server) server->Stop();
        timers.Shutdown();
        std::filesystem::remove_all(dataDir);
    }
    // Game time in frames of at most a quarter second.
    void Frame(float seconds) {
        do {
            float dt = std::min(seconds, 0.25f);
            Engine::Player::Step(dt);
            timers.Update(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime());
            seconds -= dt;
        } while (seconds > 0);
    }
    // Frames of 50 ms of game time, answering transfers in between, until the condition holds
    // or ten seconds of game time have passed.
    template <class F>
    bool RunUntil(F done, int frames = 200) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Engine::WebRequest::WaitForActivity(25);
            Frame(0.05f);
        }
        return done();
    }
    // Until no transfer is left and the follow-ups of two seconds have gone out and come back.
    void Idle() {
        for (int round = 0; round < 3; ++round) {
            RunUntil([] { return Engine::WebRequest::ActiveCount() == 0; });
            Frame(1);
        }
        RunUntil([] { return Engine::WebRequest::ActiveCount() == 0; });
    }
    void LogIn() {
        net->Init();
        ASSERT_TRUE(RunUntil([&] { return net->SentFamilies().size() == 9; }));
        Idle();
        ASSERT_FALSE(net->GetOpenUid().empty());
        wires.clear();
        fired.clear();
    }
    // The outcome of one send: "success", "fail <state>", or "" when none came.
    struct Outcome {
        std::vector<std::string> calls;
    };
    template <class Send>
    std::vector<std::string> Outcome(Send send) {
        auto calls = std::make_shared<std::vector<std::string>>();
        send([calls] { calls->push_back("success"); }, [calls] { calls->push_back("fail"); });
        RunUntil([&] { return !calls->empty(); });
        return *calls;
    }
    // The requests of a family that left.
    std::vector<Wire> Sent(const std::string& family) const {
        std::vector<Wire> out;
        for (const auto& w : wires) {
            if (w.family == family) out.push_back(w);
        }
        return out;
    }
    std::vector<Fired> Events(int32_t id) const {
        std::vector<Fired> out;
        for (const auto& f : fired) {
            if (f.id == id) out.push_back(f);
        }
        return out;
    }
    int64_t Gold() const {
        auto device = server->DeviceRecord(net->_deviceId);
        return device.is_object() ? device.value("gold_balance", int64_t(-1)) : -1;
    }

    Framework::Timer::TimerManager timers;
    NetData* store = nullptr;
    HTTPNetMgr* net = nullptr;
    std::unique_ptr<Blokora::DevServer::Server> server;
    std::filesystem::path dataDir;
    std::vector<Wire> wires;
    std::vector<Fired> fired;
};

// One family's send and what must come of it.
struct Row {
    const char* family;
    std::function<void(HTTPNetMgr&, Action, Action)> send;
    bool post;
    std::string path;
    std::map<std::string, std::string> query;  // signed fields beyond the common (* any value)
    int32_t event;                             // 0: the family fires none
    const char* outcome;                       // "success", "fail" or "none"
    std::function<bool(NetData&)> stored;      // what the store holds afterwards
};

// Sends each row in turn and checks its outcome, its request and its event.
inline void CheckRows(FamiliesTest& t, std::vector<Row>& rows,
                      std::function<void(const Row&)> before = nullptr) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.family);
        if (before) before(row);
        t.Idle();
        size_t firstWire = t.wires.size();
        size_t firstEvent = t.fired.size();
        auto calls = t.Outcome([&](Action ok, Action fail) { row.send(*t.net, ok, fail); });
        const std::string outcome = row.outcome;  // "none": no callback at all
        if (outcome == "none") {
            ASSERT_TRUE(calls.empty());
        } else {
            ASSERT_EQ(calls, std::vector<std::string>{outcome});
        }
        // The request as it left.
        ASSERT_GT(t.wires.size(), firstWire);
        const Wire& w = t.wires[firstWire];
        EXPECT_EQ(w.family, row.family);
        EXPECT_EQ(w.post, row.post);
        EXPECT_EQ(w.path, row.path);
        for (const auto& [k, v] : row.query) {
            ASSERT_TRUE(w.query.count(k)) << k;
            if (v != "*") {
                EXPECT_EQ(w.query.at(k), v) << k;
            }
        }
        for (const char* common : {"app_key", "app_sign", "app_ts", "device_id", "open_uid"})
            EXPECT_TRUE(w.query.count(common)) << common;
        // Its event, with the outcome.
        bool success = outcome != "fail";
        bool seen = false;
        for (size_t i = firstEvent; i < t.fired.size(); ++i) {
            if (t.fired[i].id != row.event) continue;
            seen = true;
            EXPECT_EQ(t.fired[i].success, success);
            EXPECT_EQ(t.fired[i].state, success ? State::NormalSuccess : State::StatusFail);
            break;
        }
        EXPECT_EQ(seen, row.event != 0);
        if (row.stored) {
            EXPECT_TRUE(row.stored(*t.store));
        }
    }
}

}  // namespace Pellimorne::AppComponent::Testing
