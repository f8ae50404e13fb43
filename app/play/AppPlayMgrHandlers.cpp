// The play manager's handlers of a level's gameplay events.
#include <string>

#include "app/cash/AdMgr.h"
#include "app/cash/CashMgr.h"
#include "app/net/HTTPNetMgr.h"
#include "app/net/NetData.h"
#include "app/play/AppPlayMgr.h"
#include "app/play/Block.h"
#include "app/play/BlockMgr.h"
#include "app/play/ClearBlockFeedbackWindow.h"
#include "app/play/EffectUtility.h"
#include "app/play/GameMgr.h"
#include "app/play/GameplayEventArgs.h"
#include "app/play/GuideSystem.h"
#include "app/play/MainWindow.h"
#include "app/play/PlayMgrStandIns.h"
#include "app/play/RefreshPropaEventArgsEventArgs.h"
#include "app/shell/AppBoot.h"
#include "app/shell/DataAnalyzeComponent.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/EventComponent.h"
#include "app/shell/NotifyMgr.h"
#include "app/shell/TimeComponent.h"
#include "app/shell/TimerComponent.h"
#include "engine/Debug.h"
#include "engine/tween/Tweens.h"
#include "framework/core/RandomService.h"
#include "framework/core/UtilityText.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

namespace {

using AppComponent::AppBoot;
using Framework::UI::UIManager;
using Text = Framework::Utility::Text;

// A null result covers both a null event and an event of another type, so a handler that needs
// arguments returns on it instead of reading the wrong ones.
template <class T>
T* As(Framework::Event::AppEventArgs* e) {
    return dynamic_cast<T*>(e);
}

MainWindow* Main() {
    return UIManager::GetUI<MainWindow>();
}

// The callback moves f into the timer and ignores the int it is called with. Without a timer
// service f is dropped and does not run.
void PostScale(std::function<void()> f, float delay) {
    if (AppBoot::Timer() == nullptr) return;
    AppBoot::Timer()->Post2Scale(
        Framework::Timer::TimerCallback([f = std::move(f)](int32_t) { f(); }), delay);
}

// Without an event service nothing is sent. The id travels as std::any, the form in which the
// handlers below take their first argument.
void Fire(Framework::Event::AppEventArgs* e) {
    if (AppBoot::Event() == nullptr) return;
    AppBoot::Event()->Fire(std::any(e->Id()), e);
}

AppComponent::DataAnalyzeComponent* Analytics() {
    return AppBoot::DataAnalyze();
}

}  // namespace

// Puts back what the end of the last level can leave behind: input switched off by OnLevelFinish()
// and OnDontHaveCanClearBlock(), a buffered tap and the tween speed.
void AppPlayMgr::OnLevelStart(const std::any&, Args* e) {
    auto* args = As<LevelStartEventArgs>(e);
    if (args == nullptr) return;
    // The roll picks which counted clear of this level may trigger the luck pocket.
    // OnFinishClearBlockGruop() compares the two numbers, so they are set anew together.
    _randomCount = Framework::RandomService::GetRand(2, 5);
    _luckPocketCount = 0;
    // A tap buffered under the last board belongs to no tile of this one.
    _clickBlock = nullptr;
    // A tap buffered by OnClickBlock() doubles the tween speed. If the level ended before
    // OnFinishMoveBlock() ran, the speed would still be 2 here.
    Engine::Tweens::SetTimeScale(1);
    auto* record = AppBoot::DataRecord();
    if (record->GetInt("PlayerLevelCount") == 1)
        GuideSystem::Instance()->Start(0);
    else
        record->SetBool("IsNewplayer", false);
    Engine::Debug::Log(Text::Format("开始第{0}关", args->Level));
    if (MainWindow* main = Main()) main->ButtonsCanClick(true);
    NetData::Instance()->SetLevelStartTimeStamp(
        AppBoot::Time()->GetLocalTimeStampMillisecondsString());
    AppComponent::CashMgr::Instance()->GameStartRequest();
    if (NetData::IsOpenFullModule == 1) CheckHasMainBottomBanner();
    StartRecordNext10Click();
    if (GameMgr* level = GameMgr::Instance()) level->SetCanClick(true);
    RescheduleLevelReminder();
}

