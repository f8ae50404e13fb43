#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/net/AnswerRecords.h"
#include "app/net/RequestParams.h"
#include "framework/core/Singleton.h"

#include "engine/net/WebRequest.h"
#include "framework/core/ITimerManager.h"

namespace Pellimorne::App {
class NetData;
}  // namespace Pellimorne::App

namespace Pellimorne::AppComponent {

using NetData = App::NetData;

// The one client of the game server. Every exchange is a request family: a signed GET or POST
// with the twelve common parameters, a time-out of 5 s of game time, and one outcome per send
// (success, a status failure, no usable response, or the time-out).
class HTTPNetMgr : public Framework::Singleton<HTTPNetMgr> {
public:
    enum class HTTPMsgStateType : int32_t {
        None = 0,
        NormalSuccess = 100,
        TimeOutFail = 200,
        ResponseFail = 201,
        StatusFail = 202,
        Custom1 = 301,
        Custom2 = 302,
        Unknow = 500
    };
    enum class ProductType : int32_t { wechat = 0, alipay = 1 };
    enum class RankType : int32_t { score = 0, level = 1, time = 2, grand_level = 3 };

    // One request family: its name, method and path under "/api/".
    struct Family {
        std::string name;
        bool post = false;
        std::string path;
    };
    // How one send ends. Read maps the parsed answer into the family's record and says whether it
    // fits; Success and Fail are the family's steps, each followed by the caller's callback.
    struct Handler {
        std::function<bool(const nlohmann::json& root)> Read;
        std::function<void()> Success;
        std::function<void(HTTPMsgStateType)> Fail;
    };

    static constexpr float kTimeOutSecond = 5.0f;

    void OnSingletonInit() override;

    using Action = std::function<void()>;

    // Starts the client: the version check, the visitor login 0.1 s later. The remote
    // configuration calls it once after its last request.
    void Init();

    void SendVersionCheckRequest(Action onsuccess, Action onfail);
    void SendLoginVisitorRequest(Action onsuccess, Action onfail);
    void SendUserInfoRequest(Action onsuccess, Action onfail);
    // The failure gets "网络超时", "网络连接失败" or the server's desc.
    void SendUserInviteRequest(std::string inviteCode, Action onsuccess,
                               std::function<void(const std::string&)> onfail);
    void SendUserLogoutRequest(std::string reason, Action onsuccess, Action onfail);
    void SendWordCheckRequest(std::string content, Action onsuccess, Action onfail);
    void SendPromotionAppsListRequest(Action onsuccess, Action onfail);

    // The staggered refresh of the player's data after the login chain's user info.
    void OnUserInfoDoneTodo();
    // Runs, in order, every action waiting for the login (actions added meanwhile included).
    void LoginActionsTodo();
    void ExecuteLoginTodoAction(Action action);
    // Who hears of a completed login (the play manager registers itself at start).
    void SetUserLoginDoneHandler(Action handler) { m_userLoginDone = std::move(handler); }
    // The families of the staggered refresh after login, in the order they were sent.
    const std::vector<std::string>& SentFamilies() const { return m_sentFamilies; }

    void InitCommonParams();
    void RefreshCommonParams();
    void RefreshUserAgentInfo();
    void RefreshInfoPer30senconds(int32_t count);
    ParamMap GetCommonMap();
    ParamMap& AddMapSign(ParamMap& map);
    static std::string GetSign(const ParamMap& map, std::string_view secret) {
        return AppComponent::GetSign(map, secret);
    }
    static std::string GetParams(const ParamMap& map) { return AppComponent::GetParams(map); }
    // Seconds since 1970 on the local wall clock (Unix time plus the zone offset).
    static int64_t GetCurrentTime();
    const std::string& GetOpenUid() const { return _openUid; }
    std::string GetPlatformUp() const { return _up; }
    const std::string& UserAgent() const { return m_userAgent; }

