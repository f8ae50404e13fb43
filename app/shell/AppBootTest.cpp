// The root object: what it creates at awake and in which order, the once-only wrappers and their
// registry, the engine settings, the game speed and a failing asset system.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/AppBoot.h"
#include "app/shell/ComponentBoot.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/EventComponent.h"
#include "app/shell/FsmComponent.h"
#include "app/shell/ProcedureComponent.h"
#include "app/shell/SceneComponent.h"
#include "app/shell/ShellTestSupport.h"
#include "app/shell/TimerComponent.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/data/FileBasedPrefs.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {
namespace {

using AppComponent::AppBoot;
using AppComponent::ComponentBoot;

std::vector<std::string> Names(const std::vector<Framework::PellimorneFrameworkModule*>& modules) {
    std::vector<std::string> out;
    for (auto* m : modules) out.emplace_back(m->GetTypeInfo().name);
    return out;
}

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
    EXPECT_EQ(Names(Framework::FrameworkBoot::Modules()),
              (std::vector<std::string>{
                  "EventManager", "FsmManager", "ProcedureManager", "DataRecordManager",
                  "TableConfigManager", "DataNodeManager", "TimeManager", "TimerManager",
                  "GameObjectPoolManager", "LanguageManager", "SceneManager", "AudioManager"}));
    EXPECT_EQ(
        Names(Framework::FrameworkBoot::UpdateModules()),
        (std::vector<std::string>{"EventManager", "FsmManager", "TimerManager", "AudioManager"}));
    EXPECT_TRUE(m_errors.empty()) << m_errors.front();
}

template <class W>
std::optional<std::string> SecondLockMessage() {
    try {
        W::LockSingleton();
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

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
    EXPECT_EQ(ComponentBoot::GetComponent("Timer"), nullptr);
    EXPECT_EQ(ComponentBoot::GetComponent("timercomponent"), nullptr);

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

TEST_F(AppBootTest, ASceneWithoutSettingsGetsTheClassDefaults) {
    Engine::SceneManager::SetBuildList({"Assets/Scenes/Bare.scene"});
    Engine::SceneManager::SetSceneSource([](const std::string&) -> std::optional<std::string> {
        return R"({"objects": [{"name": "Root", "components": [{"type": "Engine.Transform"},
                   {"type": "Pellimorne.AppComponent.AppBoot"}]}]})";
    });
    Engine::SceneManager::LoadScene(0);
    AppBoot* boot = AppBoot::ExistingInstance();
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->GetGameObject()->Name(), "AppBoot") << "moved to its holder path";
    EXPECT_EQ(boot->GetGameObject()->Parent()->Name(), "[PELLIMORNE]");
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 30);
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
    EXPECT_TRUE(Engine::Application::RunInBackground());
    EXPECT_EQ(Engine::Screen::SleepTimeoutValue(),
              static_cast<int>(Engine::SleepTimeout::NeverSleep));
    EXPECT_TRUE(boot->NeedCheckVersion());
    EXPECT_FALSE(boot->HotUpdateScriptMode());
    Engine::Player::Step(1.0f / 30);
    ASSERT_NE(AppBoot::Procedure()->EntranceProcedure(), nullptr);
    EXPECT_EQ(AppBoot::Procedure()->EntranceProcedure()->GetTypeInfo().name, "ProcedureLaunch");
}

TEST_F(AppBootTest, TheWindowLimitsExistOnceTheWindowManagerHasStarted) {
    Boot();
    Engine::Player::Step(1.0f / 30);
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
        auto it = limits.find(name);
        ASSERT_NE(it, limits.end()) << name;
        EXPECT_EQ(it->second, 1) << name;
    }
    // A second start of the window manager keeps the limits as they are.
    AppBoot::Instance()->RestrictUIMaxOpenNum();
    EXPECT_EQ(limits.at("CompanyLogoWindow"), 1);
}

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

    boot->SetGameSpeed(-2);
    EXPECT_EQ(boot->GameSpeed(), 0);
    EXPECT_EQ(Engine::Time::TimeScale(), 0);
    EXPECT_TRUE(boot->IsGamePaused());
}

