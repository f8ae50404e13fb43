// The root object: what it creates at awake and in which order, the once-only wrappers and their
// registry, the engine settings, the game speed and a failing asset system.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/AppBoot.h"
#include "app/shell/AppData.h"
#include "app/shell/AppHooks.h"
#include "app/shell/CompanyLogoWindow.h"
#include "app/shell/ComponentBoot.h"
#include "app/shell/CoreDataController.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/EventComponent.h"
#include "app/shell/FreshYoungAgeLimitEventArgs.h"
#include "app/shell/FsmComponent.h"
#include "app/shell/ProcedureComponent.h"
#include "app/shell/SceneComponent.h"
#include "app/shell/ShellTestSupport.h"
#include "app/shell/TableConfigComponent.h"
#include "app/shell/TimerComponent.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/core/IEventManager.h"
#include "framework/core/ITimerManager.h"
#include "framework/data/FileBasedPrefs.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {
namespace {

using AppComponent::AppBoot;
using AppComponent::ComponentBoot;

// Keeps the order of the list, so comparing the result also checks the order, the count and that
// nothing is there twice.
std::vector<std::string> Names(const std::vector<Framework::PellimorneFrameworkModule*>& modules) {
    std::vector<std::string> out;
    for (auto* m : modules) out.emplace_back(m->GetTypeInfo().name);
    return out;
}

// Adds nothing to the shared fixture. It names the suite and is the base of the restart tests
// further down.
class AppBootTest : public Testing::GameTest {};

TEST_F(AppBootTest, AwakeCreatesEachWrapperOnceInBootOrderAndTheModulesByPriority) {
    Boot();
    std::vector<std::string> wrappers;
    for (auto* c : ComponentBoot::Components()) wrappers.emplace_back(c->GetTypeInfo().name);
    EXPECT_EQ(wrappers,
              (std::vector<std::string>{
                  "EventComponent", "FsmComponent", "ProcedureComponent", "DataRecordComponent",
                  "TableConfigComponent", "DataNodeComponent", "TimeComponent", "TimerComponent",
                  "GameObjectPoolComponent", "LanguageComponent", "SceneComponent",
                  "AudioComponent", "DataAnalyzeComponent", "ReviewComponent"}));
    // This order differs from that of the wrappers: ReviewManager stands before AudioManager here,
    // while ReviewComponent is the last wrapper. A new module therefore needs its place worked out
    // in both lists.
    EXPECT_EQ(Names(Framework::FrameworkBoot::Modules()),
              (std::vector<std::string>{"EventManager", "FsmManager", "ProcedureManager",
                                        "DataRecordManager", "TableConfigManager",
                                        "DataNodeManager", "TimeManager", "TimerManager",
                                        "GameObjectPoolManager", "LanguageManager", "SceneManager",
                                        "ReviewManager", "AudioManager", "DataAnalyzeManager"}));
    // Four of the fourteen modules take part in the frame update, and their order among themselves
    // is the same as in the full list.
    EXPECT_EQ(
        Names(Framework::FrameworkBoot::UpdateModules()),
        (std::vector<std::string>{"EventManager", "FsmManager", "TimerManager", "AudioManager"}));
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(m_errors.empty()) << m_errors.front();
}

// Turns the exception of LockSingleton into its text. When nothing is thrown the result is
// nullopt, which equals no message, so the comparison in the test fails and names the values.
template <class W>
std::optional<std::string> SecondLockMessage() {
    try {
        W::LockSingleton();
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

// Boot has already taken each wrapper through LockSingleton, so the one call made here per type is
// the second and must throw.
TEST_F(AppBootTest, AWrapperIsObtainedThroughLockSingletonOnlyOnce) {
    Boot();
    const std::string message = "dirty singleton, using appboot to call me";
    EXPECT_EQ(SecondLockMessage<AppComponent::EventComponent>(), message);
    EXPECT_EQ(SecondLockMessage<AppComponent::TimerComponent>(), message);
    EXPECT_EQ(SecondLockMessage<AppComponent::DataRecordComponent>(), message);
    EXPECT_EQ(SecondLockMessage<AppComponent::SceneComponent>(), message);
    EXPECT_NE(AppBoot::Timer(), nullptr) << "the root object's property still has it";
}

TEST_F(AppBootTest, TheRegistryFindsWrappersByTypeAndByFullOrShortName) {
    Boot();
    AppComponent::FrameworkComponent* timer = AppBoot::Timer();
    EXPECT_EQ(ComponentBoot::GetComponent("TimerComponent"), timer);
    EXPECT_EQ(ComponentBoot::GetComponent("Pellimorne.AppComponent.TimerComponent"), timer);
    EXPECT_EQ(ComponentBoot::GetComponent<AppComponent::TimerComponent>(), AppBoot::Timer());
    // A name has to match in full and in case. "Timer" is only a part of the short name and
    // "timercomponent" differs in case, so both give null.
    EXPECT_EQ(ComponentBoot::GetComponent("Timer"), nullptr);
    EXPECT_EQ(ComponentBoot::GetComponent("timercomponent"), nullptr);

    // The count is taken before the two bad registrations. A null and a component already present
    // must each log one error and leave the list as long as it was.
    const size_t count = ComponentBoot::Components().size();
    ComponentBoot::RegisterComponent(nullptr);
    ComponentBoot::RegisterComponent(timer);
    EXPECT_EQ(ComponentBoot::Components().size(), count);
    ASSERT_EQ(m_errors.size(), 2u);
    EXPECT_EQ(m_errors[0], "Pellimorne Framework component is invalid.");
    EXPECT_EQ(m_errors[1],
              "Pellimorne Framework component type 'Pellimorne.AppComponent.TimerComponent' is "
              "already exist.");
}

// The settings are read right after LoadScene, before any frame is stepped, so what is checked
// here is the state that loading alone leaves behind.
TEST_F(AppBootTest, ASceneWithoutSettingsGetsTheClassDefaults) {
    Engine::SceneManager::SetBuildList({"Assets/Scenes/Bare.scene"});
    Engine::SceneManager::SetSceneSource([](const std::string&) -> std::optional<std::string> {
        return R"({"objects": [{"name": "Root", "components": [{"type": "Engine.Transform"},
                   {"type": "Pellimorne.AppComponent.AppBoot"}]}]})";
    });
    Engine::SceneManager::LoadScene(0);
    AppBoot* boot = AppBoot::ExistingInstance();
    ASSERT_NE(boot, nullptr);
    // The scene calls the object "Root" and gives it no parent, so both the new name and the
    // parent come from the start of the root object.
    EXPECT_EQ(boot->GetGameObject()->Name(), "AppBoot") << "moved to its holder path";
    EXPECT_EQ(boot->GetGameObject()->Parent()->Name(), "[PELLIMORNE]");
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 30);
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
    EXPECT_TRUE(Engine::Application::RunInBackground());
    EXPECT_EQ(Engine::Screen::SleepTimeoutValue(),
              static_cast<int>(Engine::SleepTimeout::NeverSleep));
    EXPECT_TRUE(boot->NeedCheckVersion());
    EXPECT_FALSE(boot->HotUpdateScriptMode());
    // The entrance procedure is looked up only after a frame has run, unlike the settings above.
    Engine::Player::Step(1.0f / 30);
    ASSERT_NE(AppBoot::Procedure()->EntranceProcedure(), nullptr);
    EXPECT_EQ(AppBoot::Procedure()->EntranceProcedure()->GetTypeInfo().name, "ProcedureLaunch");
}

