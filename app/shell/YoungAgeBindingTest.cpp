// The two anti-addiction families end to end: the booted game against the devserver. The binding
// goes out enciphered, the server's answer reaches the gate, the failure texts and their order,
// and the name and identity number end up in no log line and no file in the clear.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/net/HTTPNetMgr.h"
#include "app/net/NetData.h"
#include "app/net/YoungAgeRecords.h"
#include "app/shell/AppBoot.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/EventComponent.h"
#include "app/shell/ShellTestSupport.h"
#include "app/shell/YoungAgeMgr.h"
#include "engine/Debug.h"
#include "engine/net/WebRequest.h"
#include "framework/core/Log.h"
#include "framework/data/ClientSecrets.h"
#include "framework/data/Encrypt.h"
#include "framework/ui/FloatMessage.h"
#include "tools/devserver/DevServer.h"

namespace Pellimorne::App {
namespace {

namespace fs = std::filesystem;
using AppComponent::AppBoot;
using AppComponent::HTTPMsgRecieve_YoungAgeLimitEventArgs;
using AppComponent::HTTPNetMgr;
using State = HTTPNetMgr::HTTPMsgStateType;

constexpr const char* kName = "欧阳明月";
constexpr const char* kBindFamily = "auth/withdraw/account/bind/id_card";

std::string WithCheck(const std::string& first17) {
    static const int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i) sum += (first17[i] - '0') * weights[i];
    return first17 + "10X98765432"[sum % 11];
}

// A number whose holder turns 18 today in Beijing (the devserver answers on the real clock).
std::string EighteenToday() {
    using namespace std::chrono;
    const auto beijing = system_clock::now() + hours(8);
    const year_month_day today{floor<days>(beijing)};
    char birth[16];
    std::snprintf(birth, sizeof birth, "%04d%02u%02u", int(today.year()) - 18,
                  unsigned(today.month()), unsigned(today.day()));
    // 29 February of a non-leap year would not be a date; that day one turns 18 on 1 March.
    if (std::string(birth).substr(4) == "0229" && !year(int(today.year()) - 18).is_leap())
        std::snprintf(birth, sizeof birth, "%04d0228", int(today.year()) - 18);
    return WithCheck(std::string("330106") + birth + "052");
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class YoungAgeBindingTest : public Testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Every log line, of every level, is kept.
        Framework::Log::EnableLog(Framework::Log::LogFilter::logDebug);
        m_all = Engine::Delegate<Engine::Debug::LogHandler>(
            [this](const std::string& text, const std::string& trace, Engine::LogType) {
                m_log += text + "\n" + trace + "\n";
            });
        Engine::Debug::LogMessageReceived() += m_all;

        serverDir = fs::temp_directory_path() / ("young-age-" + std::to_string(::getpid()));
        fs::remove_all(serverDir);
        Blokora::DevServer::Options options{serverDir.string(),
                                            *Framework::ClientSecrets::Get("appKey"),
                                            *Framework::ClientSecrets::Get("appSecret"), "", ""};
        options.postBodyKey = *Framework::ClientSecrets::Get("postBodyKey");
        server = std::make_unique<Blokora::DevServer::Server>(options);
        const int port = server->Start(0);
        ASSERT_GT(port, 0);
        HTTPNetMgr::Instance()->SetBaseUrl("http://127.0.0.1:" + std::to_string(port) + "/lumafox");
        BootToPlay();
        ASSERT_TRUE(Until([] { return NetData::Instance()->IsLogin(); }));
        AppBoot::Event()->Subscribe(HTTPMsgRecieve_YoungAgeLimitEventArgs::EventId(), m_onEvent);
    }
    void TearDown() override {
        Engine::Debug::LogMessageReceived() -= m_all;
        if (server) server->Stop();
        fs::remove_all(serverDir);
        GameTest::TearDown();
    }
    // Frames of 1/30 s, waiting for the loopback in between: long enough on a loaded machine that
    // an answer is not overtaken by the 5 s time-out of game time.
    static bool Until(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Engine::WebRequest::WaitForActivity(25);
            Engine::Player::Step(1.0f / 30);
        }
        return done();
    }
    // Binds and waits for the outcome; the failure's text, or none on success.
    std::optional<std::string> Bind(const std::string& name, const std::string& id) {
        bool done = false;
        std::optional<std::string> failure;
        HTTPNetMgr::Instance()->SendTask_YoungAgeLimit_PostRequest([&] { done = true; },
                                                                   [&](const std::string& text) {
                                                                       failure = text;
                                                                       done = true;
                                                                   },
                                                                   name, id);
        EXPECT_TRUE(Until([&] { return done; }));
        Play(0.5f);  // the result event is delivered at the next framework tick
        return failure;
    }
    bool Query() {
        bool ok = false, failed = false;
        HTTPNetMgr::Instance()->SendTask_YoungAgeLimit_GetRequest([&] { ok = true; },
                                                                  [&] { failed = true; });
        EXPECT_TRUE(Until([&] { return ok || failed; }));
        return ok;
    }

    struct Seen {
        bool success;
        State state;
        std::string toastBefore;  // the latest toast when the event arrived
    };
    std::vector<Seen> events;
    AppComponent::EventComponent::Handler m_onEvent{
        [this](const std::any&, Framework::Event::AppEventArgs* e) {
            auto* r = static_cast<HTTPMsgRecieve_YoungAgeLimitEventArgs*>(e);
            events.push_back({r->IsSuccess, r->MsgStateType, Framework::UI::FloatMessage::LastMsg});
        }};
    std::unique_ptr<Blokora::DevServer::Server> server;
    fs::path serverDir;
    std::string m_log;
    Engine::Delegate<Engine::Debug::LogHandler> m_all;
};

