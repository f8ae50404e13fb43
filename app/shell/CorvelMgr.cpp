/*
 * Fetches configuration items over HTTP and applies them to shared switches, the age gate, stored
 * records and events. An item passes through LoadCorvel_AutoReconnect, LoadCorvel and Get, and
 * then either OnRequest or the timeout ends the attempt through Apply or Fail. m_items keeps the
 * callbacks, timer and serial of the current attempt for each name. A serial of 0 means nothing is
 * pending, and an answer with a different serial is ignored.
 */
#include "app/shell/CorvelMgr.h"

#include <cstdlib>
#include <limits>

#include "app/shell/AppBoot.h"
#include "app/shell/AppHooks.h"
#include "app/shell/CorvelFreshBtnEventArgs.h"
#include "app/shell/CorvelSwitches.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/EventComponent.h"
#include "app/shell/FreshYoungAgeLimitEventArgs.h"
#include "app/shell/IsOpenFullModuleEventArgs.h"
#include "app/shell/IsOpenPromotionAppsWindowEventArgs.h"
#include "app/shell/TimerComponent.h"
#include "app/shell/YoungAgeMgr.h"
#include "engine/Debug.h"
#include "engine/net/WebRequest.h"
#include "framework/content/SDKTools.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/core/ITimerManager.h"
#include "framework/core/Log.h"
#include "framework/core/UtilityText.h"
#include "framework/data/AppConfig.h"
#include "framework/data/ClientSecrets.h"
#include "framework/data/Encrypt.h"

namespace Pellimorne::App {

namespace {

constexpr float kItemSpacing = 0.01f;

using nlohmann::json;

// An int member: a JSON integer within range, or absent (0).
bool ReadInt(const json& object, const char* key, int32_t& out) {
    auto it = object.find(key);
    // An absent member leaves out untouched, so the caller's initial value stands. A member that
    // is present but null is not an integer and fails.
    if (it == object.end()) return true;
    if (!it->is_number_integer()) return false;
    // Large unsigned numbers are compared as unsigned: 18446744073709551615 read as int64_t would
    // become -1 and pass the range check.
    if (it->is_number_unsigned()) {
        if (it->get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())) return false;
    } else {
        int64_t v = it->get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
            return false;
        }
    }
    out = it->get<int32_t>();
    return true;
}

template <class E>
void FireEvent() {
    // The event object is created only when there is a component to take it.
    if (auto* events = AppComponent::AppBoot::Event()) events->Fire(E::EventId(), E::Create());
}

}  // namespace

const std::vector<std::string>& CorvelMgr::StartItems() {
    // Each string is the item_key in the URL, the key in m_items and the member looked up in the
    // answer's data, so all three change together.
    static const std::vector<std::string> items = {"APPSTORE_URL_CODE",
                                                   "IsOpenFullModule",
                                                   "IsOpenPromotionAppsWindow",
                                                   "IsShowRewardWithNoneClick",
                                                   "YoungAgeLimit",
                                                   "MainWindowElements",
                                                   "ForbidRules"};
    return items;
}

void CorvelMgr::OnSingletonInit() {
    const char* server = std::getenv("BLOKORA_CORVEL_SERVER");
    // An empty variable counts as unset.
    if (m_baseUrl.empty() && server != nullptr && *server != '\0') m_baseUrl = server;
    if (m_baseUrl.empty()) {
        // No configuration service is set (unit tests of the shell and the game): every switch
        // keeps its value, the anti-addiction gate is off and announced, and the client starts,
        // as after the last request. run.sh and the network tests set the service.
        YoungAgeMgr::Instance()->SetIsOpenYoungAgeLimit(false);
        FireEvent<FreshYoungAgeLimitEventArgs>();
        AppHooks::Net()->Init();
        return;
    }
    InitCorvelConfigs();
}