TEST_F(AppBootTest, TheWindowLimitsExistOnceTheWindowManagerHasStarted) {
    Boot();
    Engine::Player::Step(1.0f / 30);
    // A reference and not a copy, so the last check of this test sees the map as it is after the
    // limits have been applied again.
    const auto& limits = Framework::UI::UIManager::s_uiRestrict();
    for (const char* name : {"CompanyLogoWindow",
                             "CheckVersionWindow",
                             "MainWindow",
                             "XieyiWindow",
                             "SettingWindow",
                             "StartTipWindow",
                             "InputInviteCodeWindow",
                             "EffectFloatWindow",
                             "UpdateGameVersionWindow",
                             "YoungAgeLimitBindIDCardWindow",
                             "YoungAgeLimitWindow",
                             "GetMoneyWatchAdsWindow",
                             "GetMoneyTakeItWindow",
                             "GetMoneyBindIDWindow",
                             "GetMoneyBindWeChatWindow",
                             "GetMoneyStorageWindow",
                             "GetMoneyEveryDayWindow",
                             "GetMoneyLuckyCritWindow",
                             "GetMoneySuccessWindow",
                             "GetMoneyShareWindow",
                             "ShareWindow"}) {
        // Looking the name up with find keeps a missing window apart from one with a wrong limit,
        // and the streamed name tells which of the windows failed.
        auto it = limits.find(name);
        ASSERT_NE(it, limits.end()) << name;
        EXPECT_EQ(it->second, 1) << name;
    }
    // A second start of the window manager keeps the limits as they are.
    AppBoot::Instance()->RestrictUIMaxOpenNum();
    EXPECT_EQ(limits.at("CompanyLogoWindow"), 1);
}

