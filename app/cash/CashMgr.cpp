/*
 * Carries the plumbing that the cash flows share: delayed steps, window opening, claims that must
 * not overlap, rewarded videos and the queue of reward-pocket windows. Delays go through After,
 * and s_services can stand in for the timers and window calls. Open hands a failed opening to a
 * follow-up action, so a flow can continue without its window. Reward pockets wait in
 * m_pendingTakeIt and open one at a time, while m_takeItSerial lets a flow tell whether the open
 * one is still its own.
 */
#include "app/cash/CashMgr.h"

#include <algorithm>

#include "app/net/HTTPNetMgr.h"
#include "app/net/NetData.h"
#include "app/shell/AppBoot.h"
#include "app/shell/AppHooks.h"
#include "app/shell/DataAnalyzeComponent.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/views/UIView.h"
#include "framework/content/UniUpdater.h"
#include "framework/core/Log.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::AppComponent {

using Framework::UI::UIManager;

// Plumbing ---------------------------------------------------------------------------------------

Framework::Timer::ITimerManager* CashMgr::Timers() const {
    return s_services.timers != nullptr ? s_services.timers : UIManager::TimerMgr();
}

// Returns the timer's id, or 0 when there is no timer module; the action then never runs.
int32_t CashMgr::After(float seconds, Action action) {
    Framework::Timer::ITimerManager* timers = Timers();
    if (timers == nullptr) {
        Framework::Log::Error("CashMgr: no timer module; a delayed step is dropped");
        return 0;
    }
    return timers->Post2Scale(
        Framework::Timer::TimerCallback([action = std::move(action)](int32_t) {
            if (action) action();
        }),
        seconds);
}

void CashMgr::OnNextRelay(Action action) {
    if (!action) return;
    Framework::UniUpdater::Instance()->ExecuteUpdateAction(
        Framework::UniUpdater::Action([action = std::move(action)] { action(); }));
}

void CashMgr::Toast(const std::string& text) {
    Framework::UI::FloatMessage::Show(text, 2);
}

void CashMgr::Analytics(const char* eventId) {
    if (DataAnalyzeComponent* analytics = AppBoot::DataAnalyze())
        analytics->CustomEventCount(eventId);
}

// True means opened or still opening, not yet visible. On an immediate failure onFailed goes
// through the updater rather than being called from inside Open.
bool CashMgr::Open(const char* name, std::vector<std::any> params, Action onFailed) {
    if (s_services.open) {
        if (s_services.open(name, std::move(params))) return true;
        OnNextRelay(std::move(onFailed));
        return false;
    }
    // Shared, because the callback may set it after Open has returned.
    auto opened = std::make_shared<bool>(false);
    Framework::UI::UICallBack done(
        [opened](Framework::UI::UIWindowBase*, const std::vector<std::any>&) { *opened = true; });
    if (UIManager::OpenUIWindow(name, done, std::move(params)) != nullptr) *opened = true;
    if (!*opened && !UIManager::GetUiIsOrTryOpen(name)) {
        Framework::Log::Error("CashMgr: the window {0} could not be opened", std::string(name));
        OnNextRelay(std::move(onFailed));
        return false;
    }
    if (!*opened && onFailed) WatchOpening(name, opened, std::move(onFailed));
    return true;
}

// Looks every 0.1 s and arms itself again while the window is being created.
void CashMgr::WatchOpening(std::string name, std::shared_ptr<bool> opened, Action onFailed) {
    // A template loading in the background may still fail: then the window never opens.
    After(0.1f, [this, name, opened, onFailed] {
        // Checked first: a window that opened and closed between two looks is gone from the
        // manager, yet it did not fail.
        if (*opened) return;
        if (UIManager::GeIsCreating(name)) {
            WatchOpening(name, opened, onFailed);
            return;
        }
        if (UIManager::GetUI(name) == nullptr) onFailed();
    });
}

bool CashMgr::IsOpen(const char* name) const {
    if (s_services.isOpen) return s_services.isOpen(name);
    return UIManager::GetUiIsOrTryOpen(name);
}

