#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/Math.h"
#include "framework/content/VerifyBy.h"
#include "framework/core/ProcedureBase.h"
#include "framework/core/TMonoSingleton.h"

namespace Pellimorne::Framework {
class UniUpdater;
}

namespace Pellimorne::AppComponent {

class AudioComponent;
class DataAnalyzeComponent;
class DataNodeComponent;
class DataRecordComponent;
class EventComponent;
class FsmComponent;
class GameObjectPoolComponent;
class LanguageComponent;
class ProcedureComponent;
class ReviewComponent;
class SceneComponent;
class TableConfigComponent;
class TimeComponent;
class TimerComponent;

// How downloaded bundles are checked (the asset system's setting).
using VerifyBy = vaxo::VerifyBy;

// The root object of the launch scene. It boots everything (log filter, frame relay, engine
// settings, the component wrappers, the asset system, then the start-up procedures) and relays
// every engine callback to the framework. Its static properties are the one way to the wrappers.
class AppBoot : public Framework::TMonoSingleton<AppBoot> {
    PELLI_COMPONENT(AppBoot, "Pellimorne.AppComponent.AppBoot")
    PELLI_MONO_SINGLETON("[PELLIMORNE]/AppBoot")
public:
    AppBoot();

    // The wrappers, set once at awake.
    static EventComponent* Event() { return s_Event; }
    static void SetEvent(EventComponent* v) { s_Event = v; }
    static FsmComponent* Fsm() { return s_Fsm; }
    static void SetFsm(FsmComponent* v) { s_Fsm = v; }
    static ProcedureComponent* Procedure() { return s_Procedure; }
    static void SetProcedure(ProcedureComponent* v) { s_Procedure = v; }
    static DataRecordComponent* DataRecord() { return s_DataRecord; }
    static void SetDataRecord(DataRecordComponent* v) { s_DataRecord = v; }
    static TableConfigComponent* TableConfig() { return s_TableConfig; }
    static void SetTableConfig(TableConfigComponent* v) { s_TableConfig = v; }
    static DataNodeComponent* DataNode() { return s_DataNode; }
    static void SetDataNode(DataNodeComponent* v) { s_DataNode = v; }
    static TimeComponent* Time() { return s_Time; }
    static void SetTime(TimeComponent* v) { s_Time = v; }
    static TimerComponent* Timer() { return s_Timer; }
    static void SetTimer(TimerComponent* v) { s_Timer = v; }
    static GameObjectPoolComponent* Pool() { return s_Pool; }
    static void SetPool(GameObjectPoolComponent* v) { s_Pool = v; }
    static LanguageComponent* Language() { return s_Language; }
    static void SetLanguage(LanguageComponent* v) { s_Language = v; }
    static SceneComponent* Scene() { return s_Scene; }
    static void SetScene(SceneComponent* v) { s_Scene = v; }
    static AudioComponent* Audio() { return s_Audio; }
    static void SetAudio(AudioComponent* v) { s_Audio = v; }
    static DataAnalyzeComponent* DataAnalyze() { return s_DataAnalyze; }
    static void SetDataAnalyze(DataAnalyzeComponent* v) { s_DataAnalyze = v; }
    static ReviewComponent* Review() { return s_Review; }
    static void SetReview(ReviewComponent* v) { s_Review = v; }
    static Framework::UniUpdater* Updater() { return s_Updater; }
    static void SetUpdater(Framework::UniUpdater* v) { s_Updater = v; }

    // The root object while it lives, without making one.
    static AppBoot* ExistingInstance() { return s_root.Get(); }

    bool NeedCheckVersion() const { return m_needCheckVersion; }
    bool HotUpdateScriptMode() const { return m_hotUpdateScriptMode; }
    bool NoUpdateCanPlay() const { return noUpdateCanPlay; }
    const std::vector<std::string>& Patches4Init() const { return patches4Init; }