    // Sends one request of a family; the family's custom fields are signed with the common ones,
    // a body (JSON text) goes with "Content-Type: application/json". A later send of the same
    // family supersedes an earlier one: only the latest send's answer or time-out is handled.
    void Send(const Family& family, const ParamMap& custom, std::optional<std::string> body,
              Handler handler);
    // Sees every request as it leaves (tests check the wire form); never logged.
    struct SentRequest {
        std::string family;
        bool post = false;
        std::string url;
        std::optional<std::string> body;
    };
    void SetRequestObserver(std::function<void(const SentRequest&)> observer) {
        m_requestObserver = std::move(observer);
    }
    // Sees every event the families fire (the result events and the payload-free ones, these with
    // state None), as they are queued.
    using ResultObserver = std::function<void(int32_t eventId, bool success, HTTPMsgStateType)>;
    void SetResultObserver(ResultObserver observer) { m_resultObserver = std::move(observer); }
    void NotifyResult(int32_t eventId, bool success, HTTPMsgStateType state) const {
        if (m_resultObserver) m_resultObserver(eventId, success, state);
    }
    // Whether a family's latest send is still waiting for its outcome.
    bool IsPending(const std::string& family) const;

    // The server address ("<origin>/lumafox"); its default points at the devserver.
    const std::string& BaseUrl() const { return m_baseUrl; }
    void SetBaseUrl(std::string url) { m_baseUrl = std::move(url); }
    // The timer module the time-outs run on (the framework's unless a test gives one).
    void SetTimerManager(Framework::Timer::ITimerManager* timers) { m_timers = timers; }

    // How often the shell's entries were called (the shell's and play's tests check their call
    // sites).
    int32_t InitCalls() const { return m_initCalls; }
    int32_t UploadPlayTimeCalls() const { return m_uploadCalls; }
    int32_t UploadedSeconds() const { return m_uploadedSeconds; }
    // Visitor logins asked for from outside (the new-day login); Init's own is not counted.
    int32_t LoginVisitorCalls() const { return m_loginCalls; }
    int32_t GrandLevelUploads() const { return m_grandLevelUploads; }
    int32_t RankStarts() const { return m_rankStarts; }

    // ---- tasks and ad verification ----
    void SendTaskEveryDay1stAboardRequest(Action onsuccess, Action onfail);
    void SendTaskDailyLoginRequest(Action onsuccess, Action onfail);
    void SendTaskInspire_TimesRequest(Action onsuccess, Action onfail);
    void SendTask_DailyPickRequest(Action onsuccess, Action onfail);
    void SendTaskLucky_critRequest(Action onsuccess, Action onfail);
    void SendTask_WithDrawADRequest(Action onsuccess, Action onfail);
    void SendTask_GetDailyPickKeyAndIDRequest(Action onsuccess, Action onfail, std::string key);
    void SendGetTaskIdRandomDoubleRequest(Action onsuccess, Action onfail);
    void SendTask_Submit_DailyPickRequest(Action onsuccess, Action onfail);
    void SendWithdrawLuckyCritTaskSubmitRequest(Action onsuccess, Action onfail, std::string key,
                                                std::string id);
    void SendWithDrawDailyLoginSubmitRequest(Action onsuccess, Action onfail, std::string key,
                                             std::string id);
    void SendWithdrawDailyTaskSubmitRequest(Action onsuccess, Action onfail, std::string key,
                                            std::string id);
    void SendWithDrawSpinWheelSubmitRequest(Action onsuccess, Action onfail, std::string id);
    // Ad verifications: the watch time is taken now, from the rewarded-ad start stamp.
    void SendTaskEveryDay1stAboardAdRewardRequest(Action onsuccess, Action onfail);
    void SendTaskDailyLoginAdRewardRequest(Action onsuccess, Action onfail);
    void SendTask_DailyPick_AdRewardRequest(Action onsuccess, Action onfail);
    void SendTaskDailyWithDrawAdREwardRequest(Action onsuccess, Action onfail);
    void SendTaskLevel4in1AdRewardRequest(Action onsuccess, Action onfail);
    void SendTaskLevelPassAdRewardRequest(Action onsuccess, Action onfail);
    void SendTaskLevelPassAdRewardRequest(Action onsuccess, Action onfail, std::string adMaster,
                                          std::string adSpace, std::string task_key,
                                          std::string task_id, std::string finish,
                                          std::string play_time);
    void SendTaskLuckAdRewardRequest(Action onsuccess, Action onfail);
    void SendTaskRandomAdRewardRequest(Action onsuccess, Action onfail);
    void SendTaskRandomAdRewardRequest(Action onsuccess, Action onfail, std::string adMaster,
                                       std::string adSpace, std::string task_key,
                                       std::string task_id, std::string finish,
                                       std::string play_time);
    void SendTaskLuckyCritAdRewardRequest(Action onsuccess, Action onfail);
    void SendTaskSpinWheelAdRewardRequest(Action onsuccess, Action onfail, std::string space);
    void SendTask_WithDrawAD_AdRewardRequest(Action onsuccess, Action onfail);
    // The desc of the last lucky-crit submit refused by the server.
    std::string _luckyCirtFailDesc;