// Both delays count from this call; the second request does not wait for the first one's answer.
void CashMgr::RefreshPlayer(float userInfoDelay, float savingBoxDelay) {
    After(userInfoDelay, [] { HTTPNetMgr::Instance()->SendUserInfoRequest(nullptr, nullptr); });
    After(savingBoxDelay, [] { HTTPNetMgr::Instance()->SendSavingBoxRequest(nullptr, nullptr); });
}

// A true result must be matched by EndClaim with the same key, usually through Ended, or every
// later claim of that key is refused.
bool CashMgr::BeginClaim(const std::string& key) {
    if (std::find(m_claims.begin(), m_claims.end(), key) != m_claims.end()) {
        Engine::Debug::Log("CashMgr: " + key + " is already on its way; the repeat is dropped");
        return false;
    }
    m_claims.push_back(key);
    return true;
}

void CashMgr::EndClaim(const std::string& key) {
    m_claims.erase(std::remove(m_claims.begin(), m_claims.end(), key), m_claims.end());
}

CashMgr::Action CashMgr::Ended(const std::string& key, Action then) {
    // The claim ends before the next step runs, so that step may begin the same claim again.
    return [this, key, then = std::move(then)] {
        EndClaim(key);
        if (then) then();
    };
}

void CashMgr::SendProducts(Action onsuccess, Action onfail) {
    HTTPNetMgr::Instance()->SendWithdrawProductsRequest(std::move(onsuccess), std::move(onfail),
                                                        HTTPNetMgr::ProductType::wechat);
}

// The flag is written through a raw pointer when the reward arrives, so it must stay valid until
// the video is answered. The close step runs after a failure too, with the flag untouched, so the
// flag is what tells the two endings apart.
void CashMgr::ShowRewardAd(bool* flag, Action closeStep, Action showError,
                           App::AdRewardRealSlotEnum realSlot, Action loadSuccess,
                           Action loadError) {
    // The close step runs once per video, whatever the bridge repeats.
    auto closed = std::make_shared<bool>(false);
    App::AdMgr::Instance()->ShowReward(
        realSlot, App::AdSlotEnum::OneReward, std::move(loadSuccess), std::move(loadError), nullptr,
        nullptr, std::move(showError),
        [closed, closeStep = std::move(closeStep)] {
            if (*closed) return;
            *closed = true;
            if (closeStep) closeStep();
        },
        nullptr, [flag] { *flag = true; });
}

// Reward-pocket window ---------------------------------------------------------------------------

void CashMgr::OpenTakeIt(TakeItOpen open) {
    m_pendingTakeIt.push_back(std::move(open));
    OpenNextTakeIt();
}

void CashMgr::OpenNextTakeIt() {
    if (m_pendingTakeIt.empty()) return;
    if (IsOpen(CashWindows::kTakeIt)) {
        // Opening now would be refused by the limit of one and lose the next step (the level's
        // next start among them): look again shortly.
        if (m_takeItPoll == 0) {
            // A nonzero id means a look is already scheduled, so several waiting pockets share one
            // timer. It is cleared before the retry so that the retry can schedule another.
            m_takeItPoll = After(0.1f, [this] {
                m_takeItPoll = 0;
                OpenNextTakeIt();
            });
        }
        return;
    }
    TakeItOpen open = std::move(m_pendingTakeIt.front());
    m_pendingTakeIt.erase(m_pendingTakeIt.begin());
    // Raised before the opening, so an older flow's serial stops matching even if this window
    // fails to open.
    ++m_takeItSerial;
    std::any next;
    // Copied here because the original is moved into the failure action below. Without a next step
    // the parameter keeps its place as an empty value.
    if (open.next) next = open.next;
    // Without the window the next step still runs: the game goes on to its next level.
    Open(CashWindows::kTakeIt,
         {std::any(open.coupons), std::any(open.needAd), next, std::any(open.type)},
         std::move(open.next));
    // If the window opened, this call only starts the polling; if it failed, the next pocket is
    // tried at once.
    if (!m_pendingTakeIt.empty()) OpenNextTakeIt();
}

// Serial 0 never matches, so it can stand for a flow without a window.
bool CashMgr::TakeItStillOpen(uint64_t serial) const {
    return serial != 0 && serial == m_takeItSerial && IsOpen(CashWindows::kTakeIt);
}

