/*
 * Brings the game up and takes it down from one root object. Awake applies the engine settings and
 * fetches the component wrappers, Start hands the scene's settings to the asset system, and only
 * when that reports success are the procedures created and started. The frame, pause, focus and
 * quit callbacks go on to the shared updater. Awake has to run first, since later steps use the
 * updater and several wrappers without a null check. OnDestroy reports the running time, shuts the
 * framework down and resets the wrappers.
 */
#include "app/shell/AppBoot.h"

#include <cmath>
#include <cstdlib>

#include "app/shell/AppHooks.h"
#include "app/shell/AudioComponent.h"
#include "app/shell/DataAnalyzeComponent.h"
#include "app/shell/DataNodeComponent.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/EventComponent.h"
#include "app/shell/FsmComponent.h"
#include "app/shell/GameObjectPoolComponent.h"
#include "app/shell/LanguageComponent.h"
#include "app/shell/ProcedureComponent.h"
#include "app/shell/ReviewComponent.h"
#include "app/shell/SceneComponent.h"
#include "app/shell/TableConfigComponent.h"
#include "app/shell/TimeComponent.h"
#include "app/shell/TimerComponent.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/content/Assets.h"
#include "framework/content/UniUpdater.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/core/Log.h"
#include "framework/ui/MessageBox.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::AppComponent {