    // ---- game play and rank ----
    void SendGameStartLevelFourInOneRequest(Action onsuccess, Action onfail);
    void SendGameStartLuckPacketRequest(Action onsuccess, Action onfail);
    void SendGameStartRandomPacketRequest(Action onsuccess, Action onfail);
    void SendGameEndLevelFourInOneRequest(Action onsuccess, Action onfail);
    void SendGameEndLevelPassPacketRequest(Action onsuccess, Action onfail);
    void SendGameEndLevelPassPacketRequest(std::string play_time, std::string task_key,
                                           std::string task_id, Action onsuccess, Action onfail);
    void SendGameEndLuckPacketRequest(Action onsuccess, Action onfail);
    void SendGameEndRandomPacketRequest(Action onsuccess, Action onfail);
    void SendGameEndRandomPacketRequest(std::string play_time, std::string task_key,
                                        std::string task_id, Action onsuccess, Action onfail);
    // Rank start of a level (level controller): the start of the play for rank uploads.
    void GameRankStartGame();
    void GameRankUploadNewScore(int32_t score);
    void GameRankUploadNewLevel(int32_t level);
    // One played minute (the shell, with 60).
    void GameRankUploadPlayTime(int32_t seconds);
    // Every level end (the play manager, with 1).
    void GameRankUploadGrandLevel(int32_t level);
    void UploadBestGameRank(int64_t starTime, int32_t score, RankType scoreType, Action onsuccess,
                            Action onfail);
    void SendGameRankRequest(NetRecords::GameRankUploadInfo uploadInfo, Action onsuccess,
                             Action onfail);
    void SendGameRankUserRequest(Action onsuccess, Action onfail);
    void SendGameRankUserEnglishRequest(Action onsuccess, Action onfail);
    int64_t _startGameTime = 0;
    std::string _queryParamGameRankUserLanguage;
    // The sums the play manager keeps of the recorded taps and of the 3D-touch readings; the
    // play-end proofs are built from them. Without a provider both are (0,0,0).
    struct TouchSums {
        float tap[3] = {0, 0, 0};
        float gyroscope[3] = {0, 0, 0};
    };
    void SetTouchSumsProvider(std::function<TouchSums()> provider) {
        m_touchSums = std::move(provider);
    }
    // The proof text of one sum: "x;y;z" of sum + offset, each in the float's default text form,
    // enciphered under the body key. nullopt when the key or offsets cannot be had.
    std::optional<std::string> TouchProof(const float sum[3], const float offset[3]) const;
    // The three per-kind offset vectors: 0 level, 1 luck, 2 bubble.
    const float* TouchOffset(int kind) const { return m_touchOffsets[kind]; }

