/*
 * Brings the game from start-up into play and looks after the gameplay pools, the tap effect and
 * the event subscriptions while play lasts. Start signals and the finished pool loads meet in one
 * gate, and whichever completes it calls StartGame. That sets up the board and level controllers
 * and opens the main window, whose callback builds the first board or shows the start tip.
 * OnProcedureInitDone has to run before the signals of a run, since it empties the gate. Window
 * and pool loads finish later, so their callbacks compare a run number or a generation token and
 * drop out when it is stale.
 */
#include "app/play/AppPlayMgr.h"

#include <string>
#include <vector>

#include "app/cash/AdMgr.h"
#include "app/cash/CashMgr.h"
#include "app/net/HTTPNetMgr.h"
#include "app/net/NetData.h"
#include "app/net/RefreshUseInfoDataEventArgs.h"
#include "app/play/BlockMgr.h"
#include "app/play/ClearBlockFeedbackWindow.h"
#include "app/play/EffectUtility.h"
#include "app/play/EntityTableConfig.h"
#include "app/play/GameMgr.h"
#include "app/play/GameplayEventArgs.h"
#include "app/play/MainWindow.h"
#include "app/play/PlayMgrStandIns.h"
#include "app/play/RefreshPropaEventArgsEventArgs.h"
#include "app/play/StartTipWindow.h"
#include "app/shell/AppBoot.h"
#include "app/shell/AppData.h"
#include "app/shell/AudioMgr.h"
#include "app/shell/CheckVersionWindow.h"
#include "app/shell/CompanyLogoWindow.h"
#include "app/shell/CoreDataController.h"
#include "app/shell/DataAnalyzeComponent.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/EventComponent.h"
#include "app/shell/GameObjectPoolComponent.h"
#include "app/shell/IsOpenFullModuleEventArgs.h"
#include "app/shell/TableConfigComponent.h"
#include "app/shell/TimeComponent.h"
#include "app/shell/TimerComponent.h"
#include "app/shell/YoungAgeMgr.h"
#include "engine/Asset.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WallClock.h"
#include "engine/input/TouchInput.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/world/Camera.h"
#include "framework/content/AssetRequest.h"
#include "framework/content/Assets.h"
#include "framework/core/FrameworkConstant.h"
#include "framework/core/Log.h"
#include "framework/core/RandomService.h"
#include "framework/core/UtilityText.h"
#include "framework/pool/PrefabPool.h"
#include "framework/pool/SpawnPool.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIWindowBase.h"

