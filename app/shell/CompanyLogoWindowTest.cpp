// The logo window's bar and its start signal: it waits for both the bar passing 60 % and the
// anti-addiction switch, in either order, and signals once however often the switch arrives.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/shell/AppBoot.h"
#include "app/shell/AppHooks.h"
#include "app/shell/CompanyLogoWindow.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/EventComponent.h"
#include "app/shell/FreshYoungAgeLimitEventArgs.h"
#include "app/shell/ShellTestSupport.h"
#include "app/shell/YoungAgeMgr.h"
#include "engine/GameObject.h"
#include "engine/SceneSerializer.h"
#include "framework/core/FrameworkBoot.h"

namespace Pellimorne::App {
namespace {

using AppComponent::AppBoot;

// Runs the real window from its prefab in an empty scene and steps time by hand, so the bar's
// movement is the same in each run. Start signals are read from the error log.
class CompanyLogoWindowTest : public Testing::GameTest {
protected:
    // The scene comes first so that the spawned window has one to live in. The event and record
    // components follow before the window, because OnOpen reads the record and SwitchArrives fires
    // through the event component.
    void SetUp() override {
        GameTest::SetUp();
        Engine::SceneManager::SetBuildList({"Assets/Scenes/Bare.scene"});
        Engine::SceneManager::SetSceneSource(
            [](const std::string&) -> std::optional<std::string> { return R"({"objects": []})"; });
        Engine::SceneManager::LoadScene(0);
        AppBoot::SetEvent(AppComponent::EventComponent::LockSingleton());
        AppBoot::SetDataRecord(AppComponent::DataRecordComponent::LockSingleton());
        // The shipped template, made live as the window manager would spawn it.
        std::string error;
        m_template = Engine::SceneSerializer::ReadTemplate(
            std::string_view(Read(std::string(BLOKORA_CONTENT_DIR) + "/" + kTemplate)),
            std::string(kTemplate), &error);
        ASSERT_NE(m_template, nullptr) << error;
        // The live window is a copy; the template stays apart in m_template, and m_window does not
        // own what it points to.
        m_window = Engine::Instantiate(*m_template)->GetComponent<CompanyLogoWindow>();
        ASSERT_NE(m_window, nullptr);
        m_window->InitWindow(0);
    }