    // ---- withdrawal, account, invites, savings box ----
    void SendCouponWithdrawProductsRequest(Action onsuccess, Action onfail,
                                           ProductType withdrawType);
    void SendCouponWithdrawProductsAliRequest(Action onsuccess, Action onfail,
                                              ProductType withdrawType);
    void SendWithdrawProductsRequest(Action onsuccess, Action onfail, ProductType productType);
    void SendWithdrawProductAlipayRequest(Action onsuccess, Action onfail, ProductType productType);
    void SendWithdrawOrderRequest(int64_t product_id, Action onsuccess, Action onfail);
    void SendWithdrawOrderPreCheckRequest(int64_t productId, Action onsuccess, Action onfail);
    void SendAccountBindIdCardRequest(std::string name, std::string idNum, Action onsuccess,
                                      Action onfail);
    void SendUserIdCardAuthenticationRequest(Action onsuccess, Action onfail);
    void SendWithdrawAccountBindAlipayRequest(std::string real_name, std::string id_no,
                                              std::string ali_account, Action onsuccess,
                                              Action onfail);
    void SendWithdrawAccountBindWechatRequest(std::string access_token, std::string real_name,
                                              std::string wx_nickname, std::string wx_avatar,
                                              std::string id_no, std::string open_id,
                                              Action onsuccess, Action onfail);
    void SendWithdrawAccountInfoRequest(Action onsuccess, Action onfail);
    void SendAuthUserBlackRequest(Action onsuccess, Action onfail);
    void SendInviteContributionDegreesRequest(Action onsuccess, Action onfail);
    void SendUserInviteFriendsRequest(Action onsuccess, Action onfail);
    void SendContributionDegreeWithdrawRequest(Action onsuccess, Action onfail);
    void SendTask_UserFriendDividendRequest(Action onsuccess, Action onfail);
    void SendTask_UserFriendDividendGetMoneyRequest(Action onsuccess, Action onfail);
    void SendSavingBoxRequest(Action onsuccess, Action onfail);
    void SendSavingBoxReceiveRequest(Action onsuccess, Action onfail);
    std::string _queryParamCouponWithdrawProductsType, _queryParamCouponWithdrawAlipayProductsType,
        _queryParamWithdrawProductsType, _queryParamWithdrawAlipayProductsType;
    // The product type of the latest coupon-product request.
    int32_t CurrentWithDrawType = 0;
    // The product the latest order or pre-check found in the product list in use.
    std::optional<NetRecords::WithdrawProductsData> _product;
    // The body key's cipher of an ID number ("" for an empty one).
    std::string EncipherIdNo(const std::string& idNo) const;

    // ---- network watch ----
    // Shows the reconnect dialog when the network is down (after the delay the presses of its
    // button have built up).
    void CheckNetworkState();
    void OnReachablityChanged(Engine::NetworkReachability reachability);
    // The reconnect dialog with a fresh visitor login on its button; nothing calls it.
    void CannotLogin();
    // Opens the update window (title, content, force flag, a button that opens appUrl in the
    // browser, appShutdown); nothing calls it.
    void GoToUpdateApp(const std::string& appUrl, const std::string& updateTitle,
                       const std::string& updateContent, bool isForceUpdate, Action appShutdown);
    // Who opens the update window (the shell's update window registers itself).
    struct UpdateRequest {
        std::string appUrl, title, content;
        bool force = false;
        Action appShutdown;
    };
    void SetUpdateWindowOpener(std::function<void(UpdateRequest)> opener) {
        m_updateWindowOpener = std::move(opener);
    }
    // Who closes the in-app web page when the network goes (the web window registers itself).
    void SetCloseWebPage(Action close) { m_closeWebPage = std::move(close); }

    // The anti-addiction answer and the real-name binding (its failure gets the text shown).
    void SendTask_YoungAgeLimit_GetRequest(Action onsuccess, Action onfail);
    void SendTask_YoungAgeLimit_PostRequest(Action onsuccess,
                                            std::function<void(const std::string&)> onfail,
                                            std::string name, std::string id_no);

    std::string _appVersion, _appVersionCode, _channel, _deviceId, _up, _appTs, _appSign, _openUid,
        _uid, _isRoot, _simCardNum, _isDeveMode, _isSimulator;
    int32_t _reconnectDelayTime = 0;

private:
    struct Pending {
        int32_t timer = -1;
        uint64_t serial = 0;  // of the send whose outcome is awaited; 0 when idle
    };
    int32_t PostScale(Framework::Timer::TimerCallback callback, float seconds);
    int32_t PostReal(Framework::Timer::TimerCallback callback, float seconds);
    void CancelTimer(int32_t id);
    bool HasTimers() const;
    void ResetTimer(Pending& pending);
    void OnRequest(const std::string& family, uint64_t serial, const Handler& handler,
                   bool responded, long httpStatus, const std::string& body);

