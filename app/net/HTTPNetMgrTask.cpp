// Task queries, task submits and the ad verifications.

#include <cctype>

#include "app/net/HTTPNetMgrSend.h"
#include "engine/WallClock.h"
#include "framework/core/UtilityNumber.h"
#include "framework/ui/FloatMessage.h"

namespace Pellimorne::AppComponent {

using namespace App;  // the result events
using R = HTTPNetMgr::HTTPMsgStateType;

namespace {

void Toast(const std::string& text) {
    Framework::UI::FloatMessage::Show(text, 2);
}

// The three texts of a text-variant failure: the server's desc, no usable answer, time-out.
std::string FailText(R state, const std::string* desc, const char* noAnswer, const char* timeOut) {
    // The order of the tests decides the text. A time-out wins first, and desc is used only for
    // StatusFail with a root to read it from. StatusFail with a null desc falls through to
    // noAnswer, so callers may pass null whenever they have no parsed root. An empty desc is
    // returned as it is.
    if (state == R::TimeOutFail) return timeOut;
    if (state == R::StatusFail && desc != nullptr) return *desc;
    return noAnswer;
}

// A task key goes into the path: everything but letters, digits, "_" and "-" is escaped, so a
// key from the server can neither leave its path segment nor climb out of it.
std::string PathKey(const std::string& key) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The loop variable has to be unsigned: std::isalnum is undefined for negative values other
    // than EOF, and c >> 4 must stay within 0 to 15 to index the hex table. A multi-byte UTF-8
    // character is escaped byte by byte.
    for (unsigned char c : key) {
        if (std::isalnum(c) || c == '_' || c == '-') {
            out += char(c);
        } else {
            // Two upper-case hex digits follow the percent sign, high half first. "/" is 0x2F and
            // becomes "%2F", "." is 0x2E and becomes "%2E", so the key "../x" turns into
            // "%2E%2E%2Fx" and stays one segment. An empty key gives an empty string.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A family is a name, a flag and a path below the base URL. In this file the flag is false for the
// task queries and true for the submits and ad verifications. The name is also what IsPending is
// asked with, so two families should not share one unless they are meant to count as the same
// request.
const HTTPNetMgr::Family kTaskEveryDay1stAboard{"TaskEveryDay1stAboard", false,
                                                "auth/task/a_daily_reward"};
const HTTPNetMgr::Family kTaskDailyLogin{"TaskDailyLogin", false, "auth/task/daily/login"};
const HTTPNetMgr::Family kTaskInspire_Times{"TaskInspire_Times", false, "auth/task/inspire_times"};
const HTTPNetMgr::Family kTask_DailyPick{"Task_DailyPick", false, "auth/task/daily_pick"};
const HTTPNetMgr::Family kTaskLucky_crit{"TaskLucky_crit", false, "auth/task/lucky_crit"};
const HTTPNetMgr::Family kTask_WithDrawAD{"Task_WithDrawAD", false, "auth/task/a_withdraw_ad"};
const HTTPNetMgr::Family kGetTaskIdRandomDouble{"GetTaskIdRandomDouble", false,
                                                "auth/task/a_bubble_gkjl_red_packet"};
const HTTPNetMgr::Family kWithDrawSpinWheelSubmit{"WithDrawSpinWheelSubmit", true,
                                                  "auth/lottery/draw/award/money"};
constexpr const char* kAdVerifyPath = "auth/ad/inspire/verify";

// The ad verifications here share one path, so the name is what tells their families apart on the
// client. What was watched is told to the server by the parameters, not by the path.
HTTPNetMgr::Family AdFamily(const char* name) {
    return {name, true, kAdVerifyPath};
}

}  // namespace

std::string HTTPNetMgr::PlayTimeSince(const std::string& stamp) const {
    int64_t start = 0;
    // No stamp (or a broken one) measures nothing rather than failing the request.
    if (!Framework::Utility::Number::TryParseInt64(stamp, start)) return "0";
    // The stamp has to be UTC milliseconds in decimal, the same unit and clock as WallClock. A
    // stamp of "1700000000000" read at 1700000012500 gives "12500".
    return std::to_string(Engine::WallClock::UtcNowMilliseconds() - start);
}

void HTTPNetMgr::UserInfoAfter(float seconds) {
    // Zero or less sends within this call, and a positive delay goes through After. The delayed
    // lambda holds this, so the manager has to exist when it runs. Both callbacks are null because
    // the refresh is a side effect that no caller waits for.
    if (seconds <= 0) {
        SendUserInfoRequest(nullptr, nullptr);
    } else {
        After(seconds, [this] { SendUserInfoRequest(nullptr, nullptr); });
    }
}

// ---- task queries ----

void HTTPNetMgr::SendTaskEveryDay1stAboardRequest(Action onsuccess, Action onfail) {
    // The record type, the event type, the flag and the slot all belong to one query and have to
    // be changed together. This query also sends taskKey, with the same text as the last segment
    // of its path. The four queries after it that use SendFresh add no parameters of their own.
    SendFresh<NetRecords::TaskEveryDay1stAboardRoot, HTTPMsgReceive_TaskEveryDay1stAboardEventArgs>(
        &NetData::_isLatest_TaskEveryDay1st, kTaskEveryDay1stAboard,
        {{"taskKey", "a_daily_reward"}}, &NetData::MsgReceive_TaskEveryDay1stAboard, nullptr,
        std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendTaskDailyLoginRequest(Action onsuccess, Action onfail) {
    SendFresh<NetRecords::TaskDailyLoginRoot, HTTPMsgReceive_TaskDailyLoginEventArgs>(
        &NetData::_isLatest_TaskDailyLogin, kTaskDailyLogin, {},
        &NetData::MsgReceive_TaskDailyLogin, nullptr, std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendTaskInspire_TimesRequest(Action onsuccess, Action onfail) {
    SendFresh<NetRecords::TaskInspire_TimesRoot, HTTPMsgReceive_TaskInspire_TimesEventArgs>(
        &NetData::_isLatest_TaskInspire_Time, kTaskInspire_Times, {},
        &NetData::MsgReceive_TaskInspire_Times, nullptr, std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendTask_DailyPickRequest(Action onsuccess, Action onfail) {
    SendFresh<NetRecords::Task_DailyPickRoot, HTTPMsgReceive_DailyPickEventArgs>(
        &NetData::_isLatest_DailyPick, kTask_DailyPick, {}, &NetData::MsgRecieve_DailyPick, nullptr,
        std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendTaskLucky_critRequest(Action onsuccess, Action onfail) {
    // SendWithdrawLuckyCritTaskSubmitRequest calls this as its follow-up with both callbacks null,
    // so neither may be taken as set.
    SendFresh<NetRecords::TaskLucky_critRoot, HTTPMsgReceive_TaskLucky_critEventArgs>(
        &NetData::_isLatest_TaskLucky_Crit, kTaskLucky_crit, {},
        &NetData::MsgReceive_TaskLucky_crit, nullptr, std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendTask_WithDrawADRequest(Action onsuccess, Action onfail) {
    // This goes through SendTyped, so unlike the queries above it has no _isLatest_ flag in
    // NetData to pass.
    SendTyped<NetRecords::TaskTaskKeyRoot, HTTPMsgRecieve_WithDrawADEventArgs>(
        kTask_WithDrawAD, {}, &NetData::MsgReceive_MsgRecieve_WithDrawAD, nullptr,
        [](R state, const NetRecords::TaskTaskKeyRoot* root) {
            // The root can be null here, so the address of desc is taken only after the test. A
            // refusal shows the server's own words, a time-out shows "网络超时", and anything else
            // shows the fixed text.
            Toast(FailText(state, root ? &root->desc : nullptr, "网络错误", "网络超时"));
        },
        std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendTask_GetDailyPickKeyAndIDRequest(Action onsuccess, Action onfail,
                                                      std::string key) {
    // The family is built for each call because the key is part of the path: "a/b" asks for
    // "auth/task/a%2Fb". The name stays the same whatever the key is.
    Family family{"Task_GetDailyPickKeyAndID", false, "auth/task/" + PathKey(key)};
    SendTyped<NetRecords::TaskTaskKeyRoot, NoEvent>(
        family, {}, &NetData::MsgRecieve_DailyPickKeyAndID, nullptr,
        [](R state, const NetRecords::TaskTaskKeyRoot* root) {
            Toast(FailText(state, root ? &root->desc : nullptr, "网络消息失败", "网络超时"));
        },
        std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendGetTaskIdRandomDoubleRequest(Action onsuccess, Action onfail) {
    // The previous task id is read from the store at the moment of sending, so the store has to
    // hold the right one before this is called.
    SendTyped<NetRecords::TaskTaskKeyRoot, HTTPMsgReceive_GetTaskIdRandomDoubleEventArgs>(
        kGetTaskIdRandomDouble, {{"pre_task_id", NetData::Instance()->RandomPacketTaskId()}},
        &NetData::MsgReceive_GetTaskIdRandomDouble, nullptr,
        [](R, const NetRecords::TaskTaskKeyRoot*) {
            // Each failure state empties the slot, so a task id from an earlier answer cannot be
            // mistaken for the result of this request. No toast is shown; a caller that wants to
            // tell the player has to do so in onfail.
            NetData::Instance()->MsgReceive_GetTaskIdRandomDouble.reset();
        },
        std::move(onsuccess), std::move(onfail));
}

// ---- task submits ----

template <class EventT>
void HTTPNetMgr::SendTaskSubmit(
    const Family& family, std::shared_ptr<NetRecords::TaskSubmitRoot>(NetData::*slot),
    const std::string& key, const std::string& id,
    std::function<void(const NetRecords::TaskSubmitRoot&)> follow,
    std::function<void(HTTPMsgStateType, const NetRecords::TaskSubmitRoot*)> failExtra,
    Action onsuccess, Action onfail) {
    // The key travels twice: escaped in the path, and signed as it is in the query.
    Family formatted{family.name, true, family.path + PathKey(key)};
    // The key is appended directly, so family.path has to end in a slash: with
    // "auth/task/submit/", key "sk" and id "77" the path is "auth/task/submit/sk" and the
    // parameters are taskKey=sk, task_id=77 and position=reward. The flag is set to true above
    // whatever the passed family says. slot, follow and failExtra may be null, as the callers
    // below show.
    SendTyped<NetRecords::TaskSubmitRoot, EventT>(
        formatted, {{"taskKey", key}, {"task_id", id}, {"position", "reward"}}, slot,
        std::move(follow), std::move(failExtra), std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendTask_Submit_DailyPickRequest(Action onsuccess, Action onfail) {
    auto* store = NetData::Instance();
    // The key and id are those the store holds now. With a null slot and NoEvent this submit
    // leaves no record in NetData, so the changed balance is fetched by the follow-up, which asks
    // for the user info without delay.
    SendTaskSubmit<NoEvent>(
        {"Task_Submit_DailyPick", true, "auth/task/submit/"}, nullptr, store->DailyPickItemKey(),
        store->DailyPickItemID(), [this](const auto&) { UserInfoAfter(0); },
        [](R state, const NetRecords::TaskSubmitRoot* root) {
            Toast(FailText(state, root ? &root->desc : nullptr, "网络消息失败", "网络超时"));
        },
        std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendWithdrawLuckyCritTaskSubmitRequest(Action onsuccess, Action onfail,
                                                        std::string key, std::string id) {
    // The follow-up asks for the lucky-crit task again, because the submit uses up the state that
    // was fetched before it. It passes null callbacks, so the caller's own pair belongs to the
    // submit alone.
    SendTaskSubmit<HTTPMsgReceive_WithdrawLuckyCritTaskSubmitEventArgs>(
        {"WithdrawLuckyCritTaskSubmit", true, "auth/task/submit/"},
        &NetData::MsgReceive_WithdrawLuckyCritTaskSubmit, key, id,
        [this](const auto&) { SendTaskLucky_critRequest(nullptr, nullptr); },
        [this](R state, const NetRecords::TaskSubmitRoot* root) {
            // Without an answer the sister families' texts stand in, never an older refusal.
            if (state == R::StatusFail && root != nullptr) {
                // The member keeps the text of the latest refusal after the toast is gone. A
                // time-out or a missing answer takes the other branch and leaves it unchanged.
                _luckyCirtFailDesc = root->desc;
                Toast(_luckyCirtFailDesc);
            } else {
                // Passing null for desc limits FailText to its two fixed texts, so even StatusFail
                // without a root ends in "网络消息失败".
                Toast(FailText(state, nullptr, "网络消息失败", "网络超时"));
            }
        },
        std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendWithDrawDailyLoginSubmitRequest(Action onsuccess, Action onfail,
                                                     std::string key, std::string id) {
    // Both hooks are null: nothing is fetched afterwards and no toast is shown from here. The
    // caller refreshes what it displays and reports a failure through its callbacks.
    SendTaskSubmit<HTTPMsgReceive_WithDrawDailyLoginSubmitEventArgs>(
        {"WithDrawDailyLoginSubmit", true, "auth/task/submit/"},
        &NetData::MsgReceive_WithDrawDailyLoginSubmit, key, id, nullptr, nullptr,
        std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendWithdrawDailyTaskSubmitRequest(Action onsuccess, Action onfail,
                                                    std::string key, std::string id) {
    // Built like the daily-login submit, with its own name, event and slot. The path prefix is the
    // same, so the key is what leads the server to the right task.
    SendTaskSubmit<HTTPMsgReceive_WithdrawDailyTaskSubmitEventArgs>(
        {"WithdrawDailyTaskSubmit", true, "auth/task/submit/"},
        &NetData::MsgReceive_WithdrawDailyTaskSubmit, key, id, nullptr, nullptr,
        std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendWithDrawSpinWheelSubmitRequest(Action onsuccess, Action onfail,
                                                    std::string id) {
    // SendTaskSubmit does not fit here: the path is fixed, the award is named by award_id alone,
    // and the answer has a record type of its own.
    SendTyped<NetRecords::TaskSubmitSpinWheelRoot, HTTPMsgReceive_WithDrawSpinWheelSubmitEventArgs>(
        kWithDrawSpinWheelSubmit, {{"award_id", id}}, &NetData::MsgReceive_WithDrawSpinWheelSubmit,
        nullptr, nullptr, std::move(onsuccess), std::move(onfail));
}

// ---- ad verification ----

template <class EventT>
void HTTPNetMgr::SendAdVerify(const Family& family,
                              std::shared_ptr<NetRecords::AdInspireCallbackRoot>(NetData::*slot),
                              std::string adSpace, std::string taskKey, std::string taskId,
                              std::string playTime, float userInfoDelay, Action onsuccess,
                              Action onfail) {
    // These six parameters make up a verification. ad_master and finish are fixed on this route; a
    // caller that needs other values uses one of the six-string overloads at the end, which build
    // the map themselves.
    ParamMap custom{{"ad_master", "topon"},
                    {"ad_space", std::move(adSpace)},
                    {"task_key", std::move(taskKey)},
                    {"task_id", std::move(taskId)},
                    {"finish", "1"},
                    {"play_time", std::move(playTime)}};
    std::function<void(const NetRecords::AdInspireCallbackRoot&)> follow;
    // Zero means no refresh at all, whereas UserInfoAfter(0) would send at once. The test keeps
    // the two meanings apart: with 0 follow stays empty, with 0.5 the user info is asked for half
    // a second after the follow-up runs.
    if (userInfoDelay > 0)
        follow = [this, userInfoDelay](const auto&) { UserInfoAfter(userInfoDelay); };
    SendTyped<NetRecords::AdInspireCallbackRoot, EventT>(
        family, custom, slot, std::move(follow), nullptr, std::move(onsuccess), std::move(onfail));
}

// Name gives both the method and the family: TaskLuckAdReward defines SendTaskLuckAdRewardRequest
// and sends under "TaskLuckAdReward". The Key and Id arguments are expressions pasted into the
// body, where they may use the local store, so they are evaluated at each call and not when the
// table is compiled. Renaming store breaks the entries below.
#define NET_AD_VERIFY(Name, Event, Slot, Space, Key, Id, Delay)                  \
    void HTTPNetMgr::Send##Name##Request(Action onsuccess, Action onfail) {      \
        auto* store = NetData::Instance();                                       \
        SendAdVerify<Event>(AdFamily(#Name), Slot, Space, Key, Id,               \
                            PlayTimeSince(store->RewardAdStartTimeStamp), Delay, \
                            std::move(onsuccess), std::move(onfail));            \
    }

// The last argument is the user-info delay: two entries use 1 second, two use 0.5, and those with
// 0 start no refresh. The two level entries share ad space and task key and differ in task id,
// event, slot and delay. The daily-pick entry has an event but no slot, so its answer is not kept
// in NetData.
NET_AD_VERIFY(TaskEveryDay1stAboardAdReward, HTTPMsgReceive_TaskEveryDay1stAboardAdRewardEventArgs,
              &NetData::MsgReceive_TaskEveryDay1stAboardAdReward, "aboard",
              store->TaskDailyAboardKey(), store->TaskDailyAboardID(), 0)
NET_AD_VERIFY(TaskDailyLoginAdReward, HTTPMsgReceive_TaskDailyLoginAdRewardEventArgs,
              &NetData::MsgReceive_TaskDailyLoginAdReward, "DailyLogin", store->TaskDailyLoginKey(),
              store->TaskDailyLoginID(), 0)
NET_AD_VERIFY(Task_DailyPick_AdReward, HTTPMsgRecieve_DailyPickADRewardEventArgs, nullptr,
              "DailyPick", store->DailyPick_Ad_Key(), store->DailyPick_Ad_ID(), 0)
NET_AD_VERIFY(TaskDailyWithDrawAdREward, HTTPMsgReceive_TaskDailyWithDrawAdREwardEventArgs,
              &NetData::MsgReceive_TaskDailyWithDrawAdREward, "dailywithdraw",
              store->DayInspirePocketADKey(), store->DayInspirePocketADID(), 0)
NET_AD_VERIFY(TaskLevel4in1AdReward, HTTPMsgReceive_TaskLevel4in1AdRewardEventArgs,
              &NetData::MsgReceive_TaskLevel4in1AdReward, "level", "a_level_reward",
              store->GameStartLevelID(), 1.0f)
NET_AD_VERIFY(TaskLevelPassAdReward, HTTPMsgReceive_TaskLevelPassAdRewardEventArgs,
              &NetData::MsgReceive_TaskLevelPassAdReward, "level", "a_level_reward",
              store->LevelPassPacketTaskId(), 0.5f)
NET_AD_VERIFY(TaskLuckAdReward, HTTPMsgReceive_TaskLuckAdRewardEventArgs,
              &NetData::MsgReceive_TaskLuckAdReward, "luck", "a_lucky_red_packet",
              store->LuckPacketTaskId(), 1.0f)
NET_AD_VERIFY(TaskRandomAdReward, HTTPMsgReceive_TaskRandomAdRewardEventArgs,
              &NetData::MsgReceive_TaskRandomAdReward, "random", "a_bubble_gkjl_red_packet",
              store->RandomDoublePacketTaskId(), 0.5f)
NET_AD_VERIFY(TaskLuckyCritAdReward, HTTPMsgReceive_TaskLuckyCritAdRewardEventArgs,
              &NetData::MsgReceive_TaskLuckyCritAdReward, "Crit", "a_lucky_crit_ad",
              store->LuckyCritID(), 0)
NET_AD_VERIFY(Task_WithDrawAD_AdReward, HTTPMsgRecieve_WithDrawAD_AdRewardEventArgs,
              &NetData::MsgReceive_MsgRecieve_WithDrawAD_AdReward, "withdrawad",
              store->GetWithDrawAdTaskKey(), store->GetWithDrawAdTaskID(), 0)
#undef NET_AD_VERIFY

void HTTPNetMgr::SendTaskSpinWheelAdRewardRequest(Action onsuccess, Action onfail,
                                                  std::string space) {
    // The caller chooses the ad space, as the wheel can be reached from more than one. Task key
    // and id go out empty, the play time is measured from the stored start stamp, and the 0 means
    // that no user info is fetched afterwards.
    SendAdVerify<HTTPMsgReceive_TaskSpinWheelAdRewardEventArgs>(
        AdFamily("TaskSpinWheelAdReward"), &NetData::MsgReceive_TaskSpinWheelAdReward,
        std::move(space), "", "", PlayTimeSince(NetData::Instance()->RewardAdStartTimeStamp), 0,
        std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendTaskLevelPassAdRewardRequest(Action onsuccess, Action onfail,
                                                  std::string adMaster, std::string adSpace,
                                                  std::string task_key, std::string task_id,
                                                  std::string finish, std::string play_time) {
    // All six values are taken from the caller as given; in particular play_time is not measured
    // here. SendAdVerify cannot be used because it fixes ad_master and finish.
    ParamMap custom{{"ad_master", adMaster}, {"ad_space", adSpace}, {"task_key", task_key},
                    {"task_id", task_id},    {"finish", finish},    {"play_time", play_time}};
    // Name, slot, event and the half-second refresh equal those of the two-argument overload, so
    // listeners see no difference between the two. A change to one has to be made in the other.
    SendTyped<NetRecords::AdInspireCallbackRoot, HTTPMsgReceive_TaskLevelPassAdRewardEventArgs>(
        AdFamily("TaskLevelPassAdReward"), custom, &NetData::MsgReceive_TaskLevelPassAdReward,
        [this](const auto&) { UserInfoAfter(0.5f); }, nullptr, std::move(onsuccess),
        std::move(onfail));
}

void HTTPNetMgr::SendTaskRandomAdRewardRequest(Action onsuccess, Action onfail,
                                               std::string adMaster, std::string adSpace,
                                               std::string task_key, std::string task_id,
                                               std::string finish, std::string play_time) {
    // The same arrangement for the random reward: the caller's six values go out unchanged, with
    // no fallback for an empty one.
    ParamMap custom{{"ad_master", adMaster}, {"ad_space", adSpace}, {"task_key", task_key},
                    {"task_id", task_id},    {"finish", finish},    {"play_time", play_time}};
    // The refresh delay of 0.5 repeats the random entry of the table above and has to be kept
    // equal to it by hand.
    SendTyped<NetRecords::AdInspireCallbackRoot, HTTPMsgReceive_TaskRandomAdRewardEventArgs>(
        AdFamily("TaskRandomAdReward"), custom, &NetData::MsgReceive_TaskRandomAdReward,
        [this](const auto&) { UserInfoAfter(0.5f); }, nullptr, std::move(onsuccess),
        std::move(onfail));
}

}  // namespace Pellimorne::AppComponent