// Follows the speed through the engine's time scale: 1.5 is set, pausing makes the scale 0, a
// second pause must not store that 0 as the speed to return to, and resuming brings back 1.5.
TEST_F(AppBootTest, GameSpeedNeverFallsBelowZeroAndPauseRemembersTheSpeed) {
    AppBoot* boot = Boot();
    boot->SetGameSpeed(1.5f);
    boot->PauseGame();
    EXPECT_TRUE(boot->IsGamePaused());
    EXPECT_EQ(Engine::Time::TimeScale(), 0);
    boot->PauseGame();  // already paused: the remembered speed stays 1.5
    boot->ResumeGame();
    EXPECT_EQ(boot->GameSpeed(), 1.5f);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.5f);
    EXPECT_FALSE(boot->IsNormalGameSpeed());
    boot->ResetNormalGameSpeed();
    EXPECT_TRUE(boot->IsNormalGameSpeed());
    EXPECT_EQ(Engine::Time::TimeScale(), 1);

    // A negative speed is raised to 0. Speed 0 counts as paused, although PauseGame was not called
    // this time.
    boot->SetGameSpeed(-2);
    EXPECT_EQ(boot->GameSpeed(), 0);
    EXPECT_EQ(Engine::Time::TimeScale(), 0);
    EXPECT_TRUE(boot->IsGamePaused());
}

TEST_F(AppBootTest, AFailedAssetSystemStopsTheStartButTheFrameworkTicks) {
    // Must be set before Boot, since the asset system looks for its content while the app starts.
    Engine::Application::SetStreamingAssetsDirectory(m_dir + "/nothing-shipped");
    Boot();
    for (int i = 0; i < 10; ++i) Engine::Player::Step(1.0f / 30);
    ASSERT_EQ(m_errors.size(), 2u);
    EXPECT_EQ(m_errors[0], "updateAll： True") << "the launch scene updates every new bundle";
    // rfind with position 0 gives 0 only when the message begins with this text, so the cause
    // written behind it may vary.
    EXPECT_EQ(m_errors[1].rfind("初始化 资源系统 错误： ", 0), 0u) << m_errors[1];
    // No procedure has been entered after ten frames, yet all fourteen wrappers exist.
    EXPECT_EQ(CurrentProcedure(), "");
    EXPECT_EQ(ComponentBoot::Components().size(), 14u);
    int fired = 0;
    AppBoot::Timer()->Post2Scale([&](int32_t) { ++fired; }, 0.1f);
    // Five frames of 1/30 second make about 0.167 seconds, enough for the 0.1 second timer to
    // fire. Exactly one call also shows that it does not repeat.
    for (int i = 0; i < 5; ++i) Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(fired, 1) << "the framework still ticks";
}

}  // namespace
}  // namespace Pellimorne::App