    // One family's send: the answer read into RootT, stored in its slot (none: not stored), the
    // result event EventT fired (NoEvent: none), the family's follow-ups, then the callback; on
    // failure the event, the family's extras (given the answer on a status failure), the
    // callback.
    template <class RootT, class EventT>
    void SendTyped(const Family& family, const ParamMap& custom,
                   std::shared_ptr<RootT>(NetData::*slot), std::function<void(const RootT&)> follow,
                   std::function<void(HTTPMsgStateType, const RootT*)> failExtra, Action onsuccess,
                   Action onfail, std::optional<std::string> body = std::nullopt);
    // A typed send of a family the store keeps with freshness: its flag is cleared as the
    // request goes out and set by the answer, before the family's own follow-up.
    template <class RootT, class EventT, class FreshnessT>
    void SendFresh(FreshnessT NetData::*fresh, const Family& family, const ParamMap& custom,
                   std::shared_ptr<RootT>(NetData::*slot), std::function<void(const RootT&)> follow,
                   Action onsuccess, Action onfail);
    template <class EventT>
    void SendAdVerify(const Family& family,
                      std::shared_ptr<NetRecords::AdInspireCallbackRoot>(NetData::*slot),
                      std::string adSpace, std::string taskKey, std::string taskId,
                      std::string playTime, float userInfoDelay, Action onsuccess, Action onfail);
    template <class EventT>
    void SendTaskSubmit(
        const Family& family, std::shared_ptr<NetRecords::TaskSubmitRoot>(NetData::*slot),
        const std::string& key, const std::string& id,
        std::function<void(const NetRecords::TaskSubmitRoot&)> follow,
        std::function<void(HTTPMsgStateType, const NetRecords::TaskSubmitRoot*)> failExtra,
        Action onsuccess, Action onfail);
    template <class EventT>
    void SendGameStart(const Family& family,
                       std::shared_ptr<NetRecords::GamePlayStartRoot>(NetData::*slot),
                       const char* taskKey, bool clearOnFail,
                       std::function<void(const NetRecords::GamePlayStartRoot&)> withTask,
                       Action onsuccess, Action onfail);
    template <class EventT>
    void SendGameEnd(const Family& family,
                     std::shared_ptr<NetRecords::GamePlayEndRoot>(NetData::*slot), int kind,
                     std::string playTime, std::string taskKey, std::string bodyTaskId,
                     std::optional<std::string> queryTaskId, bool userInfoFollow, Action onsuccess,
                     Action onfail);
    void SendGameRankUser(Action onsuccess, Action onfail);
    std::string PlayTimeSince(const std::string& stamp) const;
    void UserInfoAfter(float seconds);
    void ShowReconnectDialog(Action onPress);
    void LoadTouchSettings();
    void WatchReachability();
    void SampleReachability();
    void SendLoginVisitor(Action onsuccess, Action onfail);
    void OnLoginVisitorSuccess(const NetRecords::LoginVisitorRoot& root);
    void SetLoginNode(bool value);
    void After(float seconds, Action action);

    void OnYoungAgeLimitPostSuccess();
    void WaitForLoginThenYoungAgeLimitGet(double deadline, Action onsuccess, Action onfail);
    // The binding's values: kept in memory only, the number enciphered.
    std::string _playerName, _playerID_No;

    std::vector<Action> LoginActionsTodoList;
    std::recursive_mutex m_todoLock;
    Action m_userLoginDone;
    std::vector<std::string> m_sentFamilies;
    std::map<std::string, Pending> m_pending;
    uint64_t m_nextSerial = 1;
    std::string m_baseUrl;
    std::string m_appKey, m_appSecret, m_deviceIdSuffix;
    std::string m_userAgent;
    Framework::Timer::ITimerManager* m_timers = nullptr;
    int32_t m_initCalls = 0;
    int32_t m_uploadCalls = 0;
    int32_t m_uploadedSeconds = 0;
    int32_t m_loginCalls = 0;
    int32_t m_grandLevelUploads = 0;
    int32_t m_rankStarts = 0;
    std::function<TouchSums()> m_touchSums;
    std::function<void(UpdateRequest)> m_updateWindowOpener;
    Action m_closeWebPage;
    std::function<void(const SentRequest&)> m_requestObserver;
    ResultObserver m_resultObserver;
    std::string m_postBodyKey;
    float m_touchOffsets[3][3] = {};
    bool m_touchSettingsOk = false;
    bool m_watching = false;
    int32_t m_watchTimer = -1;
    Engine::NetworkReachability m_lastReachability = Engine::NetworkReachability::NotReachable;
};

}  // namespace Pellimorne::AppComponent