namespace Pellimorne::App {

namespace {

using AppComponent::AppBoot;
using Framework::UI::UIManager;
using Text = Framework::Utility::Text;

constexpr const char* kGroupName = "GamePlayGroup";
// This name is also the key under which the tap code looks up and spawns the effect.
constexpr const char* kTapEffect = "eff_click2";
constexpr const char* kTapEffectPath =
    "Assets/Res/AssetBundle/FolderBundle/Buildin/eff_click2.prefab";

// The templates of the gameplay pools stay loaded while their pools may spawn them.
std::vector<std::shared_ptr<vaxo::AssetRequest>>& PoolTemplates() {
    // The list is created on first use and never destroyed, so no static destructor lets go of the
    // templates while the program exits.
    static auto& requests = *new std::vector<std::shared_ptr<vaxo::AssetRequest>>();
    return requests;
}

// The result may be null, so callers test it before use.
MainWindow* OpenMainWindow() {
    return UIManager::GetUI<MainWindow>();
}

template <class T>
T* As(Framework::Event::AppEventArgs* e) {
    // An event of another type, or a null one, gives null; a handler has to test the result before
    // reading its fields.
    return dynamic_cast<T*>(e);
}

// Runs f once the delay has passed and drops the timer id that the callback receives. Without a
// timer component it returns 0 and f never runs.
int32_t PostScale(std::function<void()> f, float delay) {
    AppComponent::TimerComponent* timers = AppBoot::Timer();
    if (timers == nullptr) return 0;
    return timers->Post2Scale(Framework::Timer::TimerCallback([f = std::move(f)](int32_t) { f(); }),
                              delay);
}

}  // namespace

void AppPlayMgr::OnSingletonInit() {
    _tryStartGamePlayTime = 0;
    _tryStartGuideTime = 0;
}

// Start gate ------------------------------------------------------------------------------------

void AppPlayMgr::LoadMainSceneDone() {
    Signal(StartGate::Signal::MainSceneLoaded);
}

void AppPlayMgr::UserLoginDone() {
    // The preload comes before the signal because the signal may complete the gate and start play
    // within the same call. Without a data record the uid passed is empty.
    AdMgr::Instance()->PreLoadAdAtBeginning(
        AppBoot::DataRecord() ? AppBoot::DataRecord()->GetString("uid") : std::string());
    Signal(StartGate::Signal::UserLogin);
}

void AppPlayMgr::LogoWindowProgressDone() {
    Signal(StartGate::Signal::LogoWindow);
}

void AppPlayMgr::CheckVersionWindowProgressDone() {
    Signal(StartGate::Signal::VersionWindow);
}

void AppPlayMgr::TryStartGamePlay() {
    Signal(StartGate::Signal::Other);
}

// All start signals pass through here. The need for the logo signal is worked out anew each time,
// since the remote switch may have arrived since the last one, and it is set before Add so that
// Add judges by the current rule.
void AppPlayMgr::Signal(StartGate::Signal signal) {
    // This is the number the present signal will have: with two already counted, 3 is logged.
    _tryStartGamePlayTime = m_gate.Count() + 1;
    Framework::Log::Error(std::to_string(_tryStartGamePlayTime));
    // Where the logo window runs the anti-addiction check, its signal is the player's pass. Until
    // the remote switch is known the check may still be needed, so the start waits for it too:
    // the logo window signals once the switch has arrived, directly or through the check.
    const AppBoot* boot = AppBoot::ExistingInstance();
    const bool checkVersion = boot != nullptr && boot->m_needCheckVersion;
    const YoungAgeMgr* gate = YoungAgeMgr::Instance();
    m_gate.SetNeedsLogoSignal(StartGate::LogoSignalNeeded(
        checkVersion, gate->IsYoungAgeLimitDecided(), gate->IsOpenYoungAgeLimit()));
    // Add tells whether the gate is now complete. If the pools are still loading, the start comes
    // from OnEnterProcedureAppPlayInitOk instead.
    if (m_gate.Add(signal)) StartGame();
}

void AppPlayMgr::StartGame() {
    // A second start would rebuild the level controller under a running level.
    if (m_gameStarts > 0) {
        Engine::Debug::LogWarning("play has already started; a further start signal is ignored");
        return;
    }
    // Counted before any of the work below, so a start signal raised during that work is already
    // turned away.
    ++m_gameStarts;
    if (BlockMgr* board = BlockMgr::Instance()) board->Init();
    if (GameMgr* level = GameMgr::Instance()) level->Init();
    // The id is kept because the volume is set only when the main window has opened.
    m_mainBgmId = PlayAudio::PlayBgm("m_mainBgm", true);
    // A stored true is left alone; a missing or false flag is written as false.
    auto* record = AppBoot::DataRecord();
    if (!record->GetBool("ReviewInSelfApp_ios_appstore"))
        record->SetBool("ReviewInSelfApp_ios_appstore", false);
    // A restart may come while the window still loads; the next run must not act on it.
    const int32_t run = m_run;
    UIManager::OpenUIWindow<MainWindow>(Framework::UI::UICallBack(
        [this, run](Framework::UI::UIWindowBase*, const std::vector<std::any>&) {
            if (run == m_run) OnMainWindowOpened();
        }));
}

void AppPlayMgr::OnMainWindowOpened() {
    // With music switched off the volume goes to id 0 instead of the track's id.
    PlayAudio::SetVolume(PlayAudio::IsBgmEnable() ? m_mainBgmId : 0, 0.6f);
    CloseStartAppWindow();
    _tryStartGuideTime = _tryStartGuideTime == 0 ? 1 : 0;
    auto* record = AppBoot::DataRecord();
    // A player without a stored level count gets 1 here and so takes the first-level branch below.
    if (!record->HasKey("PlayerLevelCount")) record->SetInt("PlayerLevelCount", 1);
    // On level 1 the board is built at once and the main window shows the level and score. At a
    // higher count, say 5, no board is built here; the start tip window opens instead.
    if (record->GetInt("PlayerLevelCount") == 1) {
        StartCreateBlock();
        if (MainWindow* main = OpenMainWindow()) {
            main->SetLevelNumber(1);
            main->DisplayZongfen();
        }
        return;
    }
    UIManager::OpenUIWindow<StartTipWindow>(Framework::UI::UICallBack(
        [](Framework::UI::UIWindowBase*, const std::vector<std::any>&) {}));
}

void AppPlayMgr::CloseStartAppWindow() {
    // The choice follows the same flag that Signal reads for the gate. Without a boot instance it
    // falls to the logo window.
    const AppBoot* boot = AppBoot::ExistingInstance();
    if (boot != nullptr && boot->m_needCheckVersion)
        UIManager::CloseAndDestroyUIWindow<CheckVersionWindow>(true, nullptr, {});
    else
        UIManager::CloseAndDestroyUIWindow<CompanyLogoWindow>(true, nullptr, {});
}

void AppPlayMgr::CloseProcedureSplashWindow() {
    UIManager::CloseAndDestroyUIWindow<CompanyLogoWindow>(true, nullptr, {});
}

// Procedure hooks -------------------------------------------------------------------------------

void AppPlayMgr::OnProcedureInitDone() {
    // Every run of the start-up, a restart's too, starts play once from its own signals.
    ++m_run;
    // A fresh gate has no signals and no pools-ready mark. Anything signalled before this point is
    // lost to the new run.
    m_gate = StartGate();
    m_gameStarts = 0;
    _tryStartGamePlayTime = 0;
    AppData::LoadAppDatas();
}

void AppPlayMgr::OnTableConfigPreReadFinish() {
    AudioMgr::ApplyAudioNames();
    AdMgr::Instance()->InitAd();
    AppData::OnTablePreReadDone();
}

void AppPlayMgr::OnTableConfigDelayLoadFinish() {
    AppData::OnTableDelayReadDone();
}

// The order matters: the pool group must exist before InitBlockPool and StartShowTapDownEff,
// because both put their pools into it.
void AppPlayMgr::OnEnterProcedureAppPlay() {
    // The level controller's restart builds its board through the play manager.
    GameMgr::s_playMgrStartCreateBlock = [this] { StartCreateBlock(); };
    if (AppBoot::DataAnalyze() != nullptr) AppBoot::DataAnalyze()->Init();
    SubscribeGameplayEvents();
    InitGameplayPoolGroup();
    // The callback can run inside this call, when the table is empty or no row needs a load. Play
    // may then start before the tap effect is set up.
    InitBlockPool([this] { OnEnterProcedureAppPlayInitOk(); });
    StartShowTapDownEff();
}

void AppPlayMgr::OnLeaveProcedureAppPlay() {
    UnsubscribeGameplayEvents();
    ReleaseGameplayPoolGroup();
    EndShowTapDownEff();
}

void AppPlayMgr::OnEnterProcedureAppPlayInitOk() {
    // Loading pools is no consent: the privacy flag is left to the agreement window. The pools
    // being ready is what the start waits for.
    if (m_gate.SetPoolsReady()) StartGame();
}

// Anti-addiction gate --------------------------------------------------------------------------

void AppPlayMgr::SetCanClickExtra(bool value) {
    if (GameMgr* level = GameMgr::Instance()) level->SetCanClickExtra(value);
}

void AppPlayMgr::TryOpenNormalCountDown() {
    if (GameMgr* level = GameMgr::Instance()) level->TryOpenNormalCountDown();
}

void AppPlayMgr::OnRealNameBound() {
    if (auto* events = AppBoot::Event())
        events->Fire(RefreshUseInfoDataEventArgs::EventId(), RefreshUseInfoDataEventArgs::Create());
    if (MainWindow* main = OpenMainWindow()) main->CloseYoungAgeBtn();
}

// Pools -----------------------------------------------------------------------------------------

void AppPlayMgr::InitGameplayPoolGroup() {
    // Without a pool component the group stays null. CreatePool still reports each name as ready
    // then, so the start is not held up, but nothing can be spawned.
    if (AppBoot::Pool() == nullptr) return;
    m_appPlayPoolGroup = AppBoot::Pool()->AutoInitNewPoolGroup(kGroupName);
}

// Starts one pool per table row and calls f when each row has reported. A row reports exactly
// once, whether it was pooled already, loaded, failed or was refused. With three rows, one of them
// in an unknown folder, the counter reaches 3 only after the other two have reported.
void AppPlayMgr::InitBlockPool(Action f) {
    OnBlockPoolLoadFinish = std::move(f);
    std::vector<std::shared_ptr<EntityTableConfig>> rows;
    if (AppBoot::TableConfig() != nullptr)
        rows = AppBoot::TableConfig()->GetAll<EntityTableConfig>();
    // The total and the counter are set before the first CreatePool, which may report at once.
    // Setting them later would lose such reports.
    _blockPoolCount = static_cast<int32_t>(rows.size());
    _blockPoolCountTimer = 0;
    if (rows.empty()) {
        // Without rows no load would ever finish, and play would never start.
        Framework::Log::Error("the entity table has no rows; no gameplay pools");
        if (OnBlockPoolLoadFinish) OnBlockPoolLoadFinish();
        return;
    }
    auto ready = [this](const std::string& name) { OnBlockPoolReady(name); };
    for (const auto& row : rows) {
        // The folder name selects the path builder: Prefab for item prefabs, Effects for effects.
        if (row->FolderName() == "Prefab") {
            CreatePool(row->AssetsName(),
                       Framework::FrameworkConstant::AssetPath::GetUIItemPrefab(row->AssetsName()),
                       ready);
        } else if (row->FolderName() == "Effects") {
            CreatePool(row->AssetsName(),
                       Framework::FrameworkConstant::AssetPath::GetUIEffect(row->AssetsName()),
                       ready);
        } else {
            Engine::Debug::Log(Text::Format("创建对象池{0}失败", row->AssetsName()));
            // A row of an unknown folder gets no pool but still counts, or the total would never
            // be reached.
            OnBlockPoolReady(row->AssetsName());
        }
    }
}

void AppPlayMgr::OnBlockPoolReady(const std::string& name) {
    Engine::Debug::Log("回调;" + name);
    ++_blockPoolCountTimer;
    // Testing for equality makes the callback run once, at the last report; a report beyond the
    // total does not run it again.
    if (_blockPoolCountTimer == _blockPoolCount && OnBlockPoolLoadFinish) OnBlockPoolLoadFinish();
}

// Loads a template and turns it into a pool of the current group. poolOK means that the attempt is
// over, not that the pool exists, and it may be called before this method returns. It may be
// empty. It is not called when the group is released during the load.
void AppPlayMgr::CreatePool(const std::string& assetsName, const std::string& assetsAddress,
                            PoolReady poolOK) {
    Gorsewick::SpawnPool* group = m_appPlayPoolGroup.Get();
    if (group != nullptr && group->HasPrefabPool(assetsName)) {
        if (poolOK) poolOK(assetsName);
        return;
    }
    auto request =
        vaxo::Assets::LoadAssetAsync(assetsAddress, Engine::GameObjectAsset::StaticType());
    if (!request) {
        // A template that cannot be asked for must not hold up the start.
        Framework::Log::Error("gameplay template not found: " + assetsAddress);
        if (poolOK) poolOK(assetsName);
        return;
    }
    PoolTemplates().push_back(request);
    // A weak pointer, so that a waiting load does not keep the token alive.
    // ReleaseGameplayPoolGroup replaces the token, which makes this one expire.
    std::weak_ptr<int32_t> generation = m_poolGeneration;
    request->completed +=
        [this, generation, assetsName, assetsAddress, poolOK](vaxo::AssetRequest& r) {
            // A load from a released group must neither add a pool to its successor nor raise the
            // successor's counter, so it leaves without calling poolOK.
            if (generation.expired()) return;
            auto asset = r.GetAsset<Engine::GameObjectAsset>();
            // The group is fetched again on completion, not carried over from the request. The
            // pool check is repeated too, because two requests for one name can both be under way
            // and only the first may create the pool.
            Gorsewick::SpawnPool* pool = m_appPlayPoolGroup.Get();
            if (!asset || !asset->root) {
                Framework::Log::Error("gameplay template failed to load: " + assetsAddress);
            } else if (pool != nullptr && !pool->HasPrefabPool(assetsName)) {
                pool->CreatePrefabPool(
                    std::make_shared<Gorsewick::PrefabPool>(asset->root->GetTransform()));
            }
            // A failed load is reported as well, so one bad template costs its own pool and not
            // the start of play.
            if (poolOK) poolOK(assetsName);
        };
}

// Also false when there is no group. The spawn methods rely on that, as they use the group without
// a null test of their own after this check.
bool AppPlayMgr::CheckHasPool(const std::string& poolName) const {
    Gorsewick::SpawnPool* group = m_appPlayPoolGroup.Get();
    return group != nullptr && group->HasPrefabPool(poolName);
}

Gorsewick::SpawnPool* AppPlayMgr::GameplayPoolGroup() const {
    return m_appPlayPoolGroup.Get();
}

// Returns null and logs an error when the name has no pool, which is also the case before its
// template has loaded. Callers have to handle null.
Engine::Transform* AppPlayMgr::SpawnAssets(const std::string& assetsName) {
    if (!CheckHasPool(assetsName)) {
        Framework::Log::Error(Text::Format("不存在 {0} 的对象池", assetsName));
        return nullptr;
    }
    return m_appPlayPoolGroup.Get()->Spawn(assetsName);
}

Engine::Transform* AppPlayMgr::SpawnAssets(const std::string& assetsName, Engine::Vector3 pos) {
    if (!CheckHasPool(assetsName)) {
        Framework::Log::Error(Text::Format("不存在 {0} 的对象池", assetsName));
        return nullptr;
    }
    return m_appPlayPoolGroup.Get()->Spawn(assetsName, pos, Engine::Quaternion::Identity());
}

Engine::Transform* AppPlayMgr::SpawnAssets(const std::string& assetsName,
                                           Engine::Transform* parent) {
    if (!CheckHasPool(assetsName)) {
        Framework::Log::Error(Text::Format("不存在 {0} 的对象池", assetsName));
        return nullptr;
    }
    return m_appPlayPoolGroup.Get()->Spawn(assetsName, parent);
}

// Does nothing for null, for an object this group did not spawn, or for one already returned. That
// makes it fit for delayed calls such as the one of the tap effect.
void AppPlayMgr::DespawnAssets(Engine::Transform* instance) {
    Gorsewick::SpawnPool* group = m_appPlayPoolGroup.Get();
    if (group != nullptr && instance != nullptr && group->IsSpawned(instance))
        group->Despawn(instance);
}

// Returns the live instances of one prefab and keeps the pool itself. An instance is matched by
// the name of the prefab it came from, not by its own name.
void AppPlayMgr::DespawnPrefabPool(const std::string& poolName) {
    Gorsewick::SpawnPool* group = m_appPlayPoolGroup.Get();
    if (group == nullptr) return;
    // Instances are gathered first and returned afterwards, because Despawn changes the group that
    // the loop walks through.
    std::vector<Engine::Transform*> instances;
    for (const auto& ref : *group) {
        Engine::Transform* t = ref.Get();
        if (t != nullptr && group->GetPrefab(t) != nullptr &&
            group->GetPrefab(t)->GetGameObject()->Name() == poolName)
            instances.push_back(t);
    }
    for (Engine::Transform* t : instances) group->Despawn(t);
}

void AppPlayMgr::ReleaseGameplayPoolGroup() {
    // Done first, so loads still running are cut off before their group is taken apart.
    m_poolGeneration = std::make_shared<int32_t>(0);
    Gorsewick::SpawnPool* group = m_appPlayPoolGroup.Get();
    if (group != nullptr) {
        // The names are copied because destroying a pool removes it from the map being walked.
        std::vector<std::string> names;
        for (const auto& [name, pool] : group->prefabPools()) names.push_back(name);
        for (const std::string& name : names) group->DestroyPrefabPool(name);
    }
    if (AppBoot::Pool() != nullptr && AppBoot::Pool()->GetPoolByName(kGroupName) != nullptr)
        AppBoot::Pool()->DestroyPoolGroup(kGroupName);
    // From here CheckHasPool answers false, and spawning gives null until a new group is made.
    m_appPlayPoolGroup = nullptr;
}

// Tap effect ------------------------------------------------------------------------------------

void AppPlayMgr::StartShowTapDownEff() {
    // No callback is passed, since the start does not wait for this effect. Taps that come before
    // it has loaded show nothing.
    CreatePool(kTapEffect, kTapEffectPath, nullptr);
    Engine::TouchInput::OnFingerTap() +=
        Engine::Delegate<void(Engine::Finger*)>(this, &AppPlayMgr::HandleFingerTapShowEff);
}

// The delegate is built from the same object and method as in StartShowTapDownEff, which is how
// the list finds the entry to remove.
void AppPlayMgr::EndShowTapDownEff() {
    Engine::TouchInput::OnFingerTap() -=
        Engine::Delegate<void(Engine::Finger*)>(this, &AppPlayMgr::HandleFingerTapShowEff);
}

void AppPlayMgr::HandleFingerTapShowEff(Engine::Finger* finger) {
    if (finger == nullptr) return;
    Engine::Camera* camera = UIManager::GetCamera();
    Engine::GameObject* root = UIManager::UIManagerGo();
    if (camera == nullptr || root == nullptr) return;
    const Engine::Vector2 screen = finger->ScreenPosition();
    // The third value is a depth: the distance along z from the camera to the interface root, plus
    // 10. With the root at 0 and the camera at -100 it is 0 + 100 + 10 = 110.
    _cachedVector3ForTouchEff = Engine::Vector3{
        screen.x, screen.y,
        root->GetTransform()->Position().z - camera->GetTransform()->Position().z + 10};
    const Engine::Vector3 world = camera->ScreenToWorldPoint(_cachedVector3ForTouchEff);
    if (!CheckHasPool(kTapEffect)) return;
    Engine::Transform* effect = m_appPlayPoolGroup.Get()->Spawn(kTapEffect);
    if (effect == nullptr) return;
    effect->SetLocalPosition(world);
    // The effect may be gone before the two seconds are over, for instance when the group is
    // released. The callback therefore holds a handle and not a bare pointer, and DespawnAssets
    // accepts the null it may give.
    Engine::Ref<Engine::Transform> handle(effect);
    PostScale([this, handle] { DespawnAssets(handle.Get()); }, 2.0f);
}

// Gameplay events -------------------------------------------------------------------------------

namespace {

using Handler = AppComponent::EventComponent::Handler;
using Method = void (AppPlayMgr::*)(const std::any&, Framework::Event::AppEventArgs*);

// Pairs an event with its handler. The id is kept as a function and asked for at the moment of
// subscribing or unsubscribing.
struct Subscription {
    int32_t (*id)();
    Method method;
};

// Both subscribing and unsubscribing walk this one list, so a new gameplay event needs just one
// entry here to be added and removed in step.
const std::vector<Subscription>& Subscriptions() {
    static const std::vector<Subscription> list = {
        {&DontHaveCanClearBlockEventArgs::EventId, &AppPlayMgr::OnDontHaveCanClearBlock},
        {&LevelFinishEventArgs::EventId, &AppPlayMgr::OnLevelFinish},
        {&LevelStartEventArgs::EventId, &AppPlayMgr::OnLevelStart},
        {&ClickContinueButtonEventArgs::EventId, &AppPlayMgr::OnClickContinueButton},
        {&ClickRestartButtonEventArgs::EventId, &AppPlayMgr::OnClickRestartButton},
        {&StartClearBlockGruopEventArgs::EventId, &AppPlayMgr::OnStartClearBlockGruop},
        {&FinishClearBlockGruopEventArgs::EventId, &AppPlayMgr::OnFinishClearBlockGruop},
        {&FinishMoveBlockEventArgs::EventId, &AppPlayMgr::OnFinishMoveBlock},
        {&ClickBlockEventArgs::EventId, &AppPlayMgr::OnClickBlock},
        {&ClickGetPropEventArgs::EventId, &AppPlayMgr::OnClickGetProp},
        {&IsOpenFullModuleEventArgs::EventId, &AppPlayMgr::OnIsOpenFullModuleEventArgs},
        {&RunNextLevelEventArgs::EventId, &AppPlayMgr::OnRunNextLevel},
        {&ClickUIEventArgs::EventId, &AppPlayMgr::OnClickUi},
    };
    return list;
}

}  // namespace

void AppPlayMgr::SubscribeGameplayEvents() {
    AppComponent::EventComponent* events = AppBoot::Event();
    if (events == nullptr) return;
    for (const Subscription& s : Subscriptions())
        events->Subscribe(s.id(), Handler(this, s.method));
}

// Each handler is rebuilt from the same object and method, so it compares equal to the subscribed
// one. The check before removal makes a call without earlier subscription do nothing.
void AppPlayMgr::UnsubscribeGameplayEvents() {
    AppComponent::EventComponent* events = AppBoot::Event();
    if (events == nullptr) return;
    for (const Subscription& s : Subscriptions()) {
        const Handler handler(this, s.method);
        if (events->Check(s.id(), handler)) events->Unsubscribe(s.id(), handler);
    }
}

// Only picks a sound for a click. Btn_Back or Btn_close gives the closing sound, while a click
// without a node name or window gives the ordinary one.
void AppPlayMgr::OnClickUi(const std::any&, Args* e) {
    auto* args = As<ClickUIEventArgs>(e);
    if (args == nullptr) return;
    if (!args->Uiname.empty() && args->UiBase.Get() != nullptr) {
        Framework::UI::UIBase* ui = args->UiBase.Get();
        const std::string& node = args->Uiname;
        // This one button stays silent, and only in PocketWindow; the same node name in another
        // window gets the ordinary sound.
        if (ui->UIName() == "PocketWindow" && node == "Btn_StartBindAlipay") return;
        // The comparison is exact, so both spellings of each name are listed; any further spelling
        // would sound like an ordinary button.
        if (node == "Btn_Back" || node == "Btn_back" || node == "Btn_close" ||
            node == "Btn_Close") {
            PlayAudio::PlaySound("s_closeUI");
            return;
        }
    }
    PlayAudio::PlaySound("s_dianjianniu");
}

}  // namespace Pellimorne::App