// Closes the reward pocket whichever flow opened it; a flow that holds a serial goes through
// FlowError instead.
void CashMgr::AdsError(const std::string& erro) {
    Toast(erro.empty() ? "网络消息失败" : erro);
    if (!IsOpen(CashWindows::kTakeIt)) return;
    if (s_closeTakeItWindow) {
        s_closeTakeItWindow();
    } else {
        UIManager::CloseUIWindow(CashWindows::kTakeIt);
    }
}

void CashMgr::FlowError(uint64_t serial, const std::string& erro) {
    if (TakeItStillOpen(serial)) {
        AdsError(erro);
        return;
    }
    // The window of this flow has closed: another one open now is left alone.
    Toast(erro.empty() ? "网络消息失败" : erro);
}

void CashMgr::CheckIfPlayHalfIns() {
    auto* store = NetData::Instance();
    auto checkIn = store->CheckInInfo();
    // No check-in record before the first user info: nothing is counted.
    if (!checkIn || checkIn->active_degree < 1 || store->TotalLevelNum() < 1) return;
    // Three counted calls return here and the fourth goes on, so calls 4, 8 and 12 each ask for an
    // ad. A call turned away above leaves the count as it is.
    if (++_playHalfInterCount < 4) return;
    _playHalfInterCount = 0;
    After(1.0f, [this] {
        ++m_halfInterstitialRequests;
        App::AdMgr::Instance()->ShowHalfInterstitialAd(App::AdSlotEnum::OneHalfInterstitial,
                                                       nullptr, nullptr, nullptr, nullptr);
    });
}

// Launch -----------------------------------------------------------------------------------------

void CashMgr::SetUICountLimit() {
    static constexpr const char* kWindows[] = {
        CashWindows::kWatchAds,    CashWindows::kTakeIt,  CashWindows::kBindID,
        CashWindows::kBindWeChat,  CashWindows::kStorage, CashWindows::kEveryDay,
        CashWindows::kLuckyCrit,   CashWindows::kSuccess, CashWindows::kShare,
        CashWindows::kSharePoster,
    };
    auto& limits = UIManager::s_uiRestrict();
    // A limit already in the table is kept.
    for (const char* name : kWindows) limits.try_emplace(name, 1);
}

// The five requests start 0.2 s apart by the clock, without waiting for one another's answers.
void CashMgr::OnInitRequest() {
    auto* net = HTTPNetMgr::Instance();
    net->SendTaskLucky_critRequest(nullptr, nullptr);
    After(0.2f, [net] { net->SendTask_DailyPickRequest(nullptr, nullptr); });
    After(0.4f, [this] { SendProducts(nullptr, nullptr); });
    After(0.6f, [net] { net->SendTask_UserFriendDividendRequest(nullptr, nullptr); });
    After(0.8f, [net] { net->SendSavingBoxRequest(nullptr, nullptr); });
}

// Window services --------------------------------------------------------------------------------

void CashMgr::FreshGoldAndMoney(Engine::Text* money, Engine::Text* gold) {
    // Outside the full module the texts keep what they show. Either pointer may be null, for a
    // window that has just one of them.
    if (NetData::IsOpenFullModule != 1) return;
    auto* store = NetData::Instance();
    if (money != nullptr) money->SetText(store->PlayerAccountMoney());
    if (gold != nullptr) gold->SetText(store->PlayerAccountGoldStr());
}

void CashMgr::FreshMainBtn(Engine::GameObject* go) {
    if (go == nullptr) return;
    if (NetData::IsOpenFullModule != 1) {
        go->SetActive(false);
        return;
    }
    go->SetActive(true);
    // The group is added once and reused; setting alpha to 0 makes each refresh fade in again over
    // half a second.
    auto* group = go->GetComponent<Engine::CanvasGroup>();
    if (group == nullptr) group = go->AddComponent<Engine::CanvasGroup>();
    group->SetAlpha(0);
    Engine::Tweens::Fade(group, 1, 0.5f);
}

// The action follows after a fixed 0.27 s, even for a null view; it does not wait for the view to
// report that it is hidden.
void CashMgr::CloseUIView(Engine::UIView* view, Action action) {
    if (view != nullptr) view->Hide();
    After(0.27f, std::move(action));
}

}  // namespace Pellimorne::AppComponent