    void Open(std::vector<std::any> params = {}) {
        // The parameters must be in place before OnOpen, which looks for the action in the first
        // of them. An empty list means no action.
        m_window->SetOpenParam(std::move(params));
        m_window->OnOpen();
    }
    // One frame: the window's own update, then the event module delivers what was fired.
    void Frame() {
        Engine::Player::Step(1.0f / 30);
        Framework::FrameworkBoot::Update(1.0f / 30, 1.0f / 30);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Only queues the event. A test has to run at least one Frame before the window reacts.
    static void SwitchArrives() {
        AppBoot::Event()->Fire(FreshYoungAgeLimitEventArgs::EventId(),
                               FreshYoungAgeLimitEventArgs::Create());
    }
    // The play manager's gate logs its count at every start signal.
    int StartSignals() const {
        return static_cast<int>(
            std::count_if(m_errors.begin(), m_errors.end(), [](const std::string& e) {
                // Counts entries made of digits alone: "1" counts, an ordinary error text does
                // not. The empty check is needed because an empty string has no non-digit either.
                return !e.empty() && e.find_first_not_of("0123456789") == std::string::npos;
            }));
    }

    static constexpr const char* kTemplate =
        "Assets/Res/AssetBundle/FolderBundle/UI/CompanyLogoWindow/CompanyLogoWindow.prefab";
    std::unique_ptr<Engine::GameObject> m_template;
    CompanyLogoWindow* m_window = nullptr;
};

TEST_F(CompanyLogoWindowTest, OpeningRunsTheOpenActionAtOnceAndStartsTheBarAtZero) {
    int runs = 0;
    Open({CompanyLogoWindow::Action([&] { ++runs; })});
    // No frame has run yet, so the action must have been called inside OnOpen itself.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(m_window->ShownProgress(), 0);
    EXPECT_FLOAT_EQ(m_window->TargetProgress(), 0.3f);
    EXPECT_FALSE(m_window->GetGameObject("Go_ads")->ActiveSelf());
    EXPECT_FALSE(m_window->GetGameObject("Go_ads2")->ActiveSelf());
}

TEST_F(CompanyLogoWindowTest, TheExtraElementsShowWhenTheRecordAsksForThem) {
    // Set before Open, since the window reads the record only while opening.
    AppBoot::DataRecord()->SetBool("OpenLogoWindowHideElement", true);
    Open();
    EXPECT_TRUE(m_window->GetGameObject("Go_ads")->ActiveSelf());
    EXPECT_TRUE(m_window->GetGameObject("Go_ads2")->ActiveSelf());
}

TEST_F(CompanyLogoWindowTest, TheSwitchBeforeTheBarSignalsWhenTheBarPassesSixtyPercent) {
    Open();
    SwitchArrives();
    // Five frames bring the bar to about 0.04, far below 0.6, so the switch alone must not signal.
    Frames(5);
    EXPECT_EQ(StartSignals(), 0);
    m_window->SetProgressValue(1);
    int frames = 0;
    // The bar needs about 38 frames from 0 to pass 0.6. The limit of 300 ends the loop if it gets
    // stuck, and the checks below then fail.
    while (!m_window->ProgressBarOk() && frames++ < 300) {
        Frame();
        // The signal is due in the very frame in which the bar passes, because Update calls the
        // step directly and fires no event for it.
        EXPECT_EQ(StartSignals(), m_window->ProgressBarOk() ? 1 : 0);
    }
    EXPECT_GT(m_window->ShownProgress(), 0.6f);
    EXPECT_EQ(StartSignals(), 1);
}

TEST_F(CompanyLogoWindowTest, TheBarBeforeTheSwitchSignalsWhenTheSwitchArrivesAndOnlyOnce) {
    Open();
    m_window->SetProgressValue(1);
    // The bar reaches 1 after about 50 frames, so 120 leave a wide margin.
    Frames(120);
    ASSERT_TRUE(m_window->ProgressBarOk());
    EXPECT_EQ(StartSignals(), 0);
    SwitchArrives();
    Frame();
    EXPECT_EQ(StartSignals(), 1);
    // A retried remote item announces the switch again: no second signal.
    SwitchArrives();
    Frames(3);
    SwitchArrives();
    Frame();
    EXPECT_EQ(StartSignals(), 1);
}

TEST_F(CompanyLogoWindowTest, TheBarTargetNeverFallsAndABarStuckAtItsStartNeverSignals) {
    Open();
    SwitchArrives();
    // Below the opening target of 0.3, so it changes nothing.
    m_window->SetProgressValue(0.25f);
    // The bar arrives at 0.3 after about 25 frames and is held there, short of the mark, for the
    // rest.
    Frames(200);
    EXPECT_FLOAT_EQ(m_window->ShownProgress(), 0.3f);
    EXPECT_EQ(StartSignals(), 0);
    m_window->SetProgressValue(0.7f);
    // The lower value comes second on purpose: the target has to stay at 0.7.
    m_window->SetProgressValue(0.5f);
    EXPECT_FLOAT_EQ(m_window->TargetProgress(), 0.7f);
}

TEST_F(CompanyLogoWindowTest, WithTheGateOnTheSignalWaitsForTheAntiAddictionCheck) {
    // The client never answers: the check is asked for once, however often the switch comes.
    struct SilentNet final : IAppNetHooks {
        int gets = 0;
        void Init() override {}
        void GameRankUploadPlayTime(int32_t) override {}
        void SendLoginVisitorRequest(std::function<void()>, std::function<void()>) override {}
        void SendTask_YoungAgeLimit_GetRequest(std::function<void()>,
                                               std::function<void()>) override {
            // Counts the request and drops both callbacks, so the check stays open for the whole
            // test.
            ++gets;
        }
    } net;
    AppHooks::SetNet([&net] { return &net; });
    // Sends YoungAgeStep down the branch that starts the check and leaves the signal to the
    // check's callback.
    YoungAgeMgr::Instance()->SetIsOpenYoungAgeLimit(true);
    Open();
    SwitchArrives();
    m_window->SetProgressValue(1);
    Frames(120);
    // Comes after the bar has passed and the check has begun, so only m_checkStarted holds back a
    // second request.
    SwitchArrives();
    Frames(3);
    // With no answer the callback is not run, and the window must not signal by itself in the
    // meantime.
    EXPECT_EQ(StartSignals(), 0);
    EXPECT_EQ(net.gets, 1);
}

}  // namespace
}  // namespace Pellimorne::App
