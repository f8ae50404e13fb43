// The reward flows: game-start requests, the level red packet, the luck pocket, watch-ad cash
// with its countdown, the savings box, the daily pick and the lucky crit.
#include <string>

#include "app/cash/CashMgr.h"
#include "app/net/HTTPNetMgr.h"
#include "app/net/NetData.h"
#include "app/shell/AppHooks.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/UtilityText.h"

namespace Pellimorne::AppComponent {

namespace {

// Toasted when a request fails or a claim's answer pays nothing. The unpaid-video paths pass no
// text of their own instead.
constexpr const char* kRetry = "数据请求失败，请重试";

HTTPNetMgr* Net() {
    return HTTPNetMgr::Instance();
}
NetData* Store() {
    return NetData::Instance();
}
// Just the value 1 switches the module on. Any other value stops both the level packet and the
// luck pocket from opening.
bool FullModule() {
    return NetData::IsOpenFullModule == 1;
}

}  // namespace

// Game start and level won ------------------------------------------------------------------------

void CashMgr::GameStartRequest() {
    ++m_gameStartRequests;
    // A failed product request has no handler and does not hold up the level start, which hangs on
    // its own 0.2 s timer below. The luck start is sent from the level start's success callback,
    // so a refused level start sends no luck start.
    SendProducts([this] { GetProductList(); }, nullptr);
    After(0.2f, [] {
        Net()->SendGameStartLevelFourInOneRequest(
            [] { Net()->SendGameStartLuckPacketRequest(nullptr, nullptr); }, nullptr);
    });
}

// Each way out must lead to nextAction, or the player stays on the won level. Without the module
// it runs at once, with no packet left it runs at the next relay update after the toast, and
// otherwise it travels with the pocket window and runs when that closes.
void CashMgr::OnLevelSuccess(Action nextAction) {
    ++m_levelSuccesses;
    if (!FullModule()) {
        if (nextAction) nextAction();
        return;
    }
    if (!Store()->HasNextPocket()) {
        Toast("今日红包已达上限，请明日再来");
        OnNextRelay(std::move(nextAction));
        return;
    }
    OpenTakeIt(
        {Store()->GetLevelRewardGold(), true, std::move(nextAction), PocketMoneyType::LevelPass});
}

// Level red packet
// ---------------------------------------------------------------------------------

void CashMgr::OnClickWatchTv_TakeIt(Action adSuccess) {
    // Each claim holds its key while its request is on its way: a second tap meanwhile sends
    // nothing. The key is free while the video plays (the bridge keeps one request anyway).
    if (!BeginClaim("level pocket")) return;
    // Stored in a member because OnCloseTakeIt runs after the video and takes no argument. It is
    // set after BeginClaim, so a refused second tap cannot replace the callback of the claim under
    // way.
    OnLevelPocketSuccess = std::move(adSuccess);
    // Cleared before the video, or the true left by an earlier paid video would let OnCloseTakeIt
    // verify an unpaid one.
    _takeItAdsDone = false;
    // Remembers which opening of the pocket window this claim belongs to, with 0 for no window.
    // The callbacks capture the local copy below, since a later claim overwrites the member.
    m_levelPocketWindow = IsOpen(CashWindows::kTakeIt) ? m_takeItSerial : 0;
    const uint64_t window = m_levelPocketWindow;
    if (Store()->TotalLevelNum() >= 1) {
        // The level's end is reported first and the video starts from its success callback. Ended
        // with the same key on both outcomes frees the claim, which OnCloseTakeIt needs because it
        // takes that key again.
        Net()->SendGameEndLevelFourInOneRequest(
            Ended("level pocket",
                  [this, window] {
                      ShowRewardAd(
                          &_takeItAdsDone, [this] { OnCloseTakeIt(); },
                          [this, window] { FlowError(window, {}); });
                  }),
            Ended("level pocket"));
        return;
    }
    // The first packet needs no ad; it is shown as paid only once the server has taken the
    // level's end (a failure closes the window, which goes on to the next level).
    Net()->SendGameEndLevelPassPacketRequest(
        Ended("level pocket",
              [this, window] {
                  if (TakeItStillOpen(window)) OnNextRelay(OnLevelPocketSuccess);
              }),
        Ended("level pocket", [this, window] { FlowError(window, kRetry); }));
    // Runs on a timer from the send, so the balance is also fetched when the packet is refused.
    After(0.2f, [] { Net()->SendUserInfoRequest([] {}, nullptr); });
}

// Runs after the video whether it was paid or not; the flag tells which. An unpaid video ends in
// FlowError before any verification is sent.
void CashMgr::OnCloseTakeIt() {
    const uint64_t window = m_levelPocketWindow;
    if (!_takeItAdsDone) {
        FlowError(window, {});
        return;
    }
    if (!BeginClaim("level pocket")) return;
    Net()->SendTaskLevel4in1AdRewardRequest(
        Ended("level pocket",
              [this, window] {
                  // A successful answer can still carry no reward. With 0 coupons the flow ends
                  // like a failed request, so no empty reward is shown as paid.
                  if (Store()->GetLevelPocketReward() <= 0) {
                      FlowError(window, kRetry);
                      return;
                  }
                  // A window closed meanwhile is not
                  // touched: the refresh shows the balance.
                  if (TakeItStillOpen(window)) OnNextRelay(OnLevelPocketSuccess);
              }),
        Ended("level pocket", [this, window] { FlowError(window, kRetry); }));
    // Both delays count from the send and not from the answer: the user info goes out after 0.2 s
    // and the savings box after 1.0 s, even if the verification fails.
    RefreshPlayer(0.2f, 1.0f);
}

// Luck pocket -------------------------------------------------------------------------------------

void CashMgr::OnTirggerLuckPocket() {
    ++m_luckPockets;
    // The trigger has been counted by now, so the counter also grows while the module is off.
    if (!FullModule()) return;
    // The null next step means that closing a luck pocket starts no level, unlike the level
    // packet.
    OpenTakeIt({Store()->LuckTaskReward(), true, nullptr, PocketMoneyType::LuckPocket});
}

// Same two steps as the level packet, but with its own claim key, flag, callback and window
// serial, so the two flows can overlap without reading each other's state. There is no ad-free
// first packet here.
void CashMgr::OnClickWatchTv_LuckPocket(Action adSuccess) {
    if (!BeginClaim("luck pocket")) return;
    _luckPockeyAdSucess = std::move(adSuccess);
    _luckPocketAdsDone = false;
    m_luckPocketWindow = IsOpen(CashWindows::kTakeIt) ? m_takeItSerial : 0;
    const uint64_t window = m_luckPocketWindow;
    Net()->SendGameEndLuckPacketRequest(Ended("luck pocket",
                                              [this, window] {
                                                  ShowRewardAd(
                                                      &_luckPocketAdsDone,
                                                      [this] { OnCloseLuckPocket(); },
                                                      [this, window] { FlowError(window, {}); });
                                              }),
                                        Ended("luck pocket"));
}

void CashMgr::OnCloseLuckPocket() {
    const uint64_t window = m_luckPocketWindow;
    if (!_luckPocketAdsDone) {
        FlowError(window, {});
        return;
    }
    if (!BeginClaim("luck pocket")) return;
    Net()->SendTaskLuckAdRewardRequest(
        Ended("luck pocket",
              [this, window] {
                  // Zero or less counts as a failure even though the request succeeded, as in
                  // OnCloseTakeIt.
                  if (Store()->GetLuckPocketReward() <= 0) {
                      FlowError(window, kRetry);
                      return;
                  }
                  if (TakeItStillOpen(window)) OnNextRelay(_luckPockeyAdSucess);
              }),
        Ended("luck pocket", [this, window] { FlowError(window, kRetry); }));
    RefreshPlayer(0.2f, 1.0f);
}

// Watch-ad cash
// ------------------------------------------------------------------------------------

void CashMgr::OnClickWatchAdsGetMoney(Action otherFunciton) {
    // otherFunciton is carried by value through the request and the video to
    // OnClickClose_WatchAds. It does not run if the claim is refused, the request fails or the
    // video is unpaid.
    if (!BeginClaim("watch-ad cash")) return;
    _GetMoneyAdsDone = false;
    Net()->SendTask_WithDrawADRequest(
        Ended("watch-ad cash",
              [this, otherFunciton] {
                  ShowRewardAd(
                      &_GetMoneyAdsDone,
                      [this, otherFunciton] { OnClickClose_WatchAds(otherFunciton); },
                      [this] { AdsError(); }, App::AdRewardRealSlotEnum::ad_tixian,
                      [] { App::AppHooks::Play()->SetCanClickExtra(false); },
                      [this] { AdsError(); });
              }),
        Ended("watch-ad cash", [this] { AdsError(); }));
}

void CashMgr::OnClickClose_WatchAds(Action otherFunciton) {
    if (!_GetMoneyAdsDone) {
        AdsError();
        return;
    }
    if (!BeginClaim("watch-ad cash")) return;
    // Shared by a failed verification and by an answer that pays nothing. The click gate and the
    // normal countdown are restored just for callers that passed otherFunciton.
    auto failed = [this, otherFunciton] {
        AdsError(kRetry);
        if (otherFunciton) {
            App::AppHooks::Play()->SetCanClickExtra(true);
            App::AppHooks::Play()->TryOpenNormalCountDown();
        }
    };
    Net()->SendTask_WithDrawAD_AdRewardRequest(Ended("watch-ad cash",
                                                     [this, failed] {
                                                         if (Store()->GetWithDrawAdReward() > 0)
                                                             OnSuccessAdReward();
                                                         else
                                                             failed();
                                                     }),
                                               Ended("watch-ad cash", failed));
    // Runs as soon as the verification is sent, without waiting for its answer. For the pending
    // cash this restarts the countdown even if the server then refuses.
    if (otherFunciton) otherFunciton();
}

void CashMgr::OnSuccessAdReward() {
    OpenTakeIt({Store()->GetWithDrawAdReward(), false, nullptr, PocketMoneyType::WatchTv});
    // Called from the paid answer, so here the 0.2 s and 0.4 s count from the answer and not from
    // the send.
    RefreshPlayer(0.2f, 0.4f);
}

// Pending-cash countdown
// ---------------------------------------------------------------------------

void CashMgr::CheckCanClickDaiLingqu(Engine::Text* txt, Engine::Image* img) {
    if (img != nullptr) img->SetEnabled(false);
    _dailingIsCounting = true;
    // Ten with eleven ticks: the first tick lowers it to 9 and shows 00:09, the tenth shows 00:00,
    // and the eleventh reaches -1, which ends the countdown. Change both numbers together.
    _dailingqudelta = 10;
    Framework::Timer::ITimerManager* timers = Timers();
    if (timers == nullptr) return;
    // A countdown still running is replaced, not doubled (two would count twice as fast).
    if (_dailingquCount > 0) timers->Cancel(_dailingquCount);
    // The ticks go on for 11 seconds, so they hold engine references instead of the raw pointers.
    // DisplayDaiLingQu accepts null for either one.
    Engine::Ref<Engine::Text> text(txt);
    Engine::Ref<Engine::Image> dot(img);
    _dailingquCount =
        timers->Post2Scale(Framework::Timer::TimerCallback([this, text, dot](int32_t) {
                               DisplayDaiLingQu(text.Get(), dot.Get());
                           }),
                           1.0f, 11);
}

void CashMgr::DisplayDaiLingQu(Engine::Text* txt, Engine::Image* img) {
    --_dailingqudelta;
    if (_dailingqudelta >= 0) {
        if (txt != nullptr)
            txt->SetText(Framework::Utility::Text::Format("00:{0:d2}", _dailingqudelta));
        return;
    }
    // Clearing the id as well as cancelling keeps a later restart from cancelling a timer that has
    // already ended.
    if (_dailingquCount > 0) {
        if (Framework::Timer::ITimerManager* timers = Timers()) timers->Cancel(_dailingquCount);
        _dailingquCount = 0;
    }
    _dailingIsCounting = false;
    if (img != nullptr) img->SetEnabled(true);
    if (txt != nullptr) txt->SetText({});
}

void CashMgr::OnClickDaiLingQu(Engine::Text* txt, Engine::Image* img) {
    if (_dailingIsCounting) return;
    // Reading the freshness counts as a use and enough reads make the products stale, so it is
    // read once per tap and kept in a local.
    const bool fresh = Store()->IsLatest_WithdrawProducts();
    const auto* list = Store()->ProductListWX();
    if (!fresh || list == nullptr || list->empty()) {
        Toast(kRetry);
        return;
    }
    if (!BeginClaim("pending cash")) return;
    Engine::Ref<Engine::Text> text(txt);
    Engine::Ref<Engine::Image> dot(img);
    SendProducts(Ended("pending cash",
                       [this, text, dot] {
                           GetProductList();
                           // The countdown is handed over as otherFunciton, so it restarts only
                           // after a paid video. The "pending cash" claim is over by then and the
                           // watch-ad flow takes its own key.
                           OnClickWatchAdsGetMoney([this, text, dot] {
                               CheckCanClickDaiLingqu(text.Get(), dot.Get());
                           });
                       }),
                 Ended("pending cash", [] { Toast(kRetry); }));
}

// Savings box -------------------------------------------------------------------------------------

void CashMgr::OnClickStorage() {
    if (Store()->IsLatest_SavingBox()) {
        Open(CashWindows::kStorage);
        return;
    }
    Net()->SendSavingBoxRequest([this] { Open(CashWindows::kStorage); }, [] { Toast(kRetry); });
}

// No claim is taken here because nothing is asked of the server until the video has been paid;
// OnCloseStorage takes it.
void CashMgr::OnClickGetStorageGold(int32_t num) {
    Analytics("get_pocketStorage");
    _storageAdsDone = false;
    ShowRewardAd(
        &_storageAdsDone, [this, num] { OnCloseStorage(num); }, [this] { AdsError(); });
}

void CashMgr::OnCloseStorage(int32_t num) {
    if (!_storageAdsDone) {
        AdsError();
        return;
    }
    if (!BeginClaim("savings box")) return;
    // The pocket shows the coupons once the server has paid them, not before: a refused receive
    // must not look like a paid one.
    Net()->SendSavingBoxReceiveRequest(
        Ended("savings box",
              [this, num] {
                  Analytics("player_storagePocket_get_success");
                  Toast("获取储蓄罐红包券");
                  // The amount is the num given at the tap, not one read from the answer. At 0 or
                  // below the toast still appears but no pocket opens.
                  if (num > 0) OpenTakeIt({num, false, nullptr, PocketMoneyType::LuckyCrit});
              }),
        Ended("savings box", [] {
            Analytics("player_storagePocket_get_fail");
            Toast(kRetry);
        }));
}

int32_t CashMgr::GetStorageCanGetGold() const {
    return Store()->TodayCanReceiveCoin();
}

int32_t CashMgr::GetStorageHasGold() const {
    return Store()->TodayHasgCoin();
}

void CashMgr::SetMainWindowStorageGold(Engine::Text* txt) {
    if (txt == nullptr) return;
    const int32_t canGet = GetStorageCanGetGold();
    // What can be received today comes first, and the saved amount stands in when that is 0. With
    // 120 receivable the label is 120; with 0 receivable and 45 saved it is 45.
    txt->SetText(std::to_string(canGet > 0 ? canGet : GetStorageHasGold()));
}

// Daily pick --------------------------------------------------------------------------------------

void CashMgr::OnClick_OpenGetMoneyEveryDayWindow() {
    // A fresh flag is not enough: without an item list the window would have no rows, so the
    // request is sent in that case too.
    if (Store()->IsLatest_DailyPick() && Store()->GetDailyPickItemList() != nullptr) {
        Open(CashWindows::kEveryDay);
        return;
    }
    Net()->SendTask_DailyPickRequest([this] { Open(CashWindows::kEveryDay); },
                                     [] { Toast(kRetry); });
}

// Returns copies of the store's entries in their order, and an empty vector when there is no list
// yet.
std::vector<GetMoneyEveryDay_ItemData> CashMgr::GetDailyPickProductList() const {
    std::vector<GetMoneyEveryDay_ItemData> rows;
    if (const auto* list = Store()->GetDailyPickItemList()) {
        rows.reserve(list->size());
        for (const auto& entry : *list) {
            GetMoneyEveryDay_ItemData row;
            row.Data = entry;
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

std::string CashMgr::GetExtraCash() const {
    return Store()->GetExtraCash();
}

// Updates the label and answers the question in one call: 3 left gives 今日剩余3次 and true, 0 left
// gives false. A null txt skips the label but not the answer.
bool CashMgr::CheckCanWatchDailyPickAds(Engine::Text* txt) {
    const int32_t left = Store()->DailyPick_HaveAdTime();
    if (txt != nullptr) txt->SetText(Framework::Utility::Text::Format("今日剩余{0}次", left));
    return left > 0;
}

void CashMgr::OnClickWatchAds_DailyPick() {
    _dailyPickAdsDone = false;
    ShowRewardAd(
        &_dailyPickAdsDone, [this] { OnClickDailyPickClose(); }, [this] { AdsError(); });
}

void CashMgr::OnClickDailyPickClose() {
    if (!_dailyPickAdsDone) {
        AdsError();
        return;
    }
    if (!BeginClaim("daily pick video")) return;
    Net()->SendTask_DailyPick_AdRewardRequest(
        Ended("daily pick video",
              [] {
                  // A paid video changes the picks, so they are fetched again, and the savings box
                  // is asked for only once that has succeeded.
                  Net()->SendTask_DailyPickRequest(
                      [] { Net()->SendSavingBoxRequest(nullptr, nullptr); }, nullptr);
              }),
        Ended("daily pick video"));
}

void CashMgr::OnClickGetMoney_Everyday(const std::string& key, const std::string& cash) {
    if (!BeginClaim("daily pick cash")) return;
    // One claim spans two requests. The success callback here is deliberately not wrapped in
    // Ended, so the key stays held until the submit answers; a failure at this first step frees
    // it.
    Net()->SendTask_GetDailyPickKeyAndIDRequest(
        [this, cash] {
            Net()->SendTask_Submit_DailyPickRequest(
                Ended("daily pick cash",
                      [this, cash] {
                          Net()->SendTask_DailyPickRequest(nullptr, nullptr);
                          Open(CashWindows::kSuccess, {std::any(cash)});
                      }),
                Ended("daily pick cash"));
        },
        Ended("daily pick cash"), key);
}

// Lucky crit --------------------------------------------------------------------------------------

void CashMgr::OnClickLuckyCrit() {
    if (Store()->IsLatest_TaskLucky_Crit()) {
        Open(CashWindows::kLuckyCrit);
    } else {
        Net()->SendTaskLucky_critRequest([this] { Open(CashWindows::kLuckyCrit); },
                                         [] { Toast(kRetry); });
    }
    // Sent whether the window opened at once or is still waiting for its request.
    SendProducts([this] { GetProductList(); }, nullptr);
}

void CashMgr::OnClickGetMoney_LuckyCrit(int32_t index, int32_t money, Action onSuccess) {
    const auto* pockets = Store()->LuckyCritPocket();
    // Without a lucky-crit answer, or with no pocket at index, nothing is sent.
    if (pockets == nullptr || index < 0 || static_cast<size_t>(index) >= pockets->size()) return;
    const auto& pocket = (*pockets)[static_cast<size_t>(index)];
    if (!BeginClaim("lucky crit")) return;
    // The store keeps the key and id of the pocket being claimed. They are set after BeginClaim,
    // so a second tap on another pocket cannot change them while the first is on its way.
    Store()->GetMoneyLuckyCritKey = pocket.key;
    Store()->GetMoneyLuckyCritID = pocket.task_id;
    Net()->SendWithdrawLuckyCritTaskSubmitRequest(
        Ended("lucky crit",
              [this, money, onSuccess] {
                  // Paid after its window closed: the refresh shows the balance; nothing of the
                  // closed window runs and no pocket opens over whatever is on screen now.
                  if (!IsOpen(CashWindows::kLuckyCrit)) return;
                  // onSuccess is used twice: the pocket carries it as its next step for when it
                  // closes, and the line below runs it right away. It must tolerate both runs.
                  OpenTakeIt({money, false, onSuccess, PocketMoneyType::LuckyCrit});
                  if (onSuccess) onSuccess();
              }),
        Ended("lucky crit"), pocket.key, pocket.task_id);
    RefreshPlayer(0.3f, 0.5f);
}

}  // namespace Pellimorne::AppComponent