void AppPlayMgr::RescheduleLevelReminder() {
    static constexpr const char* kTitle = "动动手指，轻松赚钱！";
    static constexpr const char* kText = "累了就来玩《Blokora》放松一下，还能赚点零花钱哦";
    NotifyMgr* notify = NotifyMgr::Instance();
    if (notify == nullptr) return;
    // The update moves a scheduled reminder and removes a shown one. Nothing else ever sends the
    // reminder, so a level start that finds none scheduled sends it: one hour after the last level
    // start the player is reminded once.
    notify->UpdateNotify(NotifyMgr::kLevelReminderId, kTitle, kText, 3600);
    if (!notify->IsScheduled(NotifyMgr::kLevelReminderId))
        notify->SendNotify(NotifyMgr::kLevelReminderId, kTitle, kText, 3600);
}

// Locks the level, then splits on the outcome. A win reaches EnterNextLevel() through the callback
// given to CashMgr, while a loss counts the failure and hands over to RunFaildLevel(). The rank
// upload at the end runs for both.
void AppPlayMgr::OnLevelFinish(const std::any&, Args* e) {
    auto* args = As<LevelFinishEventArgs>(e);
    if (args == nullptr) return;
    const std::string level = std::to_string(args->Level);
    if (Analytics() != nullptr) Analytics()->FinishLevel(level);
    if (GameMgr* controller = GameMgr::Instance()) controller->SetCanClick(false);
    if (args->IsComplete) {
        if (Analytics() != nullptr) Analytics()->CustomEventCount("level_success", level);
        if (MainWindow* main = Main()) main->DisplayLevelComplete();
        AppComponent::CashMgr::Instance()->OnLevelSuccess([this] { EnterNextLevel(); });
        AdMgr::Instance()->ShowReward(AdRewardRealSlotEnum::ad_nothing, AdSlotEnum::OneReward);
    } else {
        auto* record = AppBoot::DataRecord();
        // FailedCount lives in the data record and nothing in this method resets it, so it adds up
        // over levels. Reaching 5 sends failed_count_5, while reaching 6 sends no milestone event.
        if (!record->HasKey("FailedCount")) record->SetInt("FailedCount", 0);
        const int32_t failed = record->GetInt("FailedCount") + 1;
        record->SetInt("FailedCount", failed);
        if (failed == 5 || failed == 10 || failed == 15 || failed == 20) {
            if (Analytics() != nullptr)
                Analytics()->CustomEventCount("failed_count_" + std::to_string(failed));
        }
        if (Analytics() != nullptr) {
            Analytics()->FailLevel(level);
            Analytics()->CustomEventCount("level_failed", level);
        }
        PlayAudio::PlaySound("s_levelFailed");
        AdMgr::Instance()->ShowReward(AdRewardRealSlotEnum::ad_nothing, AdSlotEnum::OneReward);
        if (GameMgr* controller = GameMgr::Instance()) controller->RunFaildLevel();
    }
    AppComponent::HTTPNetMgr::Instance()->GameRankUploadGrandLevel(1);
}

// Handles a board with no group left to clear, whether or not tiles remain on it. Input is locked
// at once, and remaining tiles are cleared a second later. The level itself is judged by
// BlockMgr::Update() once the board model is empty.
void AppPlayMgr::OnDontHaveCanClearBlock(const std::any&, Args* e) {
    auto* args = As<DontHaveCanClearBlockEventArgs>(e);
    if (args == nullptr) return;
    PlayAudio::PlaySound("s_levelComplete");
    EffectUtility::Play("wancheng", Engine::Vector3{0, 0, 0}, 2);
    if (GameMgr* level = GameMgr::Instance()) level->SetCanClick(false);
    if (!args->IsNoneBlocks) {
        PostScale(
            [] {
                // The level is looked up again when the timer fires, since the one found above may
                // be gone a second later.
                if (GameMgr* level = GameMgr::Instance()) level->ClearAllBlocks();
            },
            1.0f);
    }
    if (MainWindow* main = Main()) main->ButtonsCanClick(false);
}