    int32_t FrameRate() const { return m_frameRate; }
    void SetFrameRate(int32_t value);
    float GameSpeed() const { return m_gameSpeed; }
    // A negative speed is stored as 0.
    void SetGameSpeed(float value);
    bool IsGamePaused() const { return m_gameSpeed <= 0; }
    bool IsNormalGameSpeed() const { return m_gameSpeed == 1; }
    bool RunInBackground() const { return m_isRunInBackground; }
    void SetRunInBackground(bool value);
    bool NeverSleep() const { return m_isNeverSleep; }
    void SetNeverSleep(bool value);
    Engine::Vector2 CurrentScreenSize() const { return m_currentScreenSize; }
    Engine::Vector2 ReferenceScreenSize() const { return m_referenceScreenSize; }
    float ScaleFactor() const { return m_scaleFactor; }

    void PauseGame();
    void ResumeGame();
    void ResetNormalGameSpeed();

    // The launch procedure's steps: the pool root, and the window manager with its limits.
    void InitialPool();
    void InitialUI();
    // The per-window open limits of the shell's windows, then the cash windows'.
    void RestrictUIMaxOpenNum();
    // The table procedure's step: starts loading the tables.
    void ProcedureLoadTableConfigOnEnter();

    // Whole seconds since 1970 in UTC.
    static int64_t GetLocalTimeStampSeconds();
    // Destroys the root object's scene object.
    void Shutdown();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnGUI() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationFocus(bool focusStatus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void Serialize(Engine::Archive& ar) override;

    // The procedures' full names, in list order; the scene may set its own list.
    static std::vector<std::string> DefaultProcedures();

    // Settings the launch scene may set (defaults as the class gives them).
    std::vector<std::string> m_procedures;
    int32_t m_awakeProcedureIndex = 5;
    bool noUpdateCanPlay = false;
    VerifyBy verifyBy = VerifyBy::CRC;
    std::string downloadURL_Release;
    std::vector<std::string> searchPaths;
    std::vector<std::string> patches4Init;
    bool updateAll = false;
    bool m_needCheckVersion = true;
    bool m_hotUpdateScriptMode = false;
    int32_t m_frameRate = 30;
    float m_gameSpeed = 1.0f;
    bool m_isRunInBackground = true;
    bool m_isNeverSleep = true;
    // Read by nothing.
    bool loggable = false;
    bool development = false;
    std::string downloadURL_Test;
    int32_t m_logFilter = 0;
    bool m_dump2File = false;
    bool m_dumpError2Screen = false;
    bool m_screenShowStack = false;
    bool m_newFileEachTime = false;

private:
    void Init();
    void CreateComponents();
    void OnAssetsInitialized(const std::string& error);
    void StartProcedures();
    void OnLowMemory() {}

    float m_gameSpeedBeforePause = 1.0f;
    Engine::Vector2 m_currentScreenSize;
    Engine::Vector2 m_referenceScreenSize;
    float m_scaleFactor = 1.0f;
    int64_t m_appOpenDurationTimeStamp = 0;
    int64_t m_appCloseDurationTimeStamp = 0;
    bool m_quitRelayed = false;
    Engine::Delegate<void()> m_lowMemoryHandler;

    static inline EventComponent* s_Event = nullptr;
    static inline FsmComponent* s_Fsm = nullptr;
    static inline ProcedureComponent* s_Procedure = nullptr;
    static inline DataRecordComponent* s_DataRecord = nullptr;
    static inline TableConfigComponent* s_TableConfig = nullptr;
    static inline DataNodeComponent* s_DataNode = nullptr;
    static inline TimeComponent* s_Time = nullptr;
    static inline TimerComponent* s_Timer = nullptr;
    static inline GameObjectPoolComponent* s_Pool = nullptr;
    static inline LanguageComponent* s_Language = nullptr;
    static inline SceneComponent* s_Scene = nullptr;
    static inline AudioComponent* s_Audio = nullptr;
    static inline DataAnalyzeComponent* s_DataAnalyze = nullptr;
    static inline ReviewComponent* s_Review = nullptr;
    static inline Framework::UniUpdater* s_Updater = nullptr;
    static inline Engine::Ref<AppBoot> s_root;
};

}  // namespace Pellimorne::AppComponent