TEST_F(YoungAgeBindingTest, ABindingReachesTheGateAndTheNameAndNumberStayOutOfLogsAndFiles) {
    YoungAgeMgr* gate = YoungAgeMgr::Instance();
    ASSERT_TRUE(Query());
    EXPECT_EQ(gate->Result(), YoungAgeMgr::kResultNotBound);
    EXPECT_GT(gate->CurrentTime(), 1700000000);
    EXPECT_TRUE(events.empty()) << "the query announces nothing";

    // The refresh after the login asks for the products and the account info too: let it end, so
    // that what follows counts the binding's own follow-ups.
    Until([] { return false; }, 90);
    Until([] { return Engine::WebRequest::ActiveCount() == 0; });
    const int products = server->RequestCount("auth/withdraw/products");
    const int accounts = server->RequestCount("auth/withdraw/account/info");

    const std::string id = EighteenToday();
    ASSERT_TRUE(YoungAgeMgr::IsIdCardValidOffline(id)) << id;
    EXPECT_EQ(Bind(kName, id), std::nullopt);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].success);
    EXPECT_EQ(events[0].state, State::NormalSuccess);
    ASSERT_NE(AppComponent::NetData::Instance()->MsgRecieve_YoungAgeLimit, nullptr);
    EXPECT_TRUE(AppComponent::NetData::Instance()->MsgRecieve_YoungAgeLimit->data);
    // The follow-ups: the WeChat products, then the account info.
    EXPECT_TRUE(
        Until([&] { return server->RequestCount("auth/withdraw/account/info") == accounts + 1; }));
    EXPECT_EQ(server->RequestCount("auth/withdraw/products"), products + 1);

    // The server deciphered the number: the gate now sees a verified adult on the birthday.
    ASSERT_TRUE(Query());
    EXPECT_EQ(gate->Age(), 18);
    EXPECT_EQ(gate->Result(), YoungAgeMgr::kResultVerified);
    int entered = 0;
    gate->CheckYoungAge(YoungAgeMgr::Action([&] { ++entered; }));
    EXPECT_TRUE(Until([&] { return entered == 1; }));

    // Saved data and every log line: neither the name nor the number, in clear or enciphered.
    AppBoot::DataRecord()->Save();
    Play(0.5f);
    server->Stop();  // its state is on disk once it has stopped
    const std::string sealed =
        *Framework::Encrypt::DESEnCode(id, *Framework::ClientSecrets::Get("postBodyKey"));
    for (const std::string& secret : {std::string(kName), id, sealed}) {
        EXPECT_EQ(m_log.find(secret), std::string::npos) << "log carries " << secret;
        for (const auto& entry : fs::recursive_directory_iterator(m_dir)) {
            if (!entry.is_regular_file()) continue;
            EXPECT_EQ(ReadFile(entry.path()).find(secret), std::string::npos)
                << entry.path() << " carries " << secret;
        }
        // Nor the server's files: it keeps the masked forms and the birth date only.
        for (const auto& entry : fs::recursive_directory_iterator(serverDir)) {
            if (!entry.is_regular_file()) continue;
            EXPECT_EQ(ReadFile(entry.path()).find(secret), std::string::npos)
                << entry.path() << " carries " << secret;
        }
    }
    const std::string state = ReadFile(serverDir / "state.json");
    EXPECT_NE(state.find("欧*"), std::string::npos);
    EXPECT_NE(state.find("330***********"), std::string::npos);
}