// The injected timer module (tests), else the app's timer component, which a restart renews.
int32_t CorvelMgr::PostScale(Framework::Timer::TimerCallback callback, float seconds) {
    if (m_timers != nullptr) return m_timers->Post2Scale(std::move(callback), seconds);
    if (auto* timer = AppComponent::AppBoot::Timer())
        return timer->Post2Scale(std::move(callback), seconds);
    // ResetTimer cancels only ids above 0, so this -1 can be stored in an Item like a real id.
    return -1;
}

int32_t CorvelMgr::PostReal(Framework::Timer::TimerCallback callback, float seconds) {
    if (m_timers != nullptr) return m_timers->Post2Real(std::move(callback), seconds);
    if (auto* timer = AppComponent::AppBoot::Timer())
        return timer->Post2Real(std::move(callback), seconds);
    // InitCorvelConfigs checks HasTimers first, since -1 here means that the step will not run.
    return -1;
}

void CorvelMgr::CancelTimer(int32_t id) {
    if (m_timers != nullptr) {
        m_timers->Cancel(id);
    } else if (auto* timer = AppComponent::AppBoot::Timer()) {
        timer->Cancel(id);
    }
}

bool CorvelMgr::HasTimers() const {
    return m_timers != nullptr || AppComponent::AppBoot::Timer() != nullptr;
}

void CorvelMgr::InitCorvelConfigs() {
    const auto& items = StartItems();
    // Without timers nothing can be spaced out, so the requests go out in one loop, and Get can
    // post no timeout for them either.
    if (!HasTimers()) {
        for (const auto& item : items) LoadCorvel_AutoReconnect(item, nullptr, nullptr);
        AppHooks::Net()->Init();
        return;
    }
    // Each item 10 ms after the one before; the client starts 10 ms after the last.
    for (size_t i = 0; i <= items.size(); ++i) {
        // i runs one past the last index. With seven items, i = 6 is sent after about 0.06 s and i
        // = 7 starts the client after about 0.07 s, whether or not answers have arrived.
        float delay = kItemSpacing * float(i);
        auto step = [this, i, items](int32_t) {
            if (i < items.size()) {
                LoadCorvel_AutoReconnect(items[i], nullptr, nullptr);
            } else {
                AppHooks::Net()->Init();
            }
        };
        // The first item is sent within this call; the argument is ignored by the step.
        if (i == 0) {
            step(1);
        } else {
            PostReal(Framework::Timer::TimerCallback(step), delay);
        }
    }
}

bool CorvelMgr::IsPending(const std::string& item) const {
    // A name that was never requested has no entry and counts as not pending.
    auto it = m_items.find(item);
    return it != m_items.end() && it->second.serial != 0;
}

void CorvelMgr::LoadCorvel_AutoReconnect(const std::string& item,
                                         std::function<void(int32_t)> onSuccess,
                                         std::function<void(int32_t)> onFail) {
    auto final = [item, onFail] {
        Framework::Log::Error("Corvel:加载配置 " + item + " 最终失败");
        if (onFail) onFail(1);
    };
    // By the time this callback runs, Fail has applied the item's default, so the retry starts
    // from default values and overwrites them if it succeeds.
    LoadCorvel(item, onSuccess, [this, item, onSuccess, onFail, final](int32_t) {
        if (onFail) onFail(0);
        if (Engine::Network::InternetReachability() != Engine::NetworkReachability::NotReachable) {
            LoadCorvel(item, onSuccess, [final](int32_t) { final(); });
        } else {
            // Offline there is no second attempt, so onFail gets 0 and then 1 in direct
            // succession.
            final();
        }
    });
}

void CorvelMgr::LoadCorvel(const std::string& item, std::function<void(int32_t)> onSuccess,
                           std::function<void(int32_t)> onFail) {
    Item& state = m_items[item];
    // Replaces the callbacks of an attempt still in flight; that attempt's caller hears neither
    // success nor failure, because its serial no longer matches after Get.
    state.onSuccess = std::move(onSuccess);
    // Wrapped to drop the argument: a single attempt reports 0 for any kind of failure. An empty
    // callback stays empty so that Fail can test for it.
    state.onFail = onFail ? std::function<void()>([onFail] { onFail(0); }) : nullptr;
    Get(item);
}

