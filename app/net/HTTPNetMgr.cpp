/*
 * Builds, signs and sends the game-server requests and turns their answers into callbacks, events
 * and stored data. Send merges the common fields with the family's own, signs them, starts a
 * time-out and hands the transfer's result to OnRequest, which matches it by serial number to the
 * family's pending record. Init starts the run: a version check, then the visitor login, whose
 * open_uid goes into later requests, then the user info, whose success releases a staggered series
 * of further requests. The common parameters, the pending records and the timer module are shared
 * by all of these, so the parameters must be filled before the first Send.
 */
#include "app/net/HTTPNetMgr.h"

#include <cstdlib>

#include "app/net/AnswerReader.h"
#include "app/net/HTTPMsgEvents.h"
#include "app/net/HTTPNetMgrSend.h"
#include "app/net/NetData.h"
#include "app/net/QATestMgr.h"
#include "app/shell/AppBoot.h"
#include "app/shell/DataAnalyzeComponent.h"
#include "app/shell/DataNodeComponent.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/EventComponent.h"
#include "app/shell/TimerComponent.h"
#include "engine/Application.h"
#include "engine/WallClock.h"
#include "engine/net/WebRequest.h"
#include "framework/content/SDKTools.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/core/ITimerManager.h"
#include "framework/core/Log.h"
#include "framework/core/VariableWrappers.h"
#include "framework/data/AppConfig.h"
#include "framework/data/ClientSecrets.h"
#include "framework/data/IDataRecordManager.h"