TEST_F(YoungAgeBindingTest, FailuresShowTheirTextBeforeTheEventAndPassItToTheCaller) {
    struct Case {
        const char* what;
        Blokora::DevServer::Script script;
        const char* text;
        State state;
        float gameSeconds;  // game time run at once after the send (the time-out)
    };
    Blokora::DevServer::Script refused;
    refused.status = 4003;
    refused.desc = "该身份证已被其他账号绑定";
    Blokora::DevServer::Script broken;
    broken.httpStatus = 500;
    Blokora::DevServer::Script slow;
    slow.delayMs = 1500;
    const Case cases[] = {
        {"refused", refused, "该身份证已被其他账号绑定", State::StatusFail, 0},
        {"no usable answer", broken, "网络错误", State::ResponseFail, 0},
        {"time-out", slow, "请求超时", State::TimeOutFail, 5.5f},
    };
    const std::string id = WithCheck("11010519900307001");
    for (const Case& c : cases) {
        events.clear();
        Framework::UI::FloatMessage::LastMsg.clear();
        server->SetScript(kBindFamily, c.script);
        std::optional<std::string> failure;
        bool done = false;
        HTTPNetMgr::Instance()->SendTask_YoungAgeLimit_PostRequest([&] { done = true; },
                                                                   [&](const std::string& text) {
                                                                       failure = text;
                                                                       done = true;
                                                                   },
                                                                   kName, id);
        if (c.gameSeconds > 0) Play(c.gameSeconds);
        ASSERT_TRUE(Until([&] { return done; })) << c.what;
        Play(0.5f);
        EXPECT_EQ(failure, std::optional<std::string>(c.text)) << c.what;
        ASSERT_EQ(events.size(), 1u) << c.what;
        EXPECT_FALSE(events[0].success) << c.what;
        EXPECT_EQ(events[0].state, c.state) << c.what;
        EXPECT_EQ(events[0].toastBefore, c.text) << c.what;
        Until([] { return Engine::WebRequest::ActiveCount() == 0; });
    }
    EXPECT_EQ(AppComponent::NetData::Instance()->MsgRecieve_YoungAgeLimit, nullptr);
}

TEST_F(YoungAgeBindingTest, AFailedQueryRunsOnlyItsFailureStep) {
    Blokora::DevServer::Script broken;
    broken.httpStatus = 502;
    server->SetScript("auth/user/id_card/anti_addiction", broken);
    Framework::UI::FloatMessage::LastMsg.clear();
    EXPECT_FALSE(Query());
    Play(0.5f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Framework::UI::FloatMessage::LastMsg, "");
}

}  // namespace
}  // namespace Pellimorne::App