namespace Pellimorne::App {
namespace {

// Whether the preferences file holds the key now.
bool Stored(const std::string& key) {
    // The reset comes first so that the lookup is answered from the file and not from values still
    // in memory. Encryption is switched on again before the key is looked up.
    Framework::FileBasedPrefs::ResetForTests();
    Framework::FileBasedPrefs::SetIsEncrypt(true);
    return Framework::FileBasedPrefs::HasKey(key);
}

// Each step writes a key of its own just before the event under test and looks for it right after.
// Finding it shows that this event saved the records, not an earlier one.
TEST_F(AppBootTest, PauseFocusLossAndAQuitTheAppAsksForSaveTheRecords) {
    BootToPlay();
    AppBoot::DataRecord()->SetInt("before-pause", 1);
    Engine::Player::SetPaused(true);
    EXPECT_TRUE(Stored("before-pause"));
    Engine::Player::SetPaused(false);

    AppBoot::DataRecord()->SetInt("before-focus-loss", 1);
    Engine::Player::SetFocused(false);
    EXPECT_TRUE(Stored("before-focus-loss"));
    Engine::Player::SetFocused(true);

    // The quit window, the privacy refusal and the server's demand all end the app this way.
    AppBoot::DataRecord()->SetInt("before-quit", 1);
    ComponentBoot::Shutdown(AppComponent::ShutdownType::Quit);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    // Shutdown asks for the quit, and the root object is gone once the next frame has run.
    Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(AppBoot::ExistingInstance(), nullptr) << "the root object is gone";
    // The engine is shut down before the file is read, so the last key counts as saved if it was
    // written at any point of the quit.
    Engine::Player::Shutdown();
    EXPECT_TRUE(Stored("before-quit"));
    EXPECT_TRUE(ComponentBoot::Components().empty());
}

}  // namespace
}  // namespace Pellimorne::App

namespace Pellimorne::App {
namespace {

// What one run of the start-up showed: the procedures it went through in order, what it told the
// play manager, how many logo windows were alive at most at once, whether it reached its end and
// what it logged as errors.
struct RunSeen {
    std::vector<std::string> chain;
    std::vector<std::string> playCalls;
    int mostLogoWindows = 0;
    bool reachedEnd = false;
    std::vector<std::string> errors;
};

// Counts the game objects that carry the logo window component. The restart tests need this to
// show that an old window does not stay beside the new one.
int LiveLogoWindows() {
    int count = 0;
    Engine::ForEachGameObject(
        [&count](Engine::GameObject& go) {
            if (go.GetComponent<CompanyLogoWindow>() != nullptr) ++count;
        },
        true);
    return count;
}

// Passes the shell's calls on to the play manager and notes them.
struct PlayHooksSeen final : IAppPlayHooks {
    // Not owned, and used without a null check, so it has to be set before this object is
    // registered as the play hooks.
    IAppPlayHooks* play = nullptr;
    std::vector<std::string> calls;