namespace Pellimorne::AppComponent {

using namespace App;  // the result events

namespace {

// Send appends "/api/" and the family's path, so a base address must not end in a slash.
constexpr const char* kDefaultBaseUrl = "http://127.0.0.1:8765/lumafox";

// Query values are strings, so a bool travels as "1" or "0".
std::string Flag(bool value) {
    return value ? "1" : "0";
}

// A field missing from the client secrets becomes an empty string and start-up goes on.
std::string Secret(std::string_view field) {
    return Framework::ClientSecrets::Get(field).value_or("");
}

}  // namespace

// The secrets are read before InitCommonParams because it appends the device id suffix to the
// identifier it composes.
void HTTPNetMgr::OnSingletonInit() {
    const char* server = std::getenv("BLOKORA_GAME_SERVER");
    // A variable that is set but empty counts as unset and gives the default.
    m_baseUrl = server != nullptr && *server != '\0' ? server : kDefaultBaseUrl;
    m_appKey = Secret("appKey");
    m_appSecret = Secret("appSecret");
    m_deviceIdSuffix = Secret("deviceIdSuffix");
    LoadTouchSettings();
    // The user agent and the device checks are read once more, 30 s into the run.
    PostScale(Framework::Timer::TimerCallback([this](int32_t) { RefreshInfoPer30senconds(1); }),
              30.0f);
    // InitCommonParams does not build the user agent, so it is built here, before a Send puts it
    // in a header.
    RefreshUserAgentInfo();
    RefreshCommonParams();
    InitCommonParams();
}

// The injected timer module (tests), else the app's timer component, which a restart renews.
int32_t HTTPNetMgr::PostScale(Framework::Timer::TimerCallback callback, float seconds) {
    // The injected module wins even when the app's timer component exists, so tests drive time
    // themselves.
    if (m_timers != nullptr) return m_timers->Post2Scale(std::move(callback), seconds);
    if (auto* timer = Framework::FrameworkBoot::Timer()) {
        return timer->Post2Scale(std::move(callback), seconds);
    }
    // With no timer module the callback is dropped. The -1 is also the "no timer" mark in Pending,
    // so ResetTimer has nothing to cancel.
    return -1;
}

// Chooses the timer module as PostScale does, but queues through Post2Real.
int32_t HTTPNetMgr::PostReal(Framework::Timer::TimerCallback callback, float seconds) {
    if (m_timers != nullptr) return m_timers->Post2Real(std::move(callback), seconds);
    if (auto* timer = Framework::FrameworkBoot::Timer()) {
        return timer->Post2Real(std::move(callback), seconds);
    }
    return -1;
}

// An id means something only to the module that issued it, so the choice here has to follow the
// same order as in PostScale and PostReal.
void HTTPNetMgr::CancelTimer(int32_t id) {
    if (m_timers != nullptr) {
        m_timers->Cancel(id);
    } else if (auto* timer = Framework::FrameworkBoot::Timer()) {
        timer->Cancel(id);
    }
}

// False means that PostScale and PostReal would return -1 and drop their callback.
bool HTTPNetMgr::HasTimers() const {
    return m_timers != nullptr || Framework::FrameworkBoot::Timer() != nullptr;
}

// Starts the identity afresh: uid and open_uid are emptied, so requests go out without them until
// a visitor login answers. Init calls this again on each retry while the device identifier is
// missing.
void HTTPNetMgr::InitCommonParams() {
    auto& sdk = *Framework::SDKTools::Instance();
    auto& config = Framework::AppConfig::Instance();
    _uid.clear();
    _appVersion = config.MainVersion();
    _appVersionCode = std::to_string(config.VersionCode());
    _channel = sdk.GetChannelID();
    _deviceId = sdk.GetNewDeviceID();
    if (auto* records = AppBoot::DataRecord())
        records->SetInt("CurrentVerCode", config.VersionCode());
    // When the SDK has no identifier yet, the string handed over here is the bare suffix, which is
    // what Init tests for.
    _deviceId = QATestMgr::Instance()->GetQADeviceId(_deviceId + m_deviceIdSuffix);
    _up = "ANDROID";
    // Both stay empty until a send: GetCommonMap fills the time stamp and AddMapSign the
    // signature.
    _appTs.clear();
    _appSign.clear();
    _openUid.clear();
    RefreshCommonParams();
}

// Unlike InitCommonParams this leaves uid, open_uid and the device id alone, so a login that
// finished in the first 30 s survives. The timer argument is unused.
void HTTPNetMgr::RefreshInfoPer30senconds(int32_t) {
    RefreshUserAgentInfo();
    RefreshCommonParams();
}

// The values are kept as the strings GetCommonMap sends, so a change on the device shows in
// requests only after the next call.
void HTTPNetMgr::RefreshCommonParams() {
    auto& sdk = *Framework::SDKTools::Instance();
    _isRoot = Flag(sdk.GetIsDeviceRooted());
    _simCardNum = std::to_string(sdk.GetSimCardNum());
    _isDeveMode = Flag(sdk.GetIsDevMode());
    _isSimulator = Flag(sdk.GetIsEmulator());
}

// The description is wrapped in one pair of parentheses, so those inside it are removed first:
// "Android;Android OS 13 (API 33);X1" becomes "marbello(Android;Android OS 13 API 33;X1)".
void HTTPNetMgr::RefreshUserAgentInfo() {
    std::string platform = "Android;" + Engine::SystemInfo::OperatingSystem() + ";" +
                           Engine::SystemInfo::DeviceModel();
    std::string clean;
    for (char c : platform) {
        if (c != '(' && c != ')') clean += c;
    }
    m_userAgent = "marbello(" + clean + ")";
}

// Whole seconds of the local wall clock, not UTC; the division drops the milliseconds, so
// 1700000000999 gives 1700000000.
int64_t HTTPNetMgr::GetCurrentTime() {
    return Engine::WallClock::LocalNowMilliseconds() / 1000;
}

// Takes a new time stamp on each call and keeps it in _appTs. app_sign is absent on purpose: it
// can be computed only once the family's own fields are in the map.
ParamMap HTTPNetMgr::GetCommonMap() {
    _appTs = std::to_string(GetCurrentTime());
    return ParamMap{
        {"app_key", m_appKey},      {"ver_name", _appVersion}, {"ver_code", _appVersionCode},
        {"channel", _channel},      {"device_id", _deviceId},  {"up", _up},
        {"app_ts", _appTs},         {"open_uid", _openUid},    {"root", _isRoot},
        {"sim_count", _simCardNum}, {"dev_mode", _isDeveMode}, {"simulator", _isSimulator}};
}

// The signature covers the map as it stands on entry, before app_sign is inserted. A field added
// or changed afterwards would no longer match it, so this has to be the last step before the URL
// is built.
ParamMap& HTTPNetMgr::AddMapSign(ParamMap& map) {
    _appSign = GetSign(map, m_appSecret);
    map["app_sign"] = _appSign;
    return map;
}

// Setting -1 afterwards makes a second call harmless and keeps an old id from being cancelled
// later.
void HTTPNetMgr::ResetTimer(Pending& pending) {
    if (pending.timer != -1) {
        CancelTimer(pending.timer);
    }
    pending.timer = -1;
}

// Serial 0 means that no send is waiting. find is used so that asking about a family never sent
// does not create a record.
bool HTTPNetMgr::IsPending(const std::string& family) const {
    auto it = m_pending.find(family);
    return it != m_pending.end() && it->second.serial != 0;
}

// A family has one pending record, so a new send supersedes one still waiting: the old timer is
// cancelled and the new serial makes OnRequest drop the old answer, without calling the older
// send's handler.
void HTTPNetMgr::Send(const Family& family, const ParamMap& custom, std::optional<std::string> body,
                      Handler handler) {
    Pending& pending = m_pending[family.name];
    ResetTimer(pending);
    uint64_t serial = m_nextSerial++;
    pending.serial = serial;
    std::string name = family.name;
    {
        // The callback captures the name and serial, not the Pending reference, and looks the
        // record up again when it fires, since the family may have been sent anew by then.
        pending.timer =
            PostScale(Framework::Timer::TimerCallback([this, name, serial, handler](int32_t) {
                          // Clearing the serial before Fail makes a late answer to this send fall
                          // through in OnRequest, and lets Fail send the same family again.
                          Pending& p = m_pending[name];
                          if (p.serial != serial) return;
                          p.timer = -1;
                          p.serial = 0;
                          if (handler.Fail) handler.Fail(HTTPMsgStateType::TimeOutFail);
                      }),
                      kTimeOutSecond);
    }
    ParamMap map = GetCommonMap();
    // The family's fields go in after the common ones and replace a common field of the same name;
    // both are then signed together.
    for (const auto& [key, value] : custom) map[key] = value;
    AddMapSign(map);
    std::string url = m_baseUrl + "/api/" + family.path + "?" + GetParams(map);
    // The observer sees the final, signed URL before the transfer is created, which is how the
    // tests check the wire form.
    if (m_requestObserver) m_requestObserver(SentRequest{family.name, family.post, url, body});
    std::shared_ptr<Engine::WebRequest> request;
    if (family.post) {
        // POST families carry their signed fields in the query too; without a body an empty one is
        // sent.
        request = body ? Engine::WebRequest::Post(url, *body, "application/json")
                       : Engine::WebRequest::Post(url, "", "");
    } else {
        request = Engine::WebRequest::Get(url);
    }
    request->SetRequestHeader("User-Agent", m_userAgent);
    request->SetFromServer(true);
    request->OnCompleted(Engine::Delegate<void(Engine::AsyncOperation&)>(
        [this, name, serial, handler](Engine::AsyncOperation& op) {
            auto& web = static_cast<Engine::WebRequest&>(op);
            // A protocol error still means the server replied, so it counts as a response and
            // OnRequest judges it by its HTTP status.
            bool responded = web.GetResult() == Engine::WebRequest::Result::Success ||
                             web.GetResult() == Engine::WebRequest::Result::ProtocolError;
            OnRequest(name, serial, handler, responded, web.ResponseCode(), web.Text());
        }));
    request->Send();
}

// Ends in one of three ways: a transport or HTTP error fails at once, an unusable body leaves the
// send pending for its time-out, and a readable answer closes it with Success or Fail according to
// its status.
void HTTPNetMgr::OnRequest(const std::string& family, uint64_t serial, const Handler& handler,
                           bool responded, long httpStatus, const std::string& body) {
    Pending& pending = m_pending[family];
    // An answer to a send that has timed out or been superseded changes nothing: its caller has
    // already had (or will have) exactly one outcome.
    if (pending.serial != serial) return;
    // 304 passes along with the 2xx range; a 404 or 500 becomes ResponseFail without its body
    // being read.
    bool httpOk = (httpStatus >= 200 && httpStatus <= 299) || httpStatus == 304;
    if (!responded || !httpOk) {
        ResetTimer(pending);
        pending.serial = 0;
        if (handler.Fail) handler.Fail(HTTPMsgStateType::ResponseFail);
        return;
    }
    auto parsed = AnswerReader::Parse(body);
    // The timer and serial are left as they are, so IsPending stays true and the caller hears
    // TimeOutFail once the time-out runs down.
    if (!parsed) return;
    const nlohmann::json& root = *parsed;
    // Not an envelope, or a member of the wrong type: nothing now; the time-out reports it.
    bool envelope = root.is_object() &&
                    (!root.contains("status") || root["status"].is_number_integer()) &&
                    (!root.contains("desc") || root["desc"].is_string() || root["desc"].is_null());
    // Read runs whatever the status is, so the handler has the parsed record before either Success
    // or Fail is called.
    if (!envelope || (handler.Read && !handler.Read(root))) return;
    // The record is closed before the callbacks run: a callback may send the same family again,
    // and closing afterwards would wipe out that new send's timer and serial.
    ResetTimer(pending);
    pending.serial = 0;
    // A missing status reads as 0, so an empty object {} ends in StatusFail; 1000 alone is
    // success.
    int64_t status = root.value("status", int64_t{0});
    if (status == 1000) {
        if (handler.Success) handler.Success();
    } else if (handler.Fail) {
        handler.Fail(HTTPMsgStateType::StatusFail);
    }
}

namespace {

// Name, whether it is a POST, and the path after "/api/". The name is the key of the pending
// record, so two families sharing one would supersede each other's sends.
const HTTPNetMgr::Family kVersionCheck{"VersionCheck", false, "version/check"};
const HTTPNetMgr::Family kLoginVisitor{"LoginVisitor", true, "login/visitor"};
const HTTPNetMgr::Family kUserInfo{"UserInfo", false, "auth/user/info"};
const HTTPNetMgr::Family kUserInvite{"UserInvite", true, "auth/user/invite"};
const HTTPNetMgr::Family kUserLogout{"UserLogout", true, "auth/user/logoff"};
const HTTPNetMgr::Family kWordCheck{"WordCheck", true, "word/check"};
const HTTPNetMgr::Family kPromotionAppsList{"PromotionAppsList", false, "auth/game/website/list"};

}  // namespace

// The timer id is not kept, so a queued action cannot be called off, and it must hold whatever it
// needs until it runs.
void HTTPNetMgr::After(float seconds, Action action) {
    PostScale(Framework::Timer::TimerCallback([action](int32_t) { action(); }), seconds);
}

// The version check and the login run side by side; the login does not wait for the check's
// answer. m_initCalls also counts the retries made while the device identifier is missing.
void HTTPNetMgr::Init() {
    ++m_initCalls;
    // The bare suffix means the SDK gave an empty identifier. InitCommonParams asks again every
    // half second until there is one.
    if (_deviceId == m_deviceIdSuffix) {
        // No device identifier yet: nothing goes out until there is one.
        After(0.5f, [this] {
            InitCommonParams();
            Init();
        });
        return;
    }
    // A failed check is repeated once, and only when a network is reachable; the second send has
    // no failure action, so the repeats end there.
    SendVersionCheckRequest(nullptr, [this] {
        if (Engine::Network::InternetReachability() != Engine::NetworkReachability::NotReachable) {
            SendVersionCheckRequest(nullptr, nullptr);
        }
    });
    _reconnectDelayTime = 0;
    After(0.1f, [this] { SendLoginVisitor(nullptr, nullptr); });
    WatchReachability();
}

void HTTPNetMgr::SendVersionCheckRequest(Action onsuccess, Action onfail) {
    SendTyped<NetRecords::VersionCheckRoot, HTTPMsgReceive_VersionCheckEventArgs>(
        kVersionCheck, {}, &NetData::MsgReceive_VersionCheck,
        [](const NetRecords::VersionCheckRoot& root) {
            // Without data, or with a zero update_flag, the player is not sent to the update.
            if (!root.data || !root.data->update_flag) return;
            Framework::SDKTools::Instance()->GoToUpdateApp(root.data->ver_link, root.data->title,
                                                           root.data->ver_desc,
                                                           root.data->force_flag == 1, true);
        },
        nullptr, std::move(onsuccess), std::move(onfail));
}

// Publishes the login state under a data node for other components; without a data node component
// nothing is recorded.
void HTTPNetMgr::SetLoginNode(bool value) {
    if (auto* nodes = AppBoot::DataNode()) {
        nodes->SetData("CORVEL_LOGIN", std::unique_ptr<Framework::Variable<>>(
                                           std::make_unique<Framework::Variable<bool>>(value)));
    }
}

// Counts the logins asked for through this method. Init goes straight to SendLoginVisitor, so its
// own login is not in m_loginCalls.
void HTTPNetMgr::SendLoginVisitorRequest(Action onsuccess, Action onfail) {
    ++m_loginCalls;
    SendLoginVisitor(std::move(onsuccess), std::move(onfail));
}

// Whatever the kind of failure, the login node is set to false.
void HTTPNetMgr::SendLoginVisitor(Action onsuccess, Action onfail) {
    SendTyped<NetRecords::LoginVisitorRoot, HTTPMsgReceive_LoginVisitorEventArgs>(
        kLoginVisitor, {}, &NetData::MsgReceive_LoginVisitor,
        [this](const NetRecords::LoginVisitorRoot& root) { OnLoginVisitorSuccess(root); },
        [this](HTTPMsgStateType, const NetRecords::LoginVisitorRoot*) { SetLoginNode(false); },
        std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::OnLoginVisitorSuccess(const NetRecords::LoginVisitorRoot& root) {
    SetLoginNode(true);
    if (!root.data || root.data->open_uid.empty()) {
        // A success without an identity cannot start the chain; the next login may.
        Framework::Log::Error("Visitor login answer carries no open_uid; login chain not started.");
        return;
    }
    // The identity has to be in place before the callbacks below and the user info request,
    // because GetCommonMap puts _openUid into each request.
    _openUid = root.data->open_uid;
    _uid = std::to_string(root.data->uid);
    if (auto* records = AppBoot::DataRecord()) {
        records->SetString("open_uid", _openUid);
        records->SetString("uid", _uid);
    }
    if (m_userLoginDone) m_userLoginDone();
    if (auto* analytics = AppBoot::DataAnalyze()) analytics->Login();
    // The rest of the chain hangs on the user info: if that request fails, OnUserInfoDoneTodo does
    // not run.
    After(0.1f, [this] { SendUserInfoRequest([this] { OnUserInfoDoneTodo(); }, nullptr); });
}

// The login chain passes OnUserInfoDoneTodo as the success action; the refresh after an invite
// passes none, so it does not start the series of requests again.
void HTTPNetMgr::SendUserInfoRequest(Action onsuccess, Action onfail) {
    SendTyped<NetRecords::UserInfoRoot, HTTPMsgReceive_UserInfoEventArgs>(
        kUserInfo, {}, &NetData::MsgReceive_UserInfo,
        [](const NetRecords::UserInfoRoot&) { FirePlain<RefreshUseInfoDataEventArgs>(); }, nullptr,
        std::move(onsuccess), std::move(onfail));
}

// Queues ten steps 0.05 s apart, from 0.10 to 0.55 s, all counted from this moment. No step waits
// for the answer of the one before, so a failed request does not hold up the rest.
void HTTPNetMgr::OnUserInfoDoneTodo() {
    struct Step {
        float delay;
        const char* family;
        void (*send)(HTTPNetMgr&);
    };
    // Static because the timer callbacks keep a reference to their step and run after this method
    // has returned.
    static const Step steps[] = {
        {0.10f, "GameRankUser", [](HTTPNetMgr& n) { n.SendGameRankUserRequest(nullptr, nullptr); }},
        {0.15f, nullptr, [](HTTPNetMgr& n) { n.LoginActionsTodo(); }},
        {0.20f, "WithdrawAccountInfo",
         [](HTTPNetMgr& n) { n.SendWithdrawAccountInfoRequest(nullptr, nullptr); }},
        {0.25f, "SavingBox", [](HTTPNetMgr& n) { n.SendSavingBoxRequest(nullptr, nullptr); }},
        {0.30f, "WithdrawProducts",
         [](HTTPNetMgr& n) {
             n.SendWithdrawProductsRequest(nullptr, nullptr, ProductType::wechat);
         }},
        {0.35f, "CouponWithdrawProducts",
         [](HTTPNetMgr& n) {
             n.SendCouponWithdrawProductsRequest(nullptr, nullptr, ProductType::wechat);
         }},
        {0.40f, "WithdrawProductAlipay",
         [](HTTPNetMgr& n) {
             n.SendWithdrawProductAlipayRequest(nullptr, nullptr, ProductType::alipay);
         }},
        {0.45f, "CouponWithdrawProductsAli",
         [](HTTPNetMgr& n) {
             n.SendCouponWithdrawProductsAliRequest(nullptr, nullptr, ProductType::alipay);
         }},
        {0.50f, "InviteContributionDegrees",
         [](HTTPNetMgr& n) { n.SendInviteContributionDegreesRequest(nullptr, nullptr); }},
        {0.55f, "UserInviteFriends",
         [](HTTPNetMgr& n) { n.SendUserInviteFriendsRequest(nullptr, nullptr); }},
    };
    for (const Step& step : steps) {
        After(step.delay, [this, &step] {
            // The step that runs the queued login actions has no family name and is not recorded,
            // so ten steps leave nine entries, the count the tests' LogIn waits for.
            if (step.family != nullptr) m_sentFamilies.push_back(step.family);
            step.send(*this);
        });
    }
}

// Only queues the action, even when the player is already logged in; it runs the next time
// LoginActionsTodo does. An empty action is ignored, as calling it later would throw.
void HTTPNetMgr::ExecuteLoginTodoAction(Action action) {
    if (!action) return;
    std::lock_guard lock(m_todoLock);
    LoginActionsTodoList.push_back(std::move(action));
}

void HTTPNetMgr::LoginActionsTodo() {
    // The lock is held through the clear, so an action queued from another thread waits and lands
    // in the emptied list instead of being cleared unrun.
    std::lock_guard lock(m_todoLock);
    // The size is read anew on each turn, so an action appended during the loop still runs in this
    // pass.
    for (size_t i = 0; i < LoginActionsTodoList.size(); ++i) {
        // Runs a copy, so the callable stays valid even if the list grows while it runs.
        Action action = LoginActionsTodoList[i];
        action();
    }
    LoginActionsTodoList.clear();
}

void HTTPNetMgr::SendUserInviteRequest(std::string inviteCode, Action onsuccess,
                                       std::function<void(const std::string&)> onfail) {
    // Carries the message from the failure hook, which knows the state and the answer, to the
    // final callback, which takes no arguments. Shared ownership keeps it alive until the outcome
    // arrives.
    auto text = std::make_shared<std::string>();
    SendTyped<NetRecords::UserInviteRoot, HTTPMsgReceive_UserInviteEventArgs>(
        kUserInvite, {{"invite_code", inviteCode}}, &NetData::MsgReceive_UserInvite,
        [this](const NetRecords::UserInviteRoot&) {
            // Fetches the user info again after an accepted invite, without the login chain's
            // follow-up.
            After(0.1f, [this] { SendUserInfoRequest(nullptr, nullptr); });
        },
        [text](HTTPMsgStateType state, const NetRecords::UserInviteRoot* root) {
            *text = state == HTTPMsgStateType::TimeOutFail ? "网络超时"
                    : root != nullptr                      ? root->desc
                                                           : "网络连接失败";
        },
        std::move(onsuccess),
        [text, onfail] {
            // The hook must have run by now. An answer with status 1001 and desc "used" hands over
            // "used"; a time-out or a lost connection gives the fixed text instead.
            if (onfail) onfail(*text);
        });
}

// Both hooks are null, so this method does nothing of its own with the answer; the caller acts on
// the outcome through its callbacks.
void HTTPNetMgr::SendUserLogoutRequest(std::string reason, Action onsuccess, Action onfail) {
    SendTyped<NetRecords::UserLogoutRoot, HTTPMsgReceive_UserLogoutEventArgs>(
        kUserLogout, {{"reason", reason}}, &NetData::MsgReceive_UserLogout, nullptr, nullptr,
        std::move(onsuccess), std::move(onfail));
}

// The text to check travels as a signed query field, although the family is a POST.
void HTTPNetMgr::SendWordCheckRequest(std::string content, Action onsuccess, Action onfail) {
    SendTyped<NetRecords::WordCheckRoot, HTTPMsgReceive_WordCheckEventArgs>(
        kWordCheck, {{"content", content}}, &NetData::MsgReceive_WordCheck, nullptr, nullptr,
        std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendPromotionAppsListRequest(Action onsuccess, Action onfail) {
    SendTyped<NetRecords::PromotionAppsListRoot, HTTPMsgReceive_PromotionAppsListEventArgs>(
        kPromotionAppsList, {{"game_cp_type", "0"}}, &NetData::MsgReceive_PromotionAppsList,
        nullptr, nullptr, std::move(onsuccess), std::move(onfail));
}

}  // namespace Pellimorne::AppComponent