void CorvelMgr::ResetTimer(Item& item) {
    // A fresh Item holds 0, and -1 stands for no timer; neither is cancelled.
    if (item.timer > 0) {
        CancelTimer(item.timer);
    }
    item.timer = -1;
}

void CorvelMgr::Get(const std::string& name) {
    Item& item = m_items[name];
    ResetTimer(item);
    // Numbering starts at 1, which keeps 0 free for "not pending". If an item's first attempt had
    // serial 3 and its retry has 9, a late answer carrying 3 is ignored.
    uint64_t serial = m_nextSerial++;
    item.serial = serial;
    {
        item.timer = PostScale(Framework::Timer::TimerCallback([this, name, serial](int32_t) {
                                   Item& it = m_items[name];
                                   if (it.serial != serial) return;
                                   // This timer has fired, so its id is forgotten and a later
                                   // ResetTimer does not cancel it.
                                   it.timer = -1;
                                   // Cleared before Fail, whose callback may start the retry and
                                   // store a new serial; clearing afterwards would make the
                                   // retry's answer look stale.
                                   it.serial = 0;
                                   Fail(name, CorvelMsgFailType::TimeOut);
                               }),
                               kTimeOutSecond);
    }
    std::string appKey = Framework::ClientSecrets::Get("appKey").value_or("");
    std::string sign =
        Framework::Encrypt::Md532(Framework::ClientSecrets::Get("corvelSignText").value_or(""));
    // toupper is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (char& c : sign) c = char(std::toupper(static_cast<unsigned char>(c)));
    std::string url = m_baseUrl + "/corvel/api/app/config/v2/" + appKey +
                      "/base/prod/?item_key=" + name + "&sign=" + sign + "&version_code=" +
                      std::to_string(Framework::AppConfig::Instance().VersionCode()) +
                      "&channel=" + Framework::SDKTools::Instance()->GetChannelID();
    auto request = Engine::WebRequest::Get(url);
    request->SetFromServer(true);
    // The manager is a scene object: an answer that outlives it (a restart) is dropped.
    Engine::Ref<CorvelMgr> self(this);
    request->OnCompleted(Engine::Delegate<void(Engine::AsyncOperation&)>(
        [self, name, serial](Engine::AsyncOperation& op) {
            CorvelMgr* me = self.Get();
            if (me == nullptr) return;
            auto& web = static_cast<Engine::WebRequest&>(op);
            // A protocol error still means that the server answered; OnRequest then judges it by
            // the HTTP status.
            bool responded = web.GetResult() == Engine::WebRequest::Result::Success ||
                             web.GetResult() == Engine::WebRequest::Result::ProtocolError;
            me->OnRequest(name, serial, responded, web.ResponseCode(), web.Text());
        }));
    // Sent last, once the timeout and the completion handler are in place.
    request->Send();
}