    void Note(const char* call) { calls.emplace_back(call); }
    // The comma operator runs its left side first, so a call is noted before it is passed on.
    // Hooks called from inside the real one are therefore listed after it.
    void LoadMainSceneDone() override { Note("LoadMainSceneDone"), play->LoadMainSceneDone(); }
    void LogoWindowProgressDone() override {
        Note("LogoWindowProgressDone"), play->LogoWindowProgressDone();
    }
    void CheckVersionWindowProgressDone() override {
        Note("CheckVersionWindowProgressDone"), play->CheckVersionWindowProgressDone();
    }
    void OnProcedureInitDone() override {
        Note("OnProcedureInitDone"), play->OnProcedureInitDone();
    }
    void CloseProcedureSplashWindow() override {
        Note("CloseProcedureSplashWindow"), play->CloseProcedureSplashWindow();
    }
    void OnTableConfigPreReadFinish() override {
        Note("OnTableConfigPreReadFinish"), play->OnTableConfigPreReadFinish();
    }
    void OnTableConfigDelayLoadFinish() override {
        Note("OnTableConfigDelayLoadFinish"), play->OnTableConfigDelayLoadFinish();
    }
    void OnEnterProcedureAppPlay() override {
        Note("OnEnterProcedureAppPlay"), play->OnEnterProcedureAppPlay();
    }
    void OnLeaveProcedureAppPlay() override {
        Note("OnLeaveProcedureAppPlay"), play->OnLeaveProcedureAppPlay();
    }
    void FreshMoneyPool() override { Note("FreshMoneyPool"), play->FreshMoneyPool(); }
};

// What the start-up tells the play manager once in every run, whatever the order.
const std::vector<std::string> kStartSignals = {
    "OnProcedureInitDone",        "LoadMainSceneDone",       "LogoWindowProgressDone",
    "OnTableConfigPreReadFinish", "OnEnterProcedureAppPlay", "OnTableConfigDelayLoadFinish",
};

// Asks only whether each signal is present, in any order and any number of times. That each came
// exactly once is checked separately with Count.
bool EveryStartSignalCame(const std::vector<std::string>& calls) {
    return std::all_of(kStartSignals.begin(), kStartSignals.end(), [&](const std::string& s) {
        return std::find(calls.begin(), calls.end(), s) != calls.end();
    });
}

int Count(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Tells at which point the restart is asked for. The name also becomes the last part of the test's
// name.
struct RestartCase {
    const char* name;
    bool afterTheStart;  // else while the logo window shows
};

// GoogleTest finds this by its name and prints the case as readable text in its messages instead
// of as raw bytes.
void PrintTo(const RestartCase& c, std::ostream* os) {
    *os << c.name;
}

// Puts a recording object between the shell and the play manager, so a test can compare what two
// starts in the same process did.
class AppRestartTest : public AppBootTest, public ::testing::WithParamInterface<RestartCase> {
protected:
    void SetUp() override {
        AppBootTest::SetUp();
        // The current hooks must be fetched before SetPlay. Afterwards AppHooks::Play() returns
        // m_play, which would then pass each call on to itself without end.
        m_play.play = AppHooks::Play();
        AppHooks::SetPlay([this] { return &m_play; });
    }

    // Frames until the chain is in its last procedure and every start signal has reached the
    // play manager, or until `stopWhen` holds.
    RunSeen Run(const std::function<bool()>& stopWhen = nullptr) {
        RunSeen seen;
        // Errors and calls are emptied at the start of a run, so the second run is judged only by
        // what it did itself.
        m_errors.clear();
        m_play.calls.clear();
        // 900 frames of 1/30 second are 30 seconds of game time. A start that gets stuck ends the
        // loop there with reachedEnd still false.
        for (int i = 0; i < 900; ++i) {
            Engine::Player::Step(1.0f / 30);
            const std::string current = CurrentProcedure();
            // A procedure is added only when it differs from the last one noted, so staying in it
            // for many frames gives one entry. The chain is sampled once a frame, after the step.
            if (!current.empty() && (seen.chain.empty() || seen.chain.back() != current))
                seen.chain.push_back(current);
            const int logos = LiveLogoWindows();
            seen.mostLogoWindows = std::max(seen.mostLogoWindows, logos);
            // Tested before the end condition, so a run stopped this way reports reachedEnd as
            // false.
            if (stopWhen && stopWhen()) break;
            // Both parts are needed: entering the last procedure does not prove that every signal
            // has arrived, for example the one for the tables loaded later.
            if (current == "ProcedureAppPlayLaunch" && EveryStartSignalCame(m_play.calls)) {
                seen.reachedEnd = true;
                break;
            }
        }
        // The play manager logs its count of start signals as an error; the rest are faults.
        for (const std::string& e : m_errors)
            if (e.empty() || e.find_first_not_of("0123456789") != std::string::npos)
                seen.errors.push_back(e);
        seen.playCalls = m_play.calls;
        return seen;
    }

    PlayHooksSeen m_play;
};

// Runs the start once, to its end or up to the logo window, leaves marks in the records, restarts
// and runs again. The second run must be complete in both cases, show one logo window, keep the
// marks and use living modules.
TEST_P(AppRestartTest, TheWholeStartRunsAgainWithFreshModulesAndTheRecordsKept) {
    Boot();
    // An empty function lets the run go on to its end. The other one returns the number of logo
    // windows, and the first number above 0 stops the run.
    const RunSeen first =
        Run(GetParam().afterTheStart ? std::function<bool()>() : [] { return LiveLogoWindows(); });
    ASSERT_EQ(first.mostLogoWindows, 1);
    if (GetParam().afterTheStart) {
        ASSERT_TRUE(first.reachedEnd);
    }
    // Noted before the restart and compared after it, to show that the total is neither lost nor
    // added to by starting again.
    const int32_t gameTimeTotal = AppBoot::DataRecord()->GetInt("GameTimeTotal", -1);
    // Set just before the restart and never saved by hand: a stored value, and an object record
    // that only the next save of the records writes.
    AppBoot::DataRecord()->SetInt("set-before-restart", 7);
    ASSERT_NE(AppData::CoreData(), nullptr);
    AppData::CoreData()->SetIsPrivacyAgree(true);

    // Asked for inside a frame, as the app's own callers do.
    AppBoot::Timer()->Post2Scale(
        [](int32_t) { ComponentBoot::Shutdown(AppComponent::ShutdownType::Restart); }, 0.01f);
    // The step of about 0.033 seconds is longer than the 0.01 second delay, so the restart is
    // asked for inside this frame. Run clears the noted calls afterwards, so only signals from
    // later frames are counted.
    Engine::Player::Step(1.0f / 30);
    const RunSeen second = Run();

    EXPECT_TRUE(second.reachedEnd) << "stopped in " << second.chain.back();
    for (const std::string& signal : kStartSignals)
        EXPECT_EQ(Count(second.playCalls, signal), 1) << signal;
    // The whole list is compared because the first run gives no full chain to compare with when it
    // was stopped at the logo window.
    EXPECT_EQ(second.chain, (std::vector<std::string>{
                                "ProcedureSplash", "ProcedureSplashPostProcess", "ProcedureHotFix",
                                "ProcedureLoadTableConfig", "ProcedureAppPlayLaunch"}));
    if (GetParam().afterTheStart) {
        EXPECT_EQ(second.chain, first.chain);
    }
    EXPECT_EQ(second.mostLogoWindows, 1) << "the new run shows its own logo window, and only it";
    EXPECT_EQ(ComponentBoot::Components().size(), 14u);
    // The default of -1 would show that the record was lost, since 7 was the value stored.
    EXPECT_EQ(AppBoot::DataRecord()->GetInt("set-before-restart", -1), 7);
    ASSERT_NE(AppData::CoreData(), nullptr);
    EXPECT_TRUE(AppData::CoreData()->GetIsPrivacyAgree());
    if (GetParam().afterTheStart) {
        EXPECT_EQ(AppBoot::DataRecord()->GetInt("GameTimeTotal", -1), gameTimeTotal);
    }
    // Each remaining error becomes a failure of its own, so all of them are shown and not only the
    // first.
    for (const auto& e : second.errors) ADD_FAILURE() << e;

    // The modules the framework and the window manager keep at hand are the running ones: a
    // timer posted through them fires, and an event fired through them is delivered.
    int fired = 0;
    // The two timers go through two separately kept pointers, so a total of 2 needs both to lead
    // to a running timer module.
    Framework::FrameworkBoot::Timer()->Post2Scale([&](int32_t) { ++fired; }, 0.1f);
    Framework::UI::UIManager::TimerMgr()->Post2Scale([&](int32_t) { ++fired; }, 0.1f);
    int delivered = 0;
    const AppComponent::EventComponent::Handler handler(
        [&](const std::any&, Framework::Event::AppEventArgs*) { ++delivered; });
    // The handler is subscribed through the root object, while the events are fired through the
    // window manager and the framework. Both deliveries arrive only if all three lead to the same
    // event manager.
    AppBoot::Event()->Subscribe(FreshYoungAgeLimitEventArgs::EventId(), handler);
    Framework::UI::UIManager::EventMgr()->FireNow(FreshYoungAgeLimitEventArgs::EventId(),
                                                  FreshYoungAgeLimitEventArgs::Create());
    Framework::FrameworkBoot::Event()->FireNow(FreshYoungAgeLimitEventArgs::EventId(),
                                               FreshYoungAgeLimitEventArgs::Create());
    // About 0.167 seconds pass, which is longer than the 0.1 seconds both timers wait.
    for (int i = 0; i < 5; ++i) Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(delivered, 2);
}

// The function at the end takes the case's name for the test name, which may hold only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(When, AppRestartTest,
                         ::testing::Values(RestartCase{"AfterTheStart", true},
                                           RestartCase{"WhileTheLogoShows", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Pellimorne::App

namespace Pellimorne::App {
namespace {

struct BrokenRootCase {
    const char* name;
    const char* text;  // what Resources/UI/UIManager.prefab holds
};

void PrintTo(const BrokenRootCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes one damaged text per test and needs no set-up beyond the shared fixture, since the content
// is prepared in the test itself.
class BrokenWindowRootTest : public Testing::GameTest,
                             public ::testing::WithParamInterface<BrokenRootCase> {};

TEST_P(BrokenWindowRootTest, TheBootSaysSoAndGoesOnWithoutWindows) {
    // The shipped content with only the built-in window root replaced.
    const std::string content = m_dir + "/content";
    // Works on a full copy in the test's own directory, so the shipped content stays as it is and
    // everything except the window root loads normally.
    std::filesystem::copy(BLOKORA_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    Write(content + "/Assets/Resources/UI/UIManager.prefab", GetParam().text);
    UseContent(content);

    Boot();
    // 90 frames are three seconds of game time, which the app must get through without a canvas or
    // a camera.
    for (int i = 0; i < 90; ++i) Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(Framework::UI::UIManager::GetCanvas(), nullptr);
    EXPECT_EQ(Framework::UI::UIManager::GetCamera(), nullptr);
    // Searches all errors, since others may be logged as well and the place of this one in the
    // list is not fixed.
    const bool rootNamed = std::any_of(m_errors.begin(), m_errors.end(), [](const auto& e) {
        return e.find("window root") != std::string::npos;
    });
    EXPECT_TRUE(rootNamed) << (m_errors.empty() ? "no error" : m_errors.front());
    // The app goes on: the framework still ticks.
    int fired = 0;
    AppBoot::Timer()->Post2Scale([&](int32_t) { ++fired; }, 0.1f);
    for (int i = 0; i < 5; ++i) Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(fired, 1);
}

// The cases fail at different depths: JSON that breaks off, a file with no text, and valid JSON
// that names the root but holds nothing below it.
INSTANTIATE_TEST_SUITE_P(Roots, BrokenWindowRootTest,
                         ::testing::Values(BrokenRootCase{"Broken", "{\"name\": \"UIManager\", "},
                                           BrokenRootCase{"Empty", ""},
                                           BrokenRootCase{"WithoutLayers",
                                                          R"({"name": "UIManager"})"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Pellimorne::App
