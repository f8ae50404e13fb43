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

#include "framework/core/ITimerManager.h"

namespace Pellimorne::AppComponent {

class NetData;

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
    // Reports one played minute to the rank board.
    void GameRankUploadPlayTime(int32_t seconds);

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
    // The requests of the staggered refresh whose families are not built yet go out as plain
    // signed requests with no store; their names, in the order sent.
    const std::vector<std::string>& SentFamilies() const { return m_sentFamilies; }

    void InitCommonParams();
    void RefreshCommonParams();
    void RefreshUserAgentInfo();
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
    // Whether a family's latest send is still waiting for its outcome.
    bool IsPending(const std::string& family) const;

    // The server address ("<origin>/lumafox"); its default points at the devserver.
    const std::string& BaseUrl() const { return m_baseUrl; }
    void SetBaseUrl(std::string url) { m_baseUrl = std::move(url); }
    // The timer module the time-outs run on (the framework's unless a test gives one).
    void SetTimerManager(Framework::Timer::ITimerManager* timers) { m_timers = timers; }

    // Rank uploads belong to the game-play families, which come later: stand-ins that count.
    // Uploads the grand-level rank entry; the play manager sends 1 at every level end.
    void GameRankUploadGrandLevel(int32_t value) {
        ++m_grandLevelUploads;
        (void)value;
    }
    // Rank start of a level, from the level controller.
    void GameRankStartGame() { ++m_rankStarts; }
    int32_t GrandLevelUploads() const { return m_grandLevelUploads; }
    int32_t RankStarts() const { return m_rankStarts; }

    // How often each stand-in operation was called (the shell's tests check their call sites).
    int32_t InitCalls() const { return m_initCalls; }
    int32_t UploadPlayTimeCalls() const { return m_uploadCalls; }
    int32_t UploadedSeconds() const { return m_uploadedSeconds; }
    // Visitor logins asked for from outside (the new-day login); Init's own is not counted.
    int32_t LoginVisitorCalls() const { return m_loginCalls; }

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

    template <class RootT, class EventT>
    void SendTyped(const Family& family, const ParamMap& custom,
                   std::shared_ptr<RootT>(NetData::*slot), std::function<void(const RootT&)> follow,
                   std::function<void(HTTPMsgStateType, const RootT*)> failExtra, Action onsuccess,
                   Action onfail);
    void SendPlain(const Family& family, const ParamMap& custom);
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
};

}  // namespace Pellimorne::AppComponent
