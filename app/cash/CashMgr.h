#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cash/AdMgr.h"
#include "app/net/AnswerRecords.h"
#include "app/net/HTTPMsgEvents.h"
#include "engine/Routine.h"
#include "framework/core/AppEventArgs.h"
#include "framework/core/ITimerManager.h"
#include "framework/core/Singleton.h"
#include "framework/ui/ScrollItemData.h"

namespace Engine {
class GameObject;
class Image;
class Text;
class UIView;
}  // namespace Engine

namespace Pellimorne::App {

// The money events. Two are fired elsewhere and live with the server client
// (FreshInviteContributionEventArgs, FreshMoneyPoolInfoEventArgs in app/net/HTTPMsgEvents.h); the
// others are defined for listeners and nothing fires them.
#define CASH_PLAIN_EVENT(Name)                                   \
    class Name : public Framework::Event::AppEventArgsOf<Name> { \
    public:                                                      \
        static Name* Create() { return Acquire(); }              \
        void Clear() override {}                                 \
    };
#define CASH_INT_EVENT(Name, Field)                              \
    class Name : public Framework::Event::AppEventArgsOf<Name> { \
    public:                                                      \
        int32_t Field = 0;                                       \
        static Name* Create(int32_t value) {                     \
            Name* e = Acquire();                                 \
            e->Field = value;                                    \
            return e;                                            \
        }                                                        \
        void Clear() override { Field = 0; }                     \
    };

CASH_PLAIN_EVENT(AplleBaananaEventArgs)
CASH_INT_EVENT(MoneyChangedEventArgs, Num)
CASH_INT_EVENT(DiamondChangedEventArgs, Num)
CASH_INT_EVENT(FreshCardInfoEventArgs, CardNum)
CASH_PLAIN_EVENT(FreshLocalContributionEventArgs)
CASH_PLAIN_EVENT(FreshPropagateBtnEventArgs)
CASH_INT_EVENT(GetContinousIncomeOutEventArgs, Money)
CASH_PLAIN_EVENT(GetStoragePocketEventArgs)

#undef CASH_PLAIN_EVENT
#undef CASH_INT_EVENT

}  // namespace Pellimorne::App

namespace Pellimorne::AppComponent {

// Which flow opened the reward-pocket window.
enum class PocketMoneyType : int32_t {
    LuckPocket = 0,
    LevelPass = 1,
    LuckyCrit = 2,
    WatchTv = 3,
};

// One product of the withdrawal grid: a product record of the last withdraw-products answer.
class GetMoneyWatchAds_ItemData : public Framework::UI::ScrollItemData {
public:
    NetRecords::WithdrawProductsData Data;
};

// One row of the daily-pick grid: an entry of the last daily-pick answer.
class GetMoneyEveryDay_ItemData : public Framework::UI::ScrollItemData {
public:
    NetRecords::Daily_confItem Data;
};

// The cash windows the manager opens, by name, and the parameters each gets
// (UIManager::OpenUIWindow(name, nullptr, params)).
namespace CashWindows {
// [int coupons, bool needAd, CashMgr::Action nextAction (or std::any() for none),
//  PocketMoneyType type]. The window closes through its public CloseSelfWinodw(), which the
// manager calls (through the seam below) when an ad flow fails while it is open.
inline constexpr const char* kTakeIt = "GetMoneyTakeItWindow";
// No parameters.
inline constexpr const char* kWatchAds = "GetMoneyWatchAdsWindow";
inline constexpr const char* kBindID = "GetMoneyBindIDWindow";
inline constexpr const char* kBindWeChat = "GetMoneyBindWeChatWindow";
// [std::string cash]: the product label ("10元"), shown as "￥10".
inline constexpr const char* kSuccess = "GetMoneySuccessWindow";
// No parameters.
inline constexpr const char* kStorage = "GetMoneyStorageWindow";
inline constexpr const char* kEveryDay = "GetMoneyEveryDayWindow";
inline constexpr const char* kLuckyCrit = "GetMoneyLuckyCritWindow";
inline constexpr const char* kShare = "GetMoneyShareWindow";
inline constexpr const char* kSharePoster = "ShareWindow";
// [true, YoungAgeMgr::Action YoungAgeMgr::OnGameCheckInfo] (the app shell's window).
inline constexpr const char* kBindIDCard = "YoungAgeLimitBindIDCardWindow";
}  // namespace CashWindows

// How the cash manager reaches the window manager and the timers; empty members use
// UIManager::OpenUIWindow / GetUI and UIManager::TimerMgr. Tests record opens through it.
struct CashMgrServices {
    // Opens a window; false when it could not be opened (nor is it being opened).
    std::function<bool(const std::string& name, std::vector<std::any> params)> open;
    std::function<bool(const std::string& name)> isOpen;
    Framework::Timer::ITimerManager* timers = nullptr;
};

// The cash manager: the entry of every reward action of the economy. It keeps no balance: every
// amount it shows is read from the last server answer in NetData, and a reward that needs an ad is
// shown only after the server has verified the ad. Only while NetData::IsOpenFullModule is 1 do
// the cash features act (where a step says so).
class CashMgr : public Framework::Singleton<CashMgr> {
public:
    using Action = std::function<void()>;

