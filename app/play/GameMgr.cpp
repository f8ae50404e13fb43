/*
 * Drives a level from its target to the next board. The level number, the running score and the
 * score saved as the base for the target live in the data record; the target itself is a member
 * derived from them. Next level, retry and restart rewrite those values first and then ask for a
 * board, since the board's start and the main window work from them. Update runs the pointer side:
 * a handled press restarts a timer that leads through CheckIdleAd and the count-down window to
 * ShowRewardWithNoneClick. Timer and ad callbacks hold a Ref and test it, because the controller
 * may be gone when they run.
 */
#include "app/play/GameMgr.h"

#include <any>
#include <functional>
#include <string>

#include "app/cash/AdMgr.h"
#include "app/cash/RewardCountDownWindow.h"
#include "app/net/HTTPNetMgr.h"
#include "app/net/NetData.h"
#include "app/play/BlockMgr.h"
#include "app/play/GameplayEventArgs.h"
#include "app/play/LevelTableConfigCategory.h"
#include "app/play/MainWindowView.h"
#include "app/shell/AppBoot.h"
#include "app/shell/AudioMgr.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/EventComponent.h"
#include "app/shell/ReviewComponent.h"
#include "app/shell/TimerComponent.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "framework/core/Log.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIManager.h"

using Pellimorne::App::IMainWindowView;
using Pellimorne::App::LevelTableConfigCategory;
using Pellimorne::App::NetData;
using Pellimorne::AppComponent::AppBoot;
using Pellimorne::Framework::Log;

namespace {

// Can be null, so code that uses the record directly tests it first.
Pellimorne::AppComponent::DataRecordComponent* Record() {
    return AppBoot::DataRecord();
}

// Without a record the fallback is returned, so a level number read with fallback 1 is still
// usable.
int32_t GetInt(const char* key, int32_t fallback = 0) {
    auto* r = Record();
    return r ? r->GetInt(key, fallback) : fallback;
}
// Without a record the write is dropped silently.
void SetInt(const char* key, int32_t v) {
    if (auto* r = Record()) r->SetInt(key, v);
}

}  // namespace

// The found controller is cached; the scene is searched again only while the cached Ref is empty.
GameMgr* GameMgr::Instance() {
    if (!instance) instance = Engine::FindObjectOfType<GameMgr>();
    return instance.Get();
}

// Saves the search in Instance; the controller that woke last is the one returned.
void GameMgr::Awake() {
    instance = this;
}

// Clears the cache only if it still points here, so a controller that has already taken over stays
// registered.
void GameMgr::OnDestroy() {
    if (instance.Get() == this) instance = {};
}

// The target builds on the saved base, not on the running score, so starting again in the middle
// of a level does not raise it. On a first start that is 0 plus the level 1 addition. The level is
// stored before it is read here, and the running score is set to 0 only if it was never stored.
void GameMgr::Init() {
    auto* r = Record();
    if (r && !r->HasKey("PlayerLevelCount")) r->SetInt("PlayerLevelCount", 1);
    _targetNumber = GetInt("PlayerZongFenSave") +
                    LevelTableConfigCategory::GetTargetAdd(GetInt("PlayerLevelCount", 1));
    if (r && !r->HasKey("PlayerZongFen")) r->SetInt("PlayerZongFen", 0);
    _mouseCanClick = true;
    _clickIntervalTime = 0;
    _tipTime = 5;
    _clickType = ::ClickType::Default;
    _gameState = ::GameState::WaitClick;
    _canClick = true;
    _canClickExtra = true;
}

void GameMgr::StartCreateBlock() {
    BlockMgr* board = BlockMgr::Instance();
    if (!board || !BlockMgr::IsAwaked()) {
        // The scene makes the board and the controller in its own order: build once it exists.
        m_boardWaiting = true;
        return;
    }
    // Cleared before building, so Update does not build the same board again on the next frame.
    m_boardWaiting = false;
    // Closes the tap gate before any tile exists. Nothing in this method opens it again, so taps
    // stay blocked while the tiles come down.
    SetCanClick(false);
    const auto layout = board->GenerateBlockArray(board->BlocksRow(), board->BlocksCol());
    board->CreateBlock(layout, [] {
        // Read when the callback runs, so the event carries the level stored at that moment.
        const int32_t level = GetInt("PlayerLevelCount", 1);
        if (auto* events = AppBoot::Event()) {
            auto* e = Pellimorne::App::LevelStartEventArgs::Create(level);
            events->Fire(e->Id(), e);
        }
    });
    board->GetCanClearBlocks();
}

