#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/play/GameplayEnums.h"
#include "app/play/StartGate.h"
#include "app/shell/AppHooks.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/core/AppEventArgs.h"
#include "framework/core/Singleton.h"

class Block;

namespace Engine {
class Button;
class Finger;
class Transform;
}  // namespace Engine

namespace Gorsewick {
class SpawnPool;
}

namespace Pellimorne::App {

// The play manager: ties the start-up procedures to the block puzzle. It starts play once the
// start gate lets it, builds the boards, handles the gameplay events of every level, keeps the
// pool group of gameplay objects and shows the tap effect. The shell reaches its start-up hooks
// through IAppPlayHooks.
class AppPlayMgr : public Framework::Singleton<AppPlayMgr>, public IAppPlayHooks {
public:
    using Action = std::function<void()>;
    using PoolReady = std::function<void(const std::string& name)>;
    using Args = Framework::Event::AppEventArgs;

    void OnSingletonInit() override;

    // Start signals.
    void LoadMainSceneDone() override;
    void UserLoginDone();
    void LogoWindowProgressDone() override;
    void CheckVersionWindowProgressDone() override;
    // Counts a signal of no known sender.
    void TryStartGamePlay();
    // Starts play: board, level controller, music, main window, first board. Runs once.
    void StartGame();
    void CloseStartAppWindow();
    void CloseProcedureSplashWindow() override;
    // A fifth signal and a direct start; nothing in the game calls them.
    void UserInfoDone() { TryStartGamePlay(); }
    void StartGamePlay() { StartGame(); }

    // Procedure hooks.
    void OnProcedureInitDone() override;
    void OnTableConfigPreReadFinish() override;
    void OnTableConfigDelayLoadFinish() override;
    void OnEnterProcedureAppPlay() override;
    void OnLeaveProcedureAppPlay() override;
    void OnEnterProcedureAppPlayInitOk();

    // Pools of the group "GamePlayGroup".
    void InitGameplayPoolGroup();
    void InitBlockPool(Action f);
    void CreatePool(const std::string& assetsName, const std::string& assetsAddress,
                    PoolReady poolOK);
    bool CheckHasPool(const std::string& poolName) const;
    Engine::Transform* SpawnAssets(const std::string& assetsName);
    Engine::Transform* SpawnAssets(const std::string& assetsName, Engine::Vector3 pos);
    Engine::Transform* SpawnAssets(const std::string& assetsName, Engine::Transform* parent);
    void DespawnAssets(Engine::Transform* instance);
    void DespawnPrefabPool(const std::string& poolName);
    void ReleaseGameplayPoolGroup();
    Gorsewick::SpawnPool* GameplayPoolGroup() const;

    // Tap effect on every finger tap.
    void StartShowTapDownEff();
    void EndShowTapDownEff();
    void HandleFingerTapShowEff(Engine::Finger* finger);

    // Gameplay events.
    void SubscribeGameplayEvents();
    void UnsubscribeGameplayEvents();
    void OnClickUi(const std::any& sender, Args* e);
    void OnLevelStart(const std::any& sender, Args* e);
    void OnLevelFinish(const std::any& sender, Args* e);
    void OnDontHaveCanClearBlock(const std::any& sender, Args* e);
    void OnStartClearBlockGruop(const std::any& sender, Args* e);
    void OnFinishClearBlockGruop(const std::any& sender, Args* e);
    void OnFinishMoveBlock(const std::any& sender, Args* e);
    void OnClickBlock(const std::any& sender, Args* e);
    void OnClickGetProp(const std::any& sender, Args* e);
    void OnIsOpenFullModuleEventArgs(const std::any& sender, Args* e);
    void OnRunNextLevel(const std::any& sender, Args* e);
    void OnClickContinueButton(const std::any& sender, Args* e);
    void OnClickRestartButton(const std::any& sender, Args* e);
    void EnterNextLevel();
    // Builds a new board and arms the level-end watch.
    void StartCreateBlock();

    // Services for windows.
    // Makes the button non-interactable for the given seconds of scaled time.
    void BtnClickDelay(Engine::Button* button, float seconds);
    const std::string& TempUserAvatarAdress() const { return m_tempUserAvatarAdress; }
    // Resets the decorative daily money pool ("MoneyTimer", "MoneyPool").
    void FreshMoneyPool() override;
    // The anti-addiction gate's calls: the level controller's second input gate and count-down
    // around the in-game real-name window, and a bound real name.
    void SetCanClickExtra(bool value) override;
    void TryOpenNormalCountDown() override;
    void OnRealNameBound() override;

    // How often play was started in this run (once at most).
    int32_t GameStarts() const { return m_gameStarts; }
    const StartGate& Gate() const { return m_gate; }
    int32_t RandomCount() const { return _randomCount; }
    int32_t LuckPocketCount() const { return _luckPocketCount; }
    bool HasBufferedTap() const { return _clickBlock.Get() != nullptr; }

private:
    void Signal(StartGate::Signal signal);
    void OnMainWindowOpened();
    void OnBlockPoolReady(const std::string& name);
    void CloseStartTipLater();

    bool _adsDone = false;
    Engine::Ref<::Block> _clickBlock;
    int32_t _luckPocketCount = 0;
    int32_t _randomCount = 0;
    PropType _propType = PropType::RefreshProp;
    int32_t _tryStartGamePlayTime = 0;
    int32_t _tryStartGuideTime = 0;
    Engine::Ref<Gorsewick::SpawnPool> m_appPlayPoolGroup;
    int32_t _blockPoolCount = 0;
    int32_t _blockPoolCountTimer = 0;
    Action OnBlockPoolLoadFinish;
    int32_t m_mainBgmId = 0;
    std::string m_tempUserAvatarAdress;
    double _moneyMaxPool = 20000;
    Engine::Vector3 _cachedVector3ForTouchEff;

    StartGate m_gate;
    // Counts the runs of the start-up (a restart begins a new one).
    int32_t m_run = 0;
    int32_t m_gameStarts = 0;
    bool m_subscribed = false;
    // Pool loads still running hold this; the group's release drops them.
    std::shared_ptr<int32_t> m_poolGeneration = std::make_shared<int32_t>(0);
};

}  // namespace Pellimorne::App