    void OnSingletonInit() override {}

    // ---- launch ----
    // Adds the ten cash windows to the window manager's open limits, one each.
    void SetUICountLimit();
    // Requests the lucky crit, daily pick, products, friend dividend and savings box, staggered
    // (nothing calls it).
    void OnInitRequest();

    // ---- play manager ----
    // Every level start: the wechat products, then the level packet's and luck packet's starts.
    void GameStartRequest();
    // A won level: the level's red packet (reward-pocket window) before nextAction, or nextAction
    // directly without the full module or with no packet left today.
    void OnLevelSuccess(Action nextAction);
    // The counted group of a level: opens the luck pocket's closed packet.
    void OnTirggerLuckPocket();

    // ---- reward-pocket window ----
    // Its open button, type LevelPass: play end, rewarded video, verification; adSuccess runs at
    // the next relay update once the server pays more than 0.
    void OnClickWatchTv_TakeIt(Action adSuccess);
    // Its open button, type LuckPocket: the same for the luck pocket.
    void OnClickWatchTv_LuckPocket(Action adSuccess);
    // Their close steps: verification once the video has paid.
    void OnCloseTakeIt();
    void OnCloseLuckPocket();
    // At every opening: counts toward the half-screen interstitial.
    void CheckIfPlayHalfIns();
    // Common failure step of the ad flows: toast erro ("网络消息失败" when empty) and close the
    // reward-pocket window if it is open.
    void AdsError(const std::string& erro = {});

    // ---- watch-ad cash and the pending-cash countdown ----
    // Withdrawal cell's watch-video button (otherFunciton empty) and the pending-cash button:
    // task, video, verification, then the reward-pocket window with the paid coupons.
    void OnClickWatchAdsGetMoney(Action otherFunciton);
    void OnClickClose_WatchAds(Action otherFunciton);
    void OnSuccessAdReward();
    // Main window's pending-cash button; ignored while the countdown runs.
    void OnClickDaiLingQu(Engine::Text* txt, Engine::Image* img);
    // Starts the 10-second countdown: "00:09" ... "00:00", then txt empty and img enabled.
    void CheckCanClickDaiLingqu(Engine::Text* txt, Engine::Image* img);
    void DisplayDaiLingQu(Engine::Text* txt, Engine::Image* img);

    // ---- savings box ----
    // Main window's savings button: opens GetMoneyStorageWindow (requesting it first if stale).
    void OnClickStorage();
    // Savings window's ad button with the receivable coupons: video, receive, reward pocket.
    void OnClickGetStorageGold(int32_t num);
    void OnCloseStorage(int32_t num);
    // NetData.TodayCanReceiveCoin / TodayHasgCoin.
    int32_t GetStorageCanGetGold() const;
    int32_t GetStorageHasGold() const;
    // Main window: the receivable coupons when above 0, else the saved ones.
    void SetMainWindowStorageGold(Engine::Text* txt);

    // ---- daily pick ----
    // Main window's daily-pick button: opens GetMoneyEveryDayWindow (requesting it if stale).
    void OnClick_OpenGetMoneyEveryDayWindow();
    // Daily-pick window's watch-video button.
    void OnClickWatchAds_DailyPick();
    void OnClickDailyPickClose();
    // Daily-pick row's claim, after the row's own checks: key task, submit, success window.
    void OnClickGetMoney_Everyday(const std::string& key, const std::string& cash);
    // Daily-pick window on each refresh: "今日剩余{0}次"; whether a view remains.
    bool CheckCanWatchDailyPickAds(Engine::Text* txt);
    // The rows of the last daily-pick answer, in answer order.
    std::vector<GetMoneyEveryDay_ItemData> GetDailyPickProductList() const;
    // The extra-cash text of the last daily-pick answer.
    std::string GetExtraCash() const;