void GameMgr::ClearBlocks(int32_t groupId) {
    if (BlockMgr* board = BlockMgr::Instance()) board->ClearBlocks(groupId, false);
}

void GameMgr::ClearAllBlocks() {
    // Set before the board is called, so code that runs during the clearing already sees this
    // state.
    _gameState = ::GameState::ClearAll;
    if (BlockMgr* board = BlockMgr::Instance()) board->ClearAllBlocks();
}

// Stores the new score first, so it counts even with no main window open. Reaching the target is
// announced once per level: with a target of 800, a score of 799 does nothing, one more point
// announces it, and a further 50 only add to the score.
void GameMgr::AddZongFeng(int32_t add) {
    const int32_t score = GetInt("PlayerZongFen") + add;
    SetInt("PlayerZongFen", score);
    if (!_hasCompleteTarget && score >= _targetNumber) {
        if (auto* view = IMainWindowView::Open()) view->DisplayComplete();
        _hasCompleteTarget = true;
        if (auto* view = IMainWindowView::Open()) view->SetIsComplete(true);
    }
    _gameState = ::GameState::WaitClick;
}

// Compares the stored score afresh instead of using _hasCompleteTarget; a score equal to the
// target is complete.
bool GameMgr::IsComplete() const {
    return GetInt("PlayerZongFen") >= _targetNumber;
}

// Has to run for each new target, otherwise AddZongFeng would never announce the next completion.
void GameMgr::CommonReset() {
    _hasCompleteTarget = false;
    _gameState = ::GameState::WaitClick;
}

// Shared by next level and retry. Both store the score and set the target beforehand, because the
// slider and score refreshes are given no values.
void GameMgr::StartBoard(int32_t level) {
    StartCreateBlock();
    if (auto* view = IMainWindowView::Open()) {
        view->SetLevelNumber(level);
        view->ReSetSliderJingDu();
        view->DisplayZongfen();
    }
    if (BlockMgr* board = BlockMgr::Instance()) board->SetIsStart(true);
    if (auto* view = IMainWindowView::Open()) view->SetIsComplete(false);
}

// The current score becomes the new base, so points above the old target do not shorten the next
// level. From level 7 with score 4200, the base becomes 4200, the level 8, and the target 4200
// plus the addition for level 8.
void GameMgr::RunNextLevel() {
    CommonReset();
    SetInt("PlayerZongFenSave", GetInt("PlayerZongFen"));
    const int32_t level = GetInt("PlayerLevelCount", 1) + 1;
    SetInt("PlayerLevelCount", level);
    _targetNumber = GetInt("PlayerZongFenSave") + LevelTableConfigCategory::GetTargetAdd(level);
    StartBoard(level);
    auto* r = Record();
    // Tests the new level number, so the prompt comes as level 5 starts. The flag is stored before
    // the request, so reaching level 5 again after a restart does not ask twice.
    if (level == 5 && r && !r->GetBool("ReviewInSelfApp_ios_appstore")) {
        Engine::Debug::Log("苹果商店评分");
        r->SetBool("ReviewInSelfApp_ios_appstore", true);
        if (auto* review = AppBoot::Review()) review->ReviewInSelfApp_ios_appstore();
    }
    Pellimorne::AppComponent::HTTPNetMgr::Instance()->GameRankStartGame();
}

// Keeps the level and the score and asks for a fixed 500 more: at 4200 the target becomes 4700,
// whatever the level table says.
void GameMgr::RunFaildLevel() {
    CommonReset();
    // This is the board's own gate, separate from _canClick, which StartCreateBlock closes.
    if (BlockMgr* board = BlockMgr::Instance()) board->SetCanClick(true);
    SetInt("PlayerZongFenSave", GetInt("PlayerZongFen"));
    _targetNumber = GetInt("PlayerZongFenSave") + 500;
    StartBoard(GetInt("PlayerLevelCount", 1));
    Pellimorne::AppComponent::HTTPNetMgr::Instance()->GameRankStartGame();
}