void AppPlayMgr::OnStartClearBlockGruop(const std::any&, Args*) {
    GameMgr* level = GameMgr::Instance();
    if (level == nullptr) return;
    // OnClickBlock() reads this state: while it is Clearing, a tap with the default click type is
    // kept for later.
    level->SetGameState(::GameState::Clearing);
    level->ReadyTip();
}

void AppPlayMgr::OnFinishClearBlockGruop(const std::any&, Args* e) {
    auto* args = As<FinishClearBlockGruopEventArgs>(e);
    if (args == nullptr) return;
    const int32_t n = args->ClearNumber;
    // BlockMgr::ClearBlocks() reports 0 when it knew no such group. That finish earns no points,
    // no luck pocket count and no feedback window.
    if (n <= 0) return;
    // Without a user-info answer there is no check-in record, and nothing is counted.
    NetData* store = NetData::Instance();
    if (NetData::IsOpenFullModule == 1 && store->CheckInInfo() &&
        store->CheckInInfo()->active_degree >= 1) {
        ++_luckPocketCount;
        // Equality lets one clear per roll qualify: with _randomCount at 3, the third counted
        // clear can trigger the pocket and the fourth cannot. If another condition fails on that
        // clear, the chance is gone until the next roll.
        if (_luckPocketCount == _randomCount && store->HasLuckPacket() &&
            store->TotalLevelNum() >= 1)
            AppComponent::CashMgr::Instance()->OnTirggerLuckPocket();
    }
    UIManager::OpenUIWindow<ClearBlockFeedbackWindow>(nullptr, {std::any(n)});
    // The points are 5 * n * (n + 1) / 2, so a larger group pays more per tile: 2 tiles give 2 *
    // 15 / 2 = 15, and 5 tiles give 5 * 30 / 2 = 75. One of n and n + 1 is even, so the division
    // drops nothing.
    if (GameMgr* level = GameMgr::Instance()) level->AddZongFeng(n * (5 * n + 5) / 2);
    if (MainWindow* main = Main()) main->DisplayZongfen();
}

void AppPlayMgr::OnClickBlock(const std::any&, Args* e) {
    auto* args = As<ClickBlockEventArgs>(e);
    GameMgr* level = GameMgr::Instance();
    BlockMgr* board = BlockMgr::Instance();
    if (args == nullptr || level == nullptr || board == nullptr) return;
    ::Block* tile = args->Block.Get();
    // A tile cleared since the tap (or a replay of one) has nothing left to clear.
    if (tile == nullptr) return;
    if ((board->IsMove() || level->GetGameState() == ::GameState::Clearing) &&
        level->GetClickType() == ::ClickType::Default) {
        // The tile is kept, not its group id. Tiles are regrouped after a move, so the replay
        // clears the group the tile belongs to by then. A later tap replaces an earlier one, and
        // the doubled speed makes the running tweens end sooner.
        _clickBlock = args->Block;
        Engine::Tweens::SetTimeScale(2);
    }
    if (!level->CanClick() || !level->CanClickExtra()) return;
    // While this window is up, a tap clears no tiles.
    if (UIManager::GetUI("OpenNotifySettingWindow") != nullptr) return;
    switch (level->GetClickType()) {
        case ::ClickType::Default:
            level->ClearBlocks(tile->GroupId());
            return;
        case ::ClickType::ReplaceBlock:
        case ::ClickType::RemevoBlock:
            // The replace picker and the remove tool come with the props, whose buttons do
            // nothing yet; only their sound and hint bubbles belong here.
            break;
        default:
            return;
    }
    PlayAudio::PlaySound("s_removeprop");
    if (MainWindow* main = Main()) main->CloseLiuguagn();
}

// The board must accept clicks before the kept tap is fired again, because BlockMgr::ClearBlocks()
// refuses a plain clear while its click flag is off. During a combo the flag is left as it is.
void AppPlayMgr::OnFinishMoveBlock(const std::any&, Args*) {
    GameMgr* level = GameMgr::Instance();
    BlockMgr* board = BlockMgr::Instance();
    if (level != nullptr && board != nullptr && !level->Combo()) board->SetCanClick(true);
    Engine::Tweens::SetTimeScale(1);
    // A tile destroyed since the tap gives null here, and the tap is forgotten.
    if (_clickBlock.Get() != nullptr) {
        Fire(ClickBlockEventArgs::Create(_clickBlock));
        _clickBlock = nullptr;
    } else {
        _clickBlock = nullptr;
    }
}