    // ---- lucky crit ----
    // Main window's lucky-crit button: opens GetMoneyLuckyCritWindow (requesting it if stale).
    void OnClickLuckyCrit();
    // Lucky-crit window's pocket buttons (index 0, 1, 2): submits the pocket; once paid, opens
    // the reward pocket with onSuccess as its next step and runs onSuccess at once.
    void OnClickGetMoney_LuckyCrit(int32_t index, int32_t money, Action onSuccess);

    // ---- window services ----
    // Withdrawal window (full module only): cash balance and coupons texts.
    void FreshGoldAndMoney(Engine::Text* money, Engine::Text* gold);
    // Main window: the cash group shows with the full module, fading in over 0.5 s.
    void FreshMainBtn(Engine::GameObject* go);
    // Hides the animated view at once and runs action 0.27 s (scaled) later.
    void CloseUIView(Engine::UIView* view, Action action);
    // A routine the caller starts: downloads url as a texture, puts a whole-texture sprite
    // (pivot 0,0) on avatar, then runs acitonA; a failed download leaves the image unchanged.
    // (Implemented in CashMgrImageLoad.cpp.)
    Engine::Routine LoadImage_Sprite(std::string url, Action acitonA, Engine::Image* avatar);

    // ---- withdrawal ----
    // Main window's and reward pocket's withdraw button: opens GetMoneyWatchAdsWindow.
    void OnClickOpen_GetMoneyWatchAdsWindow();
    void OnRequestsProductSuccess();
    // The withdrawal grid's items: products not yet withdrawn first, then withdrawn ones, each
    // group in answer order. Keeps the first as the product progress is measured against.
    std::vector<GetMoneyWatchAds_ItemData> GetProductList();
    // Reward-pocket window: "{shown}/{cost}" and the fill shown/cost toward the first product.
    void GetFreshProcess(Engine::Image* process, Engine::Text* processTxt);
    // Withdrawal cell's cash-out button, after its checks: the order for product id.
    void OnClickGetMoney(int64_t id, const std::string& cash);
    void OnSuccess_TiXian(const std::string& cash);
    // The coupons a product costs: floor(actual_price × 10000) in 32-bit float; nullopt for a
    // price that is not a number or not above 0.
    static std::optional<int32_t> CouponCost(const std::string& actualPrice);

    // ---- binding ----
    // Bind-WeChat window's button: analytics only.
    void OnClickBindWechat();
    // Main window's real-name button: the shell's ID-card window.
    void OnClickBindID_Main();
    // Cash ID-binding window's confirm: checks the texts, then the binding with OnSuccess.
    void OnClickBindIDCard(const std::string& name, const std::string& id, Action OnSuccess);

    // ---- invites and friend dividend ----
    // Main window's share button: opens GetMoneyShareWindow (requesting the dividend if stale).
    void OnClickInvite();
    // Friend-dividend window's invite button: opens ShareWindow.
    void OnClickInviteFriend();
    // Friend-dividend window's cash-out button.
    void OnClickUserDividendGetMoney();
    void OnUserFriendDividendSuccess();
    // Friend-dividend and poster windows.
    std::string GetMyInvite() const;
    int32_t GetMyFriendsNum() const;
    std::string GetBalance() const;
    std::string GetHasWithDraw() const;
    std::string GetTotalMoney() const;
    std::string GetFriend_Withdraw() const;
    bool TodayCanGetMoney() const;
    bool TodayHasGetMoney() const;

    // ---- the WeChat authorisation path (nothing calls it) ----
    void OnWechatAuthDone();
    void OnWechatAuthNotSuccess();
    void OnGetWechatInfoDone(const std::vector<std::pair<std::string, std::string>>& info);
    void OnWechatAutuSuccessAndUserInfoGot();
    void OnBindAccountSendSuccess();

    // ---- seams ----
    // Closes the open reward-pocket window through its own close step (the window registers
    // itself: it lives in the same library but is built apart). Without one, the window manager
    // closes it.
    static inline std::function<void()> s_closeTakeItWindow;
    static inline CashMgrServices s_services;