// With the base back at 0, the level 1 addition alone is the target.
void GameMgr::RestartLevel() {
    CommonReset();
    SetInt("PlayerLevelCount", 1);
    _targetNumber = LevelTableConfigCategory::GetTargetAdd(1);
    SetInt("PlayerZongFen", 0);
    SetInt("PlayerZongFenSave", 0);
    // The play manager's build replaces the controller's own when it is set; calling both would
    // build two boards.
    if (s_playMgrStartCreateBlock) {
        s_playMgrStartCreateBlock();
    } else {
        StartCreateBlock();
    }
    if (auto* view = IMainWindowView::Open()) {
        view->ReSetSliderJingDu();
        view->SetLevelNumber(1);
        view->DisplayZongfen();
    }
    if (BlockMgr* board = BlockMgr::Instance()) board->SetIsStart(true);
    if (auto* view = IMainWindowView::Open()) view->SetIsComplete(false);
    Pellimorne::AppComponent::HTTPNetMgr::Instance()->GameRankStartGame();
}

// Arms the idle tip again with a full wait ahead of it.
void GameMgr::ReadyTip() {
    _hasTiped = false;
    _clickIntervalTime = 0;
}

// Marks the tip as already given, which stops the counting in Update until ReadyTip.
void GameMgr::CloseTip() {
    _hasTiped = true;
    _clickIntervalTime = 0;
}

float GameMgr::BlockDownBlank() {
    BlockMgr* board = BlockMgr::Instance();
    return board ? board->BlockDownBlank() : 0;
}

// Writes the record only; CheckIdleAd reads the switch of the same name in NetData, which this
// does not change.
void GameMgr::IsOpenFullModule(bool use) {
    Engine::Debug::Log(std::string("开关未：") + (use ? "True" : "False"));
    if (auto* r = Record()) r->SetBool("IsOpenFullModule", use);
}

void GameMgr::AddSuiPian(int32_t add, bool shuaxing) {
    auto* r = Record();
    if (!r) return;
    r->SetInt("SuiPianCount", r->HasKey("SuiPianCount") ? r->GetInt("SuiPianCount") + add : add);
    if (shuaxing)
        if (auto* view = IMainWindowView::Open()) view->DisplayPropCount();
}

// A kind without a key stores nothing, yet the window is still refreshed when asked.
void GameMgr::AddProp(int32_t add, PropType propType, bool shuaxin) {
    const char* key = propType == PropType::ReplaceProp   ? "PropReplaceCount"
                      : propType == PropType::RemoveProp  ? "PropRemoveCount"
                      : propType == PropType::RefreshProp ? "PropRefreshCount"
                                                          : nullptr;
    if (key) SetInt(key, GetInt(key) + add);
    if (shuaxin)
        if (auto* view = IMainWindowView::Open()) view->DisplayPropCount();
}

// With no stored count, nothing is written and the window is not refreshed.
void GameMgr::ReduceSuiPian(int32_t reduce) {
    auto* r = Record();
    if (!r || !r->HasKey("SuiPianCount")) return;
    r->SetInt("SuiPianCount", r->GetInt("SuiPianCount") - reduce);
    if (auto* view = IMainWindowView::Open()) view->DisplayPropCount();
}

int32_t GameMgr::GetSuiPianCount() {
    return GetInt("SuiPianCount");
}

void GameMgr::Update() {
    if (m_boardWaiting && BlockMgr::IsAwaked()) StartCreateBlock();
    // The gate covers the whole handling: a second press 0.05 s after the first makes no sound and
    // does not restart the idle-ad timer either.
    if (Engine::Input::GetMouseButtonDown(0) && _mouseCanClick) {
        _mouseCanClick = false;
        if (auto* timer = AppBoot::Timer()) {
            Engine::Ref<GameMgr> self(this);
            timer->Post2Scale(
                [self](int32_t) {
                    if (GameMgr* g = self.Get()) g->_mouseCanClick = true;
                },
                0.1f);
        }
        MouseButtonDown();
    }
    // Counts frame time until it exceeds _tipTime, then shows the tip once. Presses do not reset
    // the count here; ReadyTip and CloseTip do.
    if (!_hasTiped) {
        _clickIntervalTime += Engine::Time::DeltaTime();
        if (_clickIntervalTime > _tipTime) {
            _clickIntervalTime = 0;
            _hasTiped = true;
            if (BlockMgr* board = BlockMgr::Instance()) board->ClearBlocksTip();
        }
    }
}