void CorvelMgr::OnRequest(const std::string& name, uint64_t serial, bool responded, long httpStatus,
                          const std::string& body) {
    Item& item = m_items[name];
    // An answer to an attempt that has timed out or been replaced changes nothing: the item
    // already had its outcome.
    if (item.serial != serial) return;
    // Only 2xx goes on to parsing; 304 and 404 fail at once, like a lost connection.
    if (!responded || httpStatus < 200 || httpStatus > 299) {
        ResetTimer(item);
        item.serial = 0;
        Fail(name, CorvelMsgFailType::ResponseFail);
        return;
    }
    // With exceptions turned off, bad JSON gives a discarded value, which the is_object check
    // below rejects.
    json root = json::parse(body, nullptr, false);
    int32_t status = 0;
    json data = json::object();
    // A malformed answer returns with serial and timer untouched, so the item stays pending and a
    // posted timeout later reports the failure. A missing status stays 0 and ends as a status
    // failure instead.
    if (!root.is_object() || !ReadInt(root, "status", status)) return;
    // Missing or null data is read as an empty object, so a 1000 answer without data can still
    // succeed.
    if (root.contains("data") && !root["data"].is_null()) {
        if (!root["data"].is_object()) return;
        data = root["data"];
    }
    // Stays 0 for items whose record is not a single number, and for a number that is absent;
    // onSuccess then receives 0.
    int32_t served = 0;
    if (status == 1000) {
        // Check the record first, so a bad member fails the whole answer and applies nothing.
        if (!Apply(name, data, served)) return;
        ResetTimer(item);
        // Cleared before the callback, so that a new request for this item made inside it keeps
        // its own serial.
        item.serial = 0;
        if (item.onSuccess) item.onSuccess(served);
        return;
    }
    ResetTimer(item);
    item.serial = 0;
    Fail(name, CorvelMsgFailType::StatusFail);
}

void CorvelMgr::Fail(const std::string& name, CorvelMsgFailType) {
    // Applied before the callback, so the caller already sees the default values when it is told
    // of the failure.
    ApplyDefault(name);
    // Copied because the callback may call LoadCorvel for this same item, which replaces the
    // stored function while it would still be running.
    auto onFail = m_items[name].onFail;
    if (onFail) onFail();
}

