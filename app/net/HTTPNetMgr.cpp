#include "app/net/HTTPNetMgr.h"

#include <cstdlib>

#include "app/net/AnswerReader.h"
#include "app/net/QATestMgr.h"
#include "engine/Application.h"
#include "engine/WallClock.h"
#include "engine/net/WebRequest.h"
#include "framework/content/SDKTools.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/core/ITimerManager.h"
#include "framework/core/Log.h"
#include "framework/data/AppConfig.h"
#include "framework/data/ClientSecrets.h"
#include "framework/data/IDataRecordManager.h"

namespace Pellimorne::AppComponent {

namespace {

constexpr const char* kDefaultBaseUrl = "http://127.0.0.1:8765/lumafox";

std::string Flag(bool value) {
    return value ? "1" : "0";
}

std::string Secret(std::string_view field) {
    return Framework::ClientSecrets::Get(field).value_or("");
}

}  // namespace

void HTTPNetMgr::OnSingletonInit() {
    const char* server = std::getenv("BLOKORA_GAME_SERVER");
    m_baseUrl = server != nullptr && *server != '\0' ? server : kDefaultBaseUrl;
    m_appKey = Secret("appKey");
    m_appSecret = Secret("appSecret");
    m_deviceIdSuffix = Secret("deviceIdSuffix");
    RefreshUserAgentInfo();
    RefreshCommonParams();
    InitCommonParams();
}

Framework::Timer::ITimerManager* HTTPNetMgr::Timers() const {
    return m_timers != nullptr ? m_timers : Framework::FrameworkBoot::Timer();
}

void HTTPNetMgr::InitCommonParams() {
    auto& sdk = *Framework::SDKTools::Instance();
    auto& config = Framework::AppConfig::Instance();
    _uid.clear();
    _appVersion = config.MainVersion();
    _appVersionCode = std::to_string(config.VersionCode());
    _channel = sdk.GetChannelID();
    _deviceId = sdk.GetNewDeviceID();
    if (auto* records = Framework::FrameworkBoot::DataRecord()) {
        records->SetInt("CurrentVerCode", config.VersionCode());
    }
    _deviceId = QATestMgr::GetQADeviceId(_deviceId + m_deviceIdSuffix);
    _up = "ANDROID";
    _appTs.clear();
    _appSign.clear();
    _openUid.clear();
    RefreshCommonParams();
}

void HTTPNetMgr::RefreshCommonParams() {
    auto& sdk = *Framework::SDKTools::Instance();
    _isRoot = Flag(sdk.GetIsDeviceRooted());
    _simCardNum = std::to_string(sdk.GetSimCardNum());
    _isDeveMode = Flag(sdk.GetIsDevMode());
    _isSimulator = Flag(sdk.GetIsEmulator());
}

void HTTPNetMgr::RefreshUserAgentInfo() {
    std::string platform = "Android;" + Engine::SystemInfo::OperatingSystem() + ";" +
                           Engine::SystemInfo::DeviceModel();
    std::string clean;
    for (char c : platform) {
        if (c != '(' && c != ')') clean += c;
    }
    m_userAgent = "marbello(" + clean + ")";
}

int64_t HTTPNetMgr::GetCurrentTime() {
    return Engine::WallClock::LocalNowMilliseconds() / 1000;
}

ParamMap HTTPNetMgr::GetCommonMap() {
    _appTs = std::to_string(GetCurrentTime());
    return ParamMap{
        {"app_key", m_appKey},      {"ver_name", _appVersion}, {"ver_code", _appVersionCode},
        {"channel", _channel},      {"device_id", _deviceId},  {"up", _up},
        {"app_ts", _appTs},         {"open_uid", _openUid},    {"root", _isRoot},
        {"sim_count", _simCardNum}, {"dev_mode", _isDeveMode}, {"simulator", _isSimulator}};
}

ParamMap& HTTPNetMgr::AddMapSign(ParamMap& map) {
    _appSign = GetSign(map, m_appSecret);
    map["app_sign"] = _appSign;
    return map;
}

void HTTPNetMgr::ResetTimer(Pending& pending) {
    if (pending.timer != -1) {
        if (auto* timers = Timers()) timers->Cancel(pending.timer);
    }
    pending.timer = -1;
}

bool HTTPNetMgr::IsPending(const std::string& family) const {
    auto it = m_pending.find(family);
    return it != m_pending.end() && it->second.serial != 0;
}

void HTTPNetMgr::Send(const Family& family, const ParamMap& custom, std::optional<std::string> body,
                      Handler handler) {
    Pending& pending = m_pending[family.name];
    ResetTimer(pending);
    uint64_t serial = m_nextSerial++;
    pending.serial = serial;
    std::string name = family.name;
    if (auto* timers = Timers()) {
        pending.timer = timers->Post2Scale(
            Framework::Timer::TimerCallback([this, name, serial, handler](int32_t) {
                Pending& p = m_pending[name];
                if (p.serial != serial) return;
                p.timer = -1;
                p.serial = 0;
                if (handler.Fail) handler.Fail(HTTPMsgStateType::TimeOutFail);
            }),
            kTimeOutSecond);
    }
    ParamMap map = GetCommonMap();
    for (const auto& [key, value] : custom) map[key] = value;
    AddMapSign(map);
    std::string url = m_baseUrl + "/api/" + family.path + "?" + GetParams(map);
    std::shared_ptr<Engine::WebRequest> request;
    if (family.post) {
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
            bool responded = web.GetResult() == Engine::WebRequest::Result::Success ||
                             web.GetResult() == Engine::WebRequest::Result::ProtocolError;
            OnRequest(name, serial, handler, responded, web.ResponseCode(), web.Text());
        }));
    request->Send();
}

void HTTPNetMgr::OnRequest(const std::string& family, uint64_t serial, const Handler& handler,
                           bool responded, long httpStatus, const std::string& body) {
    Pending& pending = m_pending[family];
    // An answer to a send that has timed out or been superseded changes nothing: its caller has
    // already had (or will have) exactly one outcome.
    if (pending.serial != serial) return;
    bool httpOk = (httpStatus >= 200 && httpStatus <= 299) || httpStatus == 304;
    if (!responded || !httpOk) {
        ResetTimer(pending);
        pending.serial = 0;
        if (handler.Fail) handler.Fail(HTTPMsgStateType::ResponseFail);
        return;
    }
    auto parsed = AnswerReader::Parse(body);
    if (!parsed) return;
    const nlohmann::json& root = *parsed;
    // Not an envelope, or a member of the wrong type: nothing now; the time-out reports it.
    bool envelope = root.is_object() &&
                    (!root.contains("status") || root["status"].is_number_integer()) &&
                    (!root.contains("desc") || root["desc"].is_string() || root["desc"].is_null());
    if (!envelope || (handler.Read && !handler.Read(root))) return;
    ResetTimer(pending);
    pending.serial = 0;
    int64_t status = root.value("status", int64_t{0});
    if (status == 1000) {
        if (handler.Success) handler.Success();
    } else if (handler.Fail) {
        handler.Fail(HTTPMsgStateType::StatusFail);
    }
}

void HTTPNetMgr::Init() {
    ++m_initCalls;
}

void HTTPNetMgr::GameRankUploadPlayTime(int32_t seconds) {
    ++m_uploadCalls;
    m_uploadedSeconds += seconds;
}

void HTTPNetMgr::SendLoginVisitorRequest(std::function<void()>, std::function<void()>) {
    ++m_loginCalls;
}

}  // namespace Pellimorne::AppComponent