    // ---- state (read by tests and the debug tools) ----
    const std::optional<GetMoneyWatchAds_ItemData>& CanTakeItem() const { return _canTakeItem; }
    int32_t PlayHalfInterCount() const { return _playHalfInterCount; }
    bool IsDailingCounting() const { return _dailingIsCounting; }
    int32_t DailingQuDelta() const { return _dailingqudelta; }
    // How often the play manager's calls came (its tests check the call sites).
    int32_t GameStartRequests() const { return m_gameStartRequests; }
    int32_t LevelSuccesses() const { return m_levelSuccesses; }
    int32_t LuckPockets() const { return m_luckPockets; }

    // Half-screen interstitials asked for by the counter.
    int32_t HalfInterstitialRequests() const { return m_halfInterstitialRequests; }
    // Reward-pocket windows waiting for the open one to close.
    size_t PendingTakeItWindows() const { return m_pendingTakeIt.size(); }

private:
    struct TakeItOpen {
        int32_t coupons = 0;
        bool needAd = false;
        Action next;
        PocketMoneyType type = PocketMoneyType::LuckPocket;
    };
    Framework::Timer::ITimerManager* Timers() const;
    // One-shot scaled timer; returns its id (0 without timers).
    int32_t After(float seconds, Action action);
    static void OnNextRelay(Action action);
    static void Toast(const std::string& text);
    static void Analytics(const char* eventId);
    // Whether the window is open or on its way (a missing template is logged and false).
    // onFailed runs (at the next relay update) when the window turns out not to open.
    bool Open(const char* name, std::vector<std::any> params = {}, Action onFailed = nullptr);
    void WatchOpening(std::string name, std::shared_ptr<bool> opened, Action onFailed);
    bool IsOpen(const char* name) const;
    // Opens the reward-pocket window, or waits until the open one has closed: it is limited to
    // one, and a refused open would drop its next step.
    void OpenTakeIt(TakeItOpen open);
    void OpenNextTakeIt();
    // Whether the reward-pocket window opened as `serial` is still the one open.
    bool TakeItStillOpen(uint64_t serial) const;
    // AdsError for a flow of the reward-pocket window opened as `serial`: the toast, and its
    // close only while that very window is open.
    void FlowError(uint64_t serial, const std::string& erro);
    // User info and savings box after the given delays, without callbacks.
    void RefreshPlayer(float userInfoDelay, float savingBoxDelay);
    // The ad step: clears nothing (the flow has), sets *flag on reward, runs closeStep once.
    void ShowRewardAd(bool* flag, Action closeStep, Action showError,
                      App::AdRewardRealSlotEnum realSlot = App::AdRewardRealSlotEnum::ad_nothing,
                      Action loadSuccess = nullptr, Action loadError = nullptr);
    // A claim whose request is on its way refuses a second one (a double tap sends one claim).
    bool BeginClaim(const std::string& key);
    void EndClaim(const std::string& key);
    Action Ended(const std::string& key, Action then = nullptr);
    void SendProducts(Action onsuccess, Action onfail);

    std::optional<GetMoneyWatchAds_ItemData> _canTakeItem;
    int32_t _playHalfInterCount = 0;
    bool _GetMoneyAdsDone = false;
    bool _dailyPickAdsDone = false;
    bool _dailingIsCounting = true;
    int32_t _dailingqudelta = 10;
    int32_t _dailingquCount = 0;
    bool _storageAdsDone = false;
    bool _takeItAdsDone = false;
    Action OnLevelPocketSuccess;
    bool _luckPocketAdsDone = false;
    Action _luckPockeyAdSucess;

    int32_t m_gameStartRequests = 0;
    int32_t m_levelSuccesses = 0;
    int32_t m_luckPockets = 0;
    int32_t m_halfInterstitialRequests = 0;
    uint64_t m_takeItSerial = 0;  // openings of the reward-pocket window by this manager
    uint64_t m_levelPocketWindow = 0;
    uint64_t m_luckPocketWindow = 0;
    std::vector<TakeItOpen> m_pendingTakeIt;
    int32_t m_takeItPoll = 0;
    std::vector<std::string> m_claims;
};

}  // namespace Pellimorne::AppComponent