bool CorvelMgr::Apply(const std::string& item, const json& data, int32_t& served) {
    if (item == "APPSTORE_URL_CODE") {
        auto it = data.find("APPSTORE_URL_CODE");
        // This item is only checked for shape; nothing is stored from it.
        if (it == data.end() || it->is_null()) return true;
        if (!it->is_object()) return false;
        auto code = it->find("app_url_code");
        return code == it->end() || code->is_string() || code->is_null();
    }
    if (item == "MainWindowElements" || item == "ForbidRules") {
        auto it = data.find(item);
        if (it != data.end() && !it->is_null() && !it->is_object()) return false;
        // An absent or null record becomes an empty object, so each field keeps the default of its
        // struct.
        const json record = it == data.end() || it->is_null() ? json::object() : *it;
        if (item == "MainWindowElements") {
            // Filled locally and assigned as a whole, so one bad member leaves the earlier
            // switches intact.
            MainWindowElements_JSON e;
            if (!(ReadInt(record, "Blitz", e.Blitz) && ReadInt(record, "FreeDraw", e.FreeDraw) &&
                  ReadInt(record, "TodayRemainingCash", e.TodayRemainingCash) &&
                  ReadInt(record, "PocketStorage", e.PocketStorage) &&
                  ReadInt(record, "Login", e.Login) &&
                  ReadInt(record, "DailyWithdraw", e.DailyWithdraw) &&
                  ReadInt(record, "Invite", e.Invite) &&
                  ReadInt(record, "ContributionLimit", e.ContributionLimit))) {
                return false;
            }
            CorvelSwitches::MainWindowElements = e;
            Engine::Debug::Log(Framework::Utility::Text::Format(
                "blitz:{0},dailyWithdraw:{1},invite:{2},login:{3},freedrwa:{4},"
                "todayremainingcash:{5},pocketstorage:{6}",
                e.Blitz, e.DailyWithdraw, e.Invite, e.Login, e.FreeDraw, e.TodayRemainingCash,
                e.PocketStorage));
            // Fired after the assignment, so that listeners read the new switches.
            FireEvent<CorvelFreshBtnEventArgs>();
            return true;
        }
        ForbidRules_JSON r;
        struct Field {
            const char* key;
            int32_t ForbidRules_JSON::*member;
        };
        // Pairs each JSON key with the member it fills; a new rule needs an entry here to be read.
        static const Field fields[] = {
            {"IsSMOpen", &ForbidRules_JSON::IsSMOpen},
            {"IsCustomOpen", &ForbidRules_JSON::IsCustomOpen},
            {"ClickNum", &ForbidRules_JSON::ClickNum},
            {"ClickRate", &ForbidRules_JSON::ClickRate},
            {"RewardClickNum", &ForbidRules_JSON::RewardClickNum},
            {"RewardClickRate", &ForbidRules_JSON::RewardClickRate},
            {"OnceClickNum", &ForbidRules_JSON::OnceClickNum},
            {"OnceClickRate", &ForbidRules_JSON::OnceClickRate},
            {"OnceRewardClickNum", &ForbidRules_JSON::OnceRewardClickNum},
            {"OnceRewardClickRate", &ForbidRules_JSON::OnceRewardClickRate},
            {"RoundShowNum", &ForbidRules_JSON::RoundShowNum},
            {"RoundCheckShowNum", &ForbidRules_JSON::RoundCheckShowNum},
            {"RoundCheckClickRate", &ForbidRules_JSON::RoundCheckClickRate},
            {"RoundRewardShowNum", &ForbidRules_JSON::RoundRewardShowNum},
            {"RoundRewardCheckShowNum", &ForbidRules_JSON::RoundRewardCheckShowNum},
            {"RoundRewardCheckClickRate", &ForbidRules_JSON::RoundRewardCheckClickRate},
        };
        for (const Field& f : fields) {
            if (!ReadInt(record, f.key, r.*f.member)) return false;
        }
        CorvelSwitches::ForbidRules = r;
        // Set only after a complete record has been stored, so the flag implies usable values.
        CorvelSwitches::HasForbidRules = true;
        return true;
    }
    // The remaining items are single integers stored under their own name; an absent one is
    // applied as 0.
    if (!ReadInt(data, item.c_str(), served)) return false;
    if (item == "IsOpenFullModule") {
        CorvelSwitches::IsOpenFullModule = served;
        FireEvent<IsOpenFullModuleEventArgs>();
        if (auto* records = AppComponent::AppBoot::DataRecord()) {
            // Only 1 and 0 change the stored flag. A served 2 still goes into the switch above but
            // leaves the record as it was.
            if (served == 1) records->SetBool("OpenLogoWindowHideElement", true);
            if (served == 0) records->SetBool("OpenLogoWindowHideElement", false);
        }
    } else if (item == "IsOpenPromotionAppsWindow") {
        CorvelSwitches::IsOpenPromotionAppsWindow = served;
        FireEvent<IsOpenPromotionAppsWindowEventArgs>();
    } else if (item == "IsShowRewardWithNoneClick") {
        CorvelSwitches::IsShowRewardWithNoneClick = served;
    } else if (item == "YoungAgeLimit") {
        // Only 1 turns the gate on; 0, an absent member or any other number turns it off.
        YoungAgeMgr::Instance()->SetIsOpenYoungAgeLimit(served == 1);
        FireEvent<FreshYoungAgeLimitEventArgs>();
    }
    return true;
}

// Items without a branch, such as ForbidRules, keep what an earlier answer set. Only YoungAgeLimit
// announces its default with an event; the other defaults change silently.
void CorvelMgr::ApplyDefault(const std::string& item) {
    if (item == "IsOpenFullModule") {
        // The stored OpenLogoWindowHideElement flag is left alone here, so it keeps the last
        // served choice.
        CorvelSwitches::IsOpenFullModule = 0;
    } else if (item == "IsOpenPromotionAppsWindow") {
        CorvelSwitches::IsOpenPromotionAppsWindow = 0;
    } else if (item == "IsShowRewardWithNoneClick") {
        CorvelSwitches::IsShowRewardWithNoneClick = 0;
    } else if (item == "YoungAgeLimit") {
        YoungAgeMgr::Instance()->SetIsOpenYoungAgeLimit(false);
        FireEvent<FreshYoungAgeLimitEventArgs>();
    } else if (item == "MainWindowElements") {
        CorvelSwitches::MainWindowElements = MainWindowElements_JSON{};
    }
}

}  // namespace Pellimorne::App