void GameMgr::MouseButtonDown() {
    Engine::EventSystem* es = Engine::EventSystem::Current();
    if (es && es->IsPointerOverGameObject()) {
        // The selected object is the selectable under the pointer: what the press lands on.
        std::vector<Engine::RaycastResult> hits;
        es->RaycastAll(Engine::Input::MousePosition(), hits);
        Engine::Selectable* selected = nullptr;
        for (const auto& hit : hits) {
            if (Engine::GameObject* go = hit.gameObject.Get()) {
                // Searches upward, so a press on a label or icon inside a button resolves to the
                // button. Only the first hit with a live object is considered, so whatever lies
                // beneath it is ignored.
                selected = go->GetComponentInParent<Engine::Selectable>();
                break;
            }
        }
        // Leaves before the timer code below, so a press on a plain panel neither starts nor
        // postpones the idle ad.
        if (!selected) return;
        Engine::GameObject* go = selected->GetGameObject();
        auto* uiBase = go->GetComponentInParent<Pellimorne::Framework::UI::UIBase>();
        if (auto* events = AppBoot::Event()) {
            auto* e = Pellimorne::App::ClickUIEventArgs::Create(uiBase, go->Name());
            events->Fire(e->Id(), e);
        }
    } else {
        Pellimorne::App::AudioMgr::Sound_12(false, -1);
    }
    if (auto* timer = AppBoot::Timer()) {
        // Cancelling first leaves one pending check: presses at 0 s and 3 s lead to a single check
        // at 10 s.
        timer->Cancel(_showRewardTimerId);
        Engine::Ref<GameMgr> self(this);
        _showRewardTimerId = timer->Post2Scale(
            [self](int32_t) {
                if (GameMgr* g = self.Get()) g->CheckIdleAd();
            },
            _showRewardTimer);
    }
}

bool GameMgr::GuideWindowOpen() {
    using Pellimorne::Framework::UI::UIManager;
    return UIManager::GetUiIsOrTryOpen("Guide3DMaskWindow") ||
           UIManager::GetUiIsOrTryOpen("GuideWindow");
}

// The check-in record is tested for null before its active_degree is read, so that order must
// stay. A failed check schedules nothing; the next handled press starts the wait again.
void GameMgr::CheckIdleAd() {
    NetData* store = NetData::Instance();
    if (!_canClickExtra || !_canClick || NetData::IsOpenFullModule != 1 || !store->CheckInInfo() ||
        store->CheckInInfo()->active_degree < 1 || store->TotalLevelNum() < 1 || GuideWindowOpen())
        return;
    Engine::Ref<GameMgr> self(this);
    // Spelled out as std::function because std::any keeps the exact type; a bare lambda would be
    // stored as its own closure type and could not be cast back to std::function.
    std::function<void()> whenDone = [self] {
        if (GameMgr* g = self.Get()) g->ShowRewardWithNoneClick();
    };
    Pellimorne::Framework::UI::UIManager::OpenUIWindow<Pellimorne::App::RewardCountDownWindow>(
        nullptr, {std::any(whenDone)});
}

// Checks again because things may have changed during the count-down. It uses its own NetData
// switch and, unlike CheckIdleAd, does not look at _canClickExtra.
void GameMgr::ShowRewardWithNoneClick() {
    NetData* store = NetData::Instance();
    if (!_canClick || NetData::IsShowRewardWithNoneClick != 1 || !store->CheckInInfo() ||
        store->CheckInInfo()->active_degree < 1 || store->TotalLevelNum() < 1 || GuideWindowOpen())
        return;
    _adsDone = false;
    // A press during the count-down may have started another wait, which would open a second
    // count-down over the ad.
    if (auto* timer = AppBoot::Timer()) timer->Cancel(_showRewardTimerId);
    Engine::Ref<GameMgr> self(this);
    // The ad's error and close reopen the gate only while a level is still being played: a level
    // that ended during the ad keeps its gate closed.
    auto reopen = [self] {
        GameMgr* g = self.Get();
        BlockMgr* board = BlockMgr::Instance();
        if (g && board && board->BlockCount() > 0) g->SetCanClick(true);
    };
    using Pellimorne::App::AdMgr;
    // The callbacks are told apart by position alone, so moving an argument changes which ad event
    // reopens the gate.
    AdMgr::Instance()->ShowReward(Pellimorne::App::AdRewardRealSlotEnum::ad_jinzhi10s,
                                  Pellimorne::App::AdSlotEnum::OneReward, nullptr, reopen, nullptr,
                                  nullptr, reopen, reopen, nullptr, [self] {
                                      if (GameMgr* g = self.Get()) g->_adsDone = true;
                                  });
}