TEST_F(AppBootTest, AFailedAssetSystemStopsTheStartButTheFrameworkTicks) {
    Engine::Application::SetStreamingAssetsDirectory(m_dir + "/nothing-shipped");
    Boot();
    for (int i = 0; i < 10; ++i) Engine::Player::Step(1.0f / 30);
    ASSERT_EQ(m_errors.size(), 2u);
    EXPECT_EQ(m_errors[0], "updateAll： False");
    EXPECT_EQ(m_errors[1].rfind("初始化 资源系统 错误： ", 0), 0u) << m_errors[1];
    EXPECT_EQ(CurrentProcedure(), "");
    EXPECT_EQ(ComponentBoot::Components().size(), 14u);
    int fired = 0;
    AppBoot::Timer()->Post2Scale([&](int32_t) { ++fired; }, 0.1f);
    for (int i = 0; i < 5; ++i) Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(fired, 1) << "the framework still ticks";
}

}  // namespace
}  // namespace Pellimorne::App

namespace Pellimorne::App {
namespace {

// Whether the preferences file holds the key now.
bool Stored(const std::string& key) {
    Framework::FileBasedPrefs::ResetForTests();
    Framework::FileBasedPrefs::SetIsEncrypt(true);
    return Framework::FileBasedPrefs::HasKey(key);
}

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
    Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(AppBoot::ExistingInstance(), nullptr) << "the root object is gone";
    Engine::Player::Shutdown();
    EXPECT_TRUE(Stored("before-quit"));
    EXPECT_TRUE(ComponentBoot::Components().empty());
}

}  // namespace
}  // namespace Pellimorne::App

namespace Pellimorne::App {
namespace {

TEST_F(AppBootTest, ARestartWakesAFreshRootWithFreshWrappers) {
    BootToPlay();
    AppComponent::TimerComponent* before = AppBoot::Timer();
    AppBoot* oldRoot = AppBoot::ExistingInstance();
    // Asked for inside a frame, as the app's own callers do.
    AppBoot::Timer()->Post2Scale(
        [](int32_t) { ComponentBoot::Shutdown(AppComponent::ShutdownType::Restart); }, 0.01f);
    m_errors.clear();
    ASSERT_TRUE(StepUntil(
        [&] {
            AppBoot* root = AppBoot::ExistingInstance();
            return root != nullptr && root != oldRoot;
        },
        5));
    EXPECT_EQ(ComponentBoot::Components().size(), 14u);
    EXPECT_NE(AppBoot::Timer(), before);
    // The start-up begins again at its entrance.
    EXPECT_TRUE(StepUntil([] { return CurrentProcedure() == "ProcedureSplash"; }, 30));
    for (const auto& e : m_errors) ADD_FAILURE() << e;
}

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

class BrokenWindowRootTest : public Testing::GameTest,
                             public ::testing::WithParamInterface<BrokenRootCase> {};

TEST_P(BrokenWindowRootTest, TheBootSaysSoAndGoesOnWithoutWindows) {
    // The shipped content with only the built-in window root replaced.
    const std::string content = m_dir + "/content";
    std::filesystem::copy(BLOKORA_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    Write(content + "/Assets/Resources/UI/UIManager.prefab", GetParam().text);
    UseContent(content);

    Boot();
    for (int i = 0; i < 90; ++i) Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(Framework::UI::UIManager::GetCanvas(), nullptr);
    EXPECT_EQ(Framework::UI::UIManager::GetCamera(), nullptr);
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

INSTANTIATE_TEST_SUITE_P(Roots, BrokenWindowRootTest,
                         ::testing::Values(BrokenRootCase{"Broken", "{\"name\": \"UIManager\", "},
                                           BrokenRootCase{"Empty", ""},
                                           BrokenRootCase{"WithoutLayers",
                                                          R"({"name": "UIManager"})"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Pellimorne::App
