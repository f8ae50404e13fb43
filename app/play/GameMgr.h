#pragma once

#include <cstdint>
#include <functional>

#include "app/play/GameplayEnums.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"

class Block;

// The level controller: the level's target, the persisted level number and score, each board's
// build, the judgment of a finished level, the next level, the retry and the restart. It also
// watches the pointer (a debounce, taps on the UI, the idle tip and the idle ad) and holds the
// input gates that the play manager checks before a tap reaches the board.
class GameMgr : public Engine::Behaviour {
    PELLI_COMPONENT(GameMgr, "GameMgr")
public:
    // The controller of the loaded scene (found by type on first use), or null.
    static GameMgr* Instance();

    // Builds the board through the play manager (restart); set by the play manager, else the
    // controller builds it itself and arms the level-end watch.
    static inline std::function<void()> s_playMgrStartCreateBlock;

    void Init();
    void StartCreateBlock();
    void ClearBlocks(int32_t groupId);
    void ClearAllBlocks();
    void AddZongFeng(int32_t add);
    bool IsComplete() const;
    void RunNextLevel();
    void RunFaildLevel();
    void RestartLevel();
    void ReadyTip();
    void CloseTip();
    float BlockDownBlank();
    void IsOpenFullModule(bool use);
    void AddSuiPian(int32_t add, bool shuaxing);
    void AddProp(int32_t add, PropType propType, bool shuaxin);
    void ReduceSuiPian(int32_t reduce);
    int32_t GetSuiPianCount();
    bool Combo() const { return false; }
    void TrySetOnClick() {}
    void TryOpenNormalCountDown() {}
    // Runs the idle ad (the countdown window's action).
    void ShowRewardWithNoneClick();

    int32_t TargetNumber() const { return _targetNumber; }
    bool HasCompleteTarget() const { return _hasCompleteTarget; }
    bool CanClick() const { return _canClick; }
    void SetCanClick(bool v) {
        if (_canClick != v) _canClick = v;
    }
    bool CanClickExtra() const { return _canClickExtra; }
    void SetCanClickExtra(bool v) {
        if (_canClickExtra != v) _canClickExtra = v;
    }
    bool IsNewplayer() const { return _isNewplayer; }
    void SetIsNewplayer(bool v) { _isNewplayer = v; }
    ::GameState GetGameState() const { return _gameState; }
    void SetGameState(::GameState s) { _gameState = s; }
    ::ClickType GetClickType() const { return _clickType; }
    void SetClickType(::ClickType t) { _clickType = t; }
    bool HasTiped() const { return _hasTiped; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CommonReset();
    void MouseButtonDown();
    void CheckIdleAd();
    void StartBoard(int32_t level);
    static bool GuideWindowOpen();

    int32_t _targetNumber = 0;
    float _tipTime = 5;
    float _clickIntervalTime = 0;
    bool _hasTiped = false;
    bool _hasCompleteTarget = false;
    bool _mouseCanClick = true;
    bool _canClick = true;
    bool _canClickExtra = true;
    bool _isNewplayer = false;
    ::GameState _gameState = ::GameState::WaitClick;
    ::ClickType _clickType = ::ClickType::Default;
    float _showRewardTimer = 7;
    int32_t _showRewardTimerId = 0;
    bool _adsDone = false;
    // A board asked for before the board object existed, built once it does.
    bool m_boardWaiting = false;

    static inline Engine::Ref<GameMgr> instance;
};