namespace {

// The content server: BLOKORA_CONTENT_SERVER, else the launch scene's address; "" when neither is
// set. It ends with "/", before the platform folder.
std::string ContentServerAddress(const std::string& fromScene) {
    // A variable that is set but empty counts as unset. The null test has to stay first, as getenv
    // returns null for a missing name. Both "host/files" and "host/files/" come out as
    // "host/files/", so a folder name can be appended directly.
    const char* env = std::getenv("BLOKORA_CONTENT_SERVER");
    std::string url = env != nullptr && *env != '\0' ? env : fromScene;
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

}  // namespace

using Framework::Log;

AppBoot::AppBoot() : m_procedures(DefaultProcedures()) {}

std::vector<std::string> AppBoot::DefaultProcedures() {
    // The order matters because m_awakeProcedureIndex counts into this list from 0: its default of
    // 5 picks ProcedureLaunch. Adding or removing an entry above that one moves the entrance
    // unless the index changes too.
    return {
        "Pellimorne.App.ProcedureAppPlayLaunch",
        "Pellimorne.App.ProcedureAppPlayPreProcess",
        "Pellimorne.App.ProcedureChangeScene",
        "Pellimorne.App.ProcedureCheckVersion",
        "Pellimorne.App.ProcedureHotFix",
        "Pellimorne.App.ProcedureLaunch",
        "Pellimorne.App.ProcedureLoadTableConfig",
        "Pellimorne.App.ProcedureSplash",
        "Pellimorne.App.ProcedureSplashPostProcess",
    };
}

void AppBoot::Awake() {
    Log::EnableLog(Log::LogFilter::logError);
    s_root = this;
    Instance();
    Init();
    CreateComponents();
    // The tween library needs no set-up; the touch-input library needs its object.
    if (Engine::TouchInput::Instance() == nullptr) {
        Engine::GameObject* go = Framework::MonoSingleton::FindGameObject(
            nullptr, "[PELLIMORNE]/[Plugins]/[TouchInput]", true, true);
        if (go != nullptr && go->GetComponent<Engine::TouchInput>() == nullptr)
            go->AddComponent<Engine::TouchInput>();
    }
}

void AppBoot::Init() {
    s_Updater = Framework::UniUpdater::Instance();
    Engine::Application::SetTargetFrameRate(m_frameRate);
    Engine::Time::SetTimeScale(m_gameSpeed);
    Engine::Application::SetRunInBackground(m_isRunInBackground);
    Engine::Screen::SetSleepTimeout(static_cast<int>(
        m_isNeverSleep ? Engine::SleepTimeout::NeverSleep : Engine::SleepTimeout::SystemSetting));
    // The handler is kept in a member so that OnDestroy can take off the same delegate; left in
    // place, it would still refer to this object after its destruction.
    m_lowMemoryHandler = Engine::Delegate<void()>(this, &AppBoot::OnLowMemory);
    Engine::Application::LowMemory() += m_lowMemoryHandler;
    m_currentScreenSize = Engine::Vector2(static_cast<float>(Engine::Screen::Width()),
                                          static_cast<float>(Engine::Screen::Height()));
}

void AppBoot::CreateComponents() {
    s_Event = EventComponent::LockSingleton();
    s_Fsm = FsmComponent::LockSingleton();
    s_Procedure = ProcedureComponent::LockSingleton();
    s_DataRecord = DataRecordComponent::LockSingleton();
    s_TableConfig = TableConfigComponent::LockSingleton();
    s_DataNode = DataNodeComponent::LockSingleton();
    s_Time = TimeComponent::LockSingleton();
    s_Timer = TimerComponent::LockSingleton();
    s_Pool = GameObjectPoolComponent::LockSingleton();
    s_Language = LanguageComponent::LockSingleton();
    s_Scene = SceneComponent::LockSingleton();
    s_Audio = AudioComponent::LockSingleton();
    s_DataAnalyze = DataAnalyzeComponent::LockSingleton();
    s_Review = ReviewComponent::LockSingleton();
}

void AppBoot::Start() {
    vaxo::Assets::updateAll = updateAll;
    vaxo::Assets::downloadURL = ContentServerAddress(downloadURL_Release);
    if (vaxo::Assets::downloadURL.empty() && m_needCheckVersion) {
        // Without a content server (unit tests, a start without run.sh) there is nothing to check
        // against: the start runs as with checking off, as it does without remote configuration.
        Engine::Debug::Log("No content server is set (BLOKORA_CONTENT_SERVER): no version check");
        // Cleared before Initialize is called; the procedures start only from its callback, so
        // they find the check already off.
        m_needCheckVersion = false;
    }
    vaxo::Assets::verifyBy = verifyBy;
    vaxo::Assets::searchPaths = searchPaths;
    vaxo::Assets::patches4Init = patches4Init;
    // The callback holds a Ref instead of a raw this, so an answer that arrives after the root
    // object is gone is dropped.
    vaxo::Assets::Initialize([self = Engine::Ref<AppBoot>(this)](const std::string& error) {
        if (AppBoot* boot = self.Get()) boot->OnAssetsInitialized(error);
    });
}

// An empty error means success. On failure no procedure starts, so the launch stops here. The
// opening time is taken after StartProcedures, so the duration sent by OnDestroy leaves out the
// asset set-up.
void AppBoot::OnAssetsInitialized(const std::string& error) {
    if (!error.empty()) {
        Log::Error(std::string("updateAll： ") + (updateAll ? "True" : "False"));
        Log::Error("初始化 资源系统 错误： " + error);
        return;
    }
    StartProcedures();
    m_appOpenDurationTimeStamp = GetLocalTimeStampSeconds();
}

void AppBoot::StartProcedures() {
    auto& registry = Engine::TypeRegistry<Framework::Procedure::ProcedureBase>::Instance();
    std::vector<std::unique_ptr<Framework::Procedure::ProcedureBase>> procedures;
    Framework::Procedure::ProcedureBase* entrance = nullptr;
    for (size_t i = 0; i < m_procedures.size(); ++i) {
        std::unique_ptr<Framework::Procedure::ProcedureBase> procedure =
            registry.Create(m_procedures[i]);
        if (!procedure) {
            Log::Error("Can not find procedure type '{0}'.", m_procedures[i]);
            continue;
        }
        // The index counts names in m_procedures, not procedures built. With the names A, X, B,
        // where X is unknown, and index 2, B is the entrance although it is second in the built
        // list. If the indexed name is itself unknown, or the index is out of range, entrance
        // stays null.
        if (static_cast<int32_t>(i) == m_awakeProcedureIndex) entrance = procedure.get();
        procedures.push_back(std::move(procedure));
    }
    // Moving the vector hands over ownership but leaves each procedure at its place on the heap,
    // so the raw entrance pointer stays valid.
    s_Procedure->Start(std::move(procedures), entrance);
}

void AppBoot::Update() {
    const float dt = Engine::Time::DeltaTime();
    const float real = Engine::Time::UnscaledDeltaTime();
    // The framework is stepped before the updater. Both get the scaled and the unscaled time, so
    // work that follows the second can go on while the game speed is 0.
    Framework::FrameworkBoot::Update(dt, real);
    s_Updater->Update(dt, real);
}

void AppBoot::LateUpdate() {
    s_Updater->LateUpdate(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime());
}

void AppBoot::FixedUpdate() {
    s_Updater->FixedUpdate(Engine::Time::FixedDeltaTime(), Engine::Time::FixedUnscaledDeltaTime());
}

void AppBoot::OnGUI() {
    s_Updater->OnGUI();
}

void AppBoot::OnApplicationPause(bool pauseStatus) {
    s_Updater->OnApplicationPause(pauseStatus);
}

void AppBoot::OnApplicationFocus(bool focusStatus) {
    s_Updater->OnApplicationFocus(focusStatus);
}

void AppBoot::OnApplicationQuit() {
    // A quit asked for through ComponentBoot reaches here before the engine's own.
    if (m_quitRelayed) return;
    // Set before the relay, so a quit callback raised from inside it also returns at once. The
    // singletons learn of the quit before the updater passes it on.
    m_quitRelayed = true;
    Framework::MonoSingleton::SetIsApplicationQuit(true);
    s_Updater->OnApplicationQuit();
}

void AppBoot::OnDestroy() {
    m_appCloseDurationTimeStamp = GetLocalTimeStampSeconds();
    // Sent before the framework shuts down. The difference in seconds is cut to 32 bits: opened at
    // 1000 and closed at 1090, it reports 90.
    if (s_DataAnalyze != nullptr) {
        const auto seconds = static_cast<int32_t>(
            static_cast<uint32_t>(m_appCloseDurationTimeStamp - m_appOpenDurationTimeStamp));
        s_DataAnalyze->CustomEventCount("app_duration",
                                        {{"duration_active", std::to_string(seconds)}});
    }
    Framework::UI::MessageBox::Dispose();
    Engine::Application::LowMemory() -= m_lowMemoryHandler;
    Framework::FrameworkBoot::Shutdown();
    // An older root destroyed after a newer one has woken must not clear the newer one's entry.
    if (s_root.Get() == this) s_root = nullptr;
    // A root object made later (a restart) makes its own wrappers.
    AppComponent::FrameworkComponent::ResetAllForRestart();
}

void AppBoot::SetFrameRate(int32_t value) {
    m_frameRate = value;
    Engine::Application::SetTargetFrameRate(value);
}

void AppBoot::SetGameSpeed(float value) {
    // A stored 0 counts as paused: after SetGameSpeed(-2), ResumeGame() goes back to the speed the
    // last PauseGame() remembered, or to 1 if there was none.
    m_gameSpeed = value < 0 ? 0 : value;
    Engine::Time::SetTimeScale(m_gameSpeed);
}

void AppBoot::SetRunInBackground(bool value) {
    m_isRunInBackground = value;
    Engine::Application::SetRunInBackground(value);
}

void AppBoot::SetNeverSleep(bool value) {
    m_isNeverSleep = value;
    Engine::Screen::SetSleepTimeout(static_cast<int>(value ? Engine::SleepTimeout::NeverSleep
                                                           : Engine::SleepTimeout::SystemSetting));
}

void AppBoot::PauseGame() {
    // Without this return a second pause would remember 0 as the speed to go back to. At speed 2
    // the first call remembers 2 and sets 0, the second changes nothing, and ResumeGame() restores
    // 2.
    if (m_gameSpeed <= 0) return;
    m_gameSpeedBeforePause = m_gameSpeed;
    m_gameSpeed = 0;
    Engine::Time::SetTimeScale(0);
}

void AppBoot::ResumeGame() {
    if (m_gameSpeed <= 0) SetGameSpeed(m_gameSpeedBeforePause);
}

void AppBoot::ResetNormalGameSpeed() {
    if (m_gameSpeed == 1) return;
    m_gameSpeed = 1;
    Engine::Time::SetTimeScale(1);
}

void AppBoot::InitialPool() {
    Engine::GameObject* root = GetGameObject();
    Engine::Transform* parent = root->GetTransform()->Parent();
    // PoolRoot is made beside the root object, under the same parent, so it is not destroyed as a
    // child when Shutdown() destroys the root.
    Engine::GameObject* poolRoot = Engine::GameObject::Create("PoolRoot", parent);
    s_Pool->Init(poolRoot->GetTransform());
}

void AppBoot::InitialUI() {
    // The window manager has to be started first, as it supplies the canvas. Without a canvas the
    // scale factor and reference size keep their earlier values.
    Framework::UI::UIManager::Init();
    if (Engine::Canvas* canvas = Framework::UI::UIManager::GetCanvas()) {
        m_scaleFactor = canvas->ScaleFactor();
        if (auto* scaler = canvas->GetComponent<Engine::CanvasScaler>())
            m_referenceScreenSize = scaler->ReferenceResolution();
    }
    RestrictUIMaxOpenNum();
}

void AppBoot::RestrictUIMaxOpenNum() {
    static constexpr const char* kWindows[] = {
        "CompanyLogoWindow",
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
    };
    auto& limits = Framework::UI::UIManager::s_uiRestrict();
    // A limit already in the table is kept, so a second start of the window manager changes
    // nothing.
    for (const char* name : kWindows) limits.try_emplace(name, 1);
    App::AppHooks::Cash()->SetUICountLimit();
}

void AppBoot::ProcedureLoadTableConfigOnEnter() {
    s_TableConfig->Init();
}

int64_t AppBoot::GetLocalTimeStampSeconds() {
    // Rounds to the nearest second: 1499 ms gives 1 and 1500 ms gives 2.
    return static_cast<int64_t>(
        std::llround(static_cast<double>(Engine::WallClock::UtcNowMilliseconds()) / 1000.0));
}

void AppBoot::Shutdown() {
    Engine::Destroy(GetGameObject());
}

// The procedure list and its start index are separate values, so a scene with its own list needs
// an index that fits it. Run state, such as the speed before a pause and the time stamps, is left
// out.
void AppBoot::Serialize(Engine::Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("m_procedures", m_procedures);
    ar.Value("m_awakeProcedureIndex", m_awakeProcedureIndex);
    ar.Value("noUpdateCanPlay", noUpdateCanPlay);
    ar.Value("verifyBy", verifyBy);
    ar.Value("downloadURL_Release", downloadURL_Release);
    ar.Value("searchPaths", searchPaths);
    ar.Value("patches4Init", patches4Init);
    ar.Value("updateAll", updateAll);
    ar.Value("m_needCheckVersion", m_needCheckVersion);
    ar.Value("m_hotUpdateScriptMode", m_hotUpdateScriptMode);
    ar.Value("m_frameRate", m_frameRate);
    ar.Value("m_gameSpeed", m_gameSpeed);
    ar.Value("m_isRunInBackground", m_isRunInBackground);
    ar.Value("m_isNeverSleep", m_isNeverSleep);
    ar.Value("loggable", loggable);
    ar.Value("development", development);
    ar.Value("downloadURL_Test", downloadURL_Test);
    ar.Value("m_logFilter", m_logFilter);
    ar.Value("m_dump2File", m_dump2File);
    ar.Value("m_dumpError2Screen", m_dumpError2Screen);
    ar.Value("m_screenShowStack", m_screenShowStack);
    ar.Value("m_newFileEachTime", m_newFileEachTime);
}

}  // namespace Pellimorne::AppComponent