// The win callback only fires the event. The sound, the unlocking of the board and the change of
// level happen in OnRunNextLevel().
void AppPlayMgr::EnterNextLevel() {
    Fire(RunNextLevelEventArgs::Create());
}

void AppPlayMgr::OnRunNextLevel(const std::any&, Args*) {
    PlayAudio::PlaySound("s_nextLevel");
    // ClearBlocks() switched board clicks off, and a clear that empties the board ends without a
    // finish-move event, so OnFinishMoveBlock() has not switched them on again.
    if (BlockMgr* board = BlockMgr::Instance()) board->SetCanClick(true);
    if (GameMgr* level = GameMgr::Instance()) {
        level->RunNextLevel();
        level->CloseTip();
    }
}

void AppPlayMgr::CloseStartTipLater() {
    if (!UIManager::GetUiIsOrTryOpen("StartTipWindow")) return;
    // Only the name is carried over the wait, so the window is looked up when the timer fires.
    PostScale([] { UIManager::CloseUIWindow("StartTipWindow"); }, 0.25f);
}

void AppPlayMgr::OnClickContinueButton(const std::any&, Args*) {
    CloseStartTipLater();
}

void AppPlayMgr::OnClickRestartButton(const std::any&, Args*) {
    CloseStartTipLater();
}

void AppPlayMgr::OnIsOpenFullModuleEventArgs(const std::any&, Args*) {
    Engine::Debug::Log("触发是否隐藏开关事件");
    // GameMgr gets the flag before the event goes out, so a listener that asks it finds the new
    // state.
    if (GameMgr* level = GameMgr::Instance())
        level->IsOpenFullModule(NetData::IsOpenFullModule == 1);
    Fire(RefreshPropaEventArgsEventArgs::Create());
}

void AppPlayMgr::StartCreateBlock() {
    GameMgr* level = GameMgr::Instance();
    BlockMgr* board = BlockMgr::Instance();
    if (level == nullptr || board == nullptr) {
        Framework::Log::Error("no board in the scene");
        return;
    }
    level->StartCreateBlock();
    // Arms BlockMgr::Update(), which judges a level only while this flag is set and a board has
    // been built.
    board->SetIsStart(true);
}

// Notes which prop was asked for, shows a reward ad and adds one prop in the last callback. The
// click and the success are counted as separate events.
void AppPlayMgr::OnClickGetProp(const std::any&, Args* e) {
    auto* args = As<ClickGetPropEventArgs>(e);
    if (args == nullptr) return;
    std::string success;
    switch (args->ClickType) {
        case ::ClickType::RefreshBlock:
            _propType = PropType::RefreshProp;
            if (Analytics() != nullptr) Analytics()->CustomEventCount("player_click_refresh_ads");
            success = "player_refresh_ads_success";
            break;
        case ::ClickType::RemevoBlock:
            _propType = PropType::RemoveProp;
            if (Analytics() != nullptr) Analytics()->CustomEventCount("player_click_remove_ads");
            success = "player_remove_ads_success";
            break;
        case ::ClickType::ReplaceBlock:
            _propType = PropType::ReplaceProp;
            if (Analytics() != nullptr) Analytics()->CustomEventCount("player_click_replace_ads");
            success = "player_replace_ads_success";
            break;
        // Another click type counts no ad click and leaves success empty, so the last callback
        // reports no success event for it.
        default:
            break;
    }
    AdMgr::Instance()->ShowReward(
        AdRewardRealSlotEnum::ad_nothing, AdSlotEnum::OneReward, nullptr, nullptr, nullptr, nullptr,
        [] { Framework::UI::FloatMessage::Show("未成功领取，请检查网络后重试"); },
        [] {
            if (MainWindow* main = Main()) main->DisplayPropCount();
        },
        nullptr,
        [this, success] {
            // The event name was captured by value, because this handler may have returned long
            // before the ad ends.
            if (GameMgr* level = GameMgr::Instance()) level->AddProp(1, _propType, false);
            if (Analytics() != nullptr && !success.empty()) Analytics()->CustomEventCount(success);
        });
}

}  // namespace Pellimorne::App
