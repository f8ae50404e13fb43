// Task queries, task submits, ad verifications and the lottery award.
#include <array>
#include <string>
#include <string_view>

#include "tools/devserver/Family.h"

namespace Blokora::DevServer {

using nlohmann::json;

namespace {

// How a task is finished: by an ad verification of its space, or by a submit once its progress
// reaches the limit.
enum class Finish { Ad, Submit };
// What a task's progress counts.
enum class Degree { None, CheckInDays, AdsToday, PickAds, CritPercent };

// The fixed rules of one task. What a device has done is kept in its JSON under the same key, so
// renaming a key cuts off the stored counts, ids and claims.
struct TaskDef {
    const char* key;
    const char* name;
    Finish finish;
    int64_t reward;  // gold
    int64_t coupons;
    int timesLimit;  // per day, or ever for the check-in days
    Degree degree = Degree::None;
    int degreeLimit = 0;
    bool daily = true;
    const char* amount = "";  // the daily pick's amount text
};

// Ad tasks feed submit tasks: finishing a_daily_pick_ad raises the progress of the a_daily_pick
// rows, and a_lucky_crit_ad that of the a_lucky_crit rows. These keys are repeated as literals in
// DegreeOf, the list handlers and kSpaces, so they have to change together. Rows that stop early
// take the defaults: no progress, limit 0, counted per day.
constexpr TaskDef kTasks[] = {
    {"a_daily_reward", "每日首次登录红包", Finish::Ad, 500, 2, 1},
    {"a_daily_login_ad", "签到翻倍", Finish::Ad, 100, 0, 3},
    {"a_daily_login_1", "连续签到第1天", Finish::Submit, 200, 1, 1, Degree::CheckInDays, 1, false},
    {"a_daily_login_2", "连续签到第2天", Finish::Submit, 300, 1, 1, Degree::CheckInDays, 2, false},
    {"a_daily_login_3", "连续签到第3天", Finish::Submit, 400, 1, 1, Degree::CheckInDays, 3, false},
    {"a_daily_login_4", "连续签到第4天", Finish::Submit, 500, 1, 1, Degree::CheckInDays, 4, false},
    {"a_daily_login_5", "连续签到第5天", Finish::Submit, 600, 2, 1, Degree::CheckInDays, 5, false},
    {"a_daily_login_6", "连续签到第6天", Finish::Submit, 800, 2, 1, Degree::CheckInDays, 6, false},
    {"a_daily_login_7", "连续签到第7天", Finish::Submit, 1200, 3, 1, Degree::CheckInDays, 7, false},
    {"a_day_inspire_ad", "看视频领红包", Finish::Ad, 100, 0, 20},
    {"a_inspire_red", "看5次视频开红包", Finish::Submit, 800, 2, 1, Degree::AdsToday, 5},
    {"a_inspire_gold", "看10次视频开金币", Finish::Submit, 1500, 3, 1, Degree::AdsToday, 10},
    {"a_daily_pick_ad", "每日提现视频", Finish::Ad, 50, 0, 8},
    {"a_daily_pick_1", "看1次视频", Finish::Submit, 1000, 0, 1, Degree::PickAds, 1, true, "0.01元"},
    {"a_daily_pick_2", "看2次视频", Finish::Submit, 2000, 0, 1, Degree::PickAds, 2, true, "0.02元"},
    {"a_daily_pick_3", "看4次视频", Finish::Submit, 5000, 0, 1, Degree::PickAds, 4, true, "0.05元"},
    {"a_daily_pick_4", "看6次视频", Finish::Submit, 10000, 0, 1, Degree::PickAds, 6, true, "0.1元"},
    {"a_lucky_crit_ad", "幸运暴击视频", Finish::Ad, 80, 0, 20},
    {"a_lucky_crit_1", "幸运暴击红包一", Finish::Submit, 1000, 2, 1, Degree::CritPercent, 25},
    {"a_lucky_crit_2", "幸运暴击红包二", Finish::Submit, 3000, 4, 1, Degree::CritPercent, 60},
    {"a_lucky_crit_3", "幸运暴击红包三", Finish::Submit, 6000, 6, 1, Degree::CritPercent, 100},
    {"a_withdraw_ad", "提现加速视频", Finish::Ad, 300, 0, 5},
    {"a_bubble_gkjl_red_packet", "气泡红包翻倍", Finish::Ad, 0, 0, 10},
};

// Returns null for an unknown key. Keys taken from a request path go through here, so that the
// caller can refuse them.
const TaskDef* FindTask(std::string_view key) {
    for (const TaskDef& def : kTasks) {
        if (key == def.key) return &def;
    }
    return nullptr;
}

// For keys known to be in kTasks only, since the result of the search is dereferenced unchecked.
const TaskDef& Task(std::string_view key) {
    return *FindTask(key);
}

// Task keys travel in paths, so only these characters name a task.
bool IsTaskKey(const std::string& key) {
    if (key.empty() || key.size() > 64) return false;
    // The unsigned char matters: std::isalnum is undefined for the negative values a plain char
    // can hold for non-ASCII bytes.
    for (unsigned char c : key) {
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    }
    return true;
}

// The device's view of one task.
struct TaskView {
    // Points into the static table, so a view may outlive the call that made it. The other members
    // are a snapshot: FinishTask does not update them, and the handlers count on that when they
    // work out the remaining times.
    const TaskDef& def;
    std::string id;
    int64_t finished;
    int64_t degree;
    int64_t lastReward;
};

// Picks the counter object by the task's daily flag and creates it when absent or not an object.
// The result refers into the device, so a Bump on it changes the stored state.
json& Counts(json& device, const TaskDef& def) {
    json& counts = device[def.daily ? "tasks_today" : "tasks"];
    if (!counts.is_object()) counts = json::object();
    return counts;
}

// Gives the id of the task's current instance. Repeated queries get the same id until FinishTask
// replaces it. The first query has to store a new one, which is why even a GET can mark the call
// dirty.
std::string CurrentId(Call& call, const TaskDef& def) {
    json& ids = (*call.device)["task_ids"];
    auto it = ids.find(def.key);
    if (it != ids.end() && it->is_string()) return *it;
    std::string id = NewTaskId(*call.device);
    ids[def.key] = id;
    call.dirty = true;
    return id;
}

// The progress of a task, not capped at its own limit. It is derived from counters kept elsewhere,
// so nothing has to be updated when a submit task moves forward.
int64_t DegreeOf(const json& device, const TaskDef& def) {
    const json& today = Sub(device, "tasks_today");
    switch (def.degree) {
        case Degree::None:
            return 0;
        case Degree::CheckInDays:
            return Count(Sub(device, "check_in"), "continue_days");
        // Counts every accepted ad verification, whatever its space, including the lottery and
        // play ads.
        case Degree::AdsToday:
            return Count(device, "ads_today");
        case Degree::PickAds:
            return Count(today, "a_daily_pick_ad");
        case Degree::CritPercent:
            // Ten percent per ad, held at 100. Three ads give 30 and open the first crit task
            // (25), six give 60 and open the second, ten give 100 and open the third; a twelfth ad
            // still gives 100.
            return std::min<int64_t>(100, Count(today, "a_lucky_crit_ad") * 10);
    }
    return 0;
}

// Gathers everything the handlers need to know about a task for this device. It goes through
// CurrentId, so viewing a task also makes sure it has an instance id.
TaskView View(Call& call, const TaskDef& def) {
    json& device = *call.device;
    std::string id = CurrentId(call, def);
    const json& counts = Counts(device, def);
    return TaskView{def, id, Count(counts, def.key), DegreeOf(device, def),
                    Count(device["last_rewards"], def.key)};
}

// The reward as a list whose bingo entry is the one actually paid. The decoy adds a coupon entry
// marked as not won.
json RewardList(int64_t gold, bool withDecoy) {
    json list = json::array();
    list.push_back(
        json{{"amount", Int32(gold)}, {"bingo", true}, {"cash_id", 0}, {"reward_type", "gold"}});
    if (withDecoy) {
        list.push_back(
            json{{"amount", 5}, {"bingo", false}, {"cash_id", 0}, {"reward_type", "coupon"}});
    }
    return list;
}

// "2" means the times are used up, "1" ready to claim, "0" still in progress. The limit is tested
// first, or a claimed task with full progress would look claimable again. For a_inspire_red, three
// ads give "0", five give "1", and after the claim it is "2". Ad tasks have no progress to wait
// for, so they never give "0".
std::string TaskStatus(const TaskView& v) {
    if (v.finished >= v.def.timesLimit) return "2";
    if (v.def.finish == Finish::Ad || v.degree >= v.def.degreeLimit) return "1";
    return "0";
}

// The shapes a task is written in.
enum class Shape { Item, Aboard, KeyData, UserTask };

// Writes one view as JSON. The fields common to all shapes are set for each; the shape only
// decides which extra ones are added, such as the progress numbers for Item and Aboard.
json TaskRecord(const TaskView& v, Shape shape) {
    bool done = v.finished >= v.def.timesLimit;
    json r = json::object();
    r["button"] = done ? "已领取" : TaskStatus(v) == "1" ? "领取" : "去完成";
    if (shape == Shape::Item || shape == Shape::Aboard) r["cash_withdraw_id"] = 0;
    r["desc"] = v.def.name;
    r["finish_times"] = Int32(v.finished);
    r["icon"] = "";
    r["key"] = v.def.key;
    r["name"] = v.def.name;
    r["next_action_url"] = "";
    r["next_title"] = "";
    if (shape == Shape::Item || shape == Shape::Aboard) {
        r["random_reward_list"] = RewardList(v.def.reward, true);
    }
    r["receive_status"] = done ? "1" : "0";
    // Rewards are written as text, whereas the counts and limits around them are numbers.
    r["reward"] = std::to_string(v.def.reward);
    r["reward_red_packet_coupon"] = std::to_string(v.def.coupons);
    r["target_url"] = "";
    if (shape == Shape::Item || shape == Shape::Aboard) {
        r["task_degree"] = Int32(v.degree);
        r["task_degree_limit"] = v.def.degreeLimit;
    }
    r["task_id"] = v.id;
    r["task_status"] = TaskStatus(v);
    r["times_limit"] = v.def.timesLimit;
    if (shape == Shape::Item) {
        // last_rewards keeps one amount per key with no day attached, so the finish count decides
        // whether it is shown. Before the first finish the list is empty.
        r["last_finish_reward"] = v.finished > 0 ? RewardList(v.lastReward, false) : json::array();
    }
    if (shape == Shape::UserTask) r["random_reward_list"] = RewardList(v.def.reward, true);
    return r;
}

json Item(Call& call, const char* key) {
    return TaskRecord(View(call, Task(key)), Shape::Item);
}

// Marks the current instance of a task finished and pays it: a new instance id replaces it.
void FinishTask(Call& call, const TaskDef& def, int64_t gold, int64_t coupons,
                const std::string& id) {
    json& device = *call.device;
    // For an ad task this count is also the progress that DegreeOf reads for the submit tasks
    // depending on it.
    Bump(Counts(device, def), def.key);
    device["last_rewards"][def.key] = gold;
    json& claimed = device["claimed"][def.key];
    claimed.push_back(id);
    // Only the latest 20 ids are remembered. An older one is still turned down, because the
    // callers also compare the id with the current instance.
    if (claimed.size() > 20) claimed.erase(claimed.begin());
    // The paid id stops being current here, so the next query hands out a fresh instance and the
    // old one cannot be paid twice.
    device["task_ids"][def.key] = NewTaskId(device);
    Credit(call, gold, coupons);
}

bool WasClaimed(const json& device, const TaskDef& def, const std::string& id) {
    // Both lookups come first because the device is const here, and operator[] on a const json
    // must not be given a missing key.
    if (!device.contains("claimed") || !device["claimed"].contains(def.key)) return false;
    for (const json& seen : device["claimed"][def.key]) {
        if (seen == id) return true;
    }
    return false;
}

// Seconds left until midnight at UTC+8. The shift is added before taking the remainder: for nowMs
// = 0 it is 08:00 there, leaving 86400 - 28800 = 57600 seconds. Exactly at midnight the result is
// 86400, and within the last second it rounds down to 0.
int64_t SecondsToDayEnd(int64_t nowMs) {
    constexpr int64_t kDayMs = 24 * 3600 * 1000, kZoneMs = 8 * 3600 * 1000;
    return (kDayMs - (nowMs + kZoneMs) % kDayMs) / 1000;
}

json FirstDaily(Call& call) {
    if (call.Param("taskKey") != "a_daily_reward") return Refuse(kBadField, "taskKey 不正确");
    return Ok(TaskRecord(View(call, Task("a_daily_reward")), Shape::Aboard));
}

// The seven check-in tasks plus the ad that goes with them. The date is the run of check-in days
// held within 1 to 7, so 0 shows as 1 and 9 as 7.
json DailyLogin(Call& call) {
    json list = json::array();
    for (const char* key :
         {"a_daily_login_1", "a_daily_login_2", "a_daily_login_3", "a_daily_login_4",
          "a_daily_login_5", "a_daily_login_6", "a_daily_login_7"}) {
        list.push_back(Item(call, key));
    }
    int64_t days = Count((*call.device)["check_in"], "continue_days");
    // Used for both time_gap and today_end_time, so that current_time + time_gap equals
    // today_end_time in one answer.
    int64_t toEnd = SecondsToDayEnd(call.nowMs);
    return Ok(json{{"ad_task", Item(call, "a_daily_login_ad")},
                   {"current_time", call.nowMs / 1000},
                   {"date", Int32(std::clamp<int64_t>(days, 1, 7))},
                   {"expire", false},
                   {"task_list", list},
                   {"time_gap", Int32(toEnd)},
                   {"today_end_time", call.nowMs / 1000 + toEnd}});
}

json InspireTimes(Call& call) {
    // The inner braces hold objects rather than name and value pairs, so nlohmann::json makes an
    // array of them.
    return Ok(json{{"task_list", {Item(call, "a_inspire_red"), Item(call, "a_inspire_gold")}},
                   {"ad_task", Item(call, "a_day_inspire_ad")}});
}

// One row of the pick list. The progress is capped at the row's limit: after five pick ads,
// a_daily_pick_3 shows 4 of 4 and a_daily_pick_4 shows 5 of 6. The row carries no task_id, which
// Submit requires; TaskByKey gives it out.
json PickConf(Call& call, const TaskDef& def) {
    TaskView v = View(call, def);
    return json{{"amount_desc", def.amount},
                {"degree", static_cast<double>(std::min<int64_t>(v.degree, def.degreeLimit))},
                {"degree_limit", static_cast<double>(def.degreeLimit)},
                {"show_strategy", v.finished >= def.timesLimit ? "2" : "1"},
                {"task_key", def.key},
                {"task_type", "daily_pick"},
                {"title_desc", def.name}};
}

json DailyPick(Call& call) {
    json rows = json::array();
    for (const char* key :
         {"a_daily_pick_1", "a_daily_pick_2", "a_daily_pick_3", "a_daily_pick_4"}) {
        rows.push_back(PickConf(call, Task(key)));
    }
    // A fixed row with no task behind it, hence the empty task_key; its progress stays at 0.3
    // whatever the device does.
    json extra{{"amount_desc", "0.3元"},  {"degree", 0.3},  {"degree_limit", 1.0},
               {"show_strategy", "1"},    {"task_key", ""}, {"task_type", "extra"},
               {"title_desc", "额外奖励"}};
    return Ok(json{
        {"daily_conf", rows}, {"extra_conf", extra}, {"ad_task", Item(call, "a_daily_pick_ad")}});
}

// The three crit tasks share one percentage, so the degree beside the list can be taken from the
// first of them.
json LuckyCrit(Call& call) {
    return Ok(json{{"ad_task", Item(call, "a_lucky_crit_ad")},
                   {"degree", Int32(DegreeOf(*call.device, Task("a_lucky_crit_1")))},
                   {"task_list",
                    {Item(call, "a_lucky_crit_1"), Item(call, "a_lucky_crit_2"),
                     Item(call, "a_lucky_crit_3")}}});
}

json KeyData(Call& call, const TaskDef& def) {
    return Ok(TaskRecord(View(call, def), Shape::KeyData));
}

// The bubble double task belongs to one ended bubble play.
json BubbleDouble(Call& call) {
    // pre_task_id names the play whose reward is to be doubled. It has to be a bubble play of this
    // device that has already ended.
    std::string pre = call.Param("pre_task_id");
    json* play = pre.empty() ? nullptr : PlayTask(*call.device, pre);
    if (!play || (*play)["key"] != "a_bubble_red_packet") {
        return Refuse(kBadField, "没有可翻倍的红包");
    }
    if (!(*play).value("ended", false)) return Refuse(kBadField, "红包尚未完成");
    const TaskDef& def = Task("a_bubble_gkjl_red_packet");
    // The double's current id is linked to that play, and AdVerify follows the link to find the
    // amount. The id stays the same until the ad is paid, so asking again with another play
    // replaces the link.
    TaskView v = View(call, def);
    (*call.device)["bubble_double"][v.id] = pre;
    call.dirty = true;
    return Ok(TaskRecord(v, Shape::KeyData));
}

// GET auth/task/{key}: the current instance of any task.
json TaskByKey(Call& call) {
    // The key is whatever follows the prefix: auth/task/a_lucky_crit_1 asks for a_lucky_crit_1.
    std::string key = call.family.substr(std::string_view("auth/task/").size());
    const TaskDef* def = IsTaskKey(key) ? FindTask(key) : nullptr;
    if (!def) return Refuse(kBadField, "任务不存在");
    return KeyData(call, *def);
}

// Builds the answer from the view taken before the finish, hence the extra 1 subtracted from the
// remaining times: with a limit of 1 and none finished, 0 remain.
json SubmitAnswer(Call& call, const TaskView& v, int64_t gold, int64_t coupons) {
    return Ok(
        json{{"gold_balance", Int32(Count(*call.device, "gold_balance"))},
             {"gold_got", Int32(gold)},
             {"need_bind_ali_pay", false},
             {"next_action_url", ""},
             {"next_title", ""},
             {"remaining_times", Int32(std::max<int64_t>(0, v.def.timesLimit - v.finished - 1))},
             {"reward_red_packet_coupon", Int32(coupons)},
             {"task_degree", Int32(v.degree)},
             {"task_degree_limit", v.def.degreeLimit},
             {"time_interval", 0}});
}

// POST auth/task/submit/{key}: claims a task whose progress is complete, once per instance.
json Submit(Call& call) {
    std::string key = call.family.substr(std::string_view("auth/task/submit/").size());
    const TaskDef* def = IsTaskKey(key) ? FindTask(key) : nullptr;
    // Ad tasks are refused here, since only AdVerify pays them.
    if (!def || def->finish != Finish::Submit) return Refuse(kBadField, "任务不存在");
    if (call.Param("taskKey") != key) return Refuse(kBadField, "taskKey 与任务不符");
    if (call.Param("position") != "reward") return Refuse(kBadField, "position 不正确");
    std::string id = call.Param("task_id");
    if (id.empty()) return Refuse(kBadField, "缺少 task_id");
    // Asked before the comparison with the current id. A claim replaces that id, so a repeated
    // submit would otherwise be reported as expired instead of already claimed.
    if (WasClaimed(*call.device, *def, id)) return Refuse(kBadField, "奖励已领取");
    TaskView v = View(call, *def);
    if (id != v.id) return Refuse(kBadField, "任务已失效");
    if (v.finished >= def->timesLimit) return Refuse(kBadField, "今日次数已用完");
    if (v.degree < def->degreeLimit) return Refuse(kBadField, "任务未完成");
    json answer = SubmitAnswer(call, v, def->reward, def->coupons);
    FinishTask(call, *def, def->reward, def->coupons, id);
    // The answer was built before FinishTask credited the gold, so the balance in it is replaced
    // with the new one.
    answer["data"]["gold_balance"] = Int32(Count(*call.device, "gold_balance"));
    return answer;
}

// The task each ad space pays for; the play spaces pay their play's reward once more.
struct AdSpace {
    // Ties an ad space to what its video pays for. When play is set, the task_id of the request
    // names a play of the device instead of a task instance.
    const char* space;
    const char* taskKey;  // a task of the table, or a play's task key
    bool play;
};
// The keys of the two play rows are not in kTasks, so they must not reach Task(); AdVerify handles
// those rows before it looks up a definition.
constexpr AdSpace kSpaces[] = {
    {"aboard", "a_daily_reward", false},
    {"DailyLogin", "a_daily_login_ad", false},
    {"DailyPick", "a_daily_pick_ad", false},
    {"dailywithdraw", "a_day_inspire_ad", false},
    {"Crit", "a_lucky_crit_ad", false},
    {"withdrawad", "a_withdraw_ad", false},
    {"random", "a_bubble_gkjl_red_packet", false},
    {"level", "a_level_reward", true},
    {"luck", "a_lucky_red_packet", true},
};

// Reads the balance from the device, so it has to be called after the reward is credited.
json AdAnswer(Call& call, int64_t gold, int64_t coupons, int64_t remaining) {
    return Ok(json{{"gold_balance", Int32(Count(*call.device, "gold_balance"))},
                   {"gold_got", Int32(gold)},
                   {"next_action_url", ""},
                   {"next_title", ""},
                   {"remaining_times", Int32(std::max<int64_t>(0, remaining))},
                   {"reward_red_packet_coupon", Int32(coupons)},
                   {"time_interval", 0}});
}

// POST auth/ad/inspire/verify: pays a watched rewarded video, once per task instance.
json AdVerify(Call& call) {
    if (call.Param("ad_master") != "topon") return Refuse(kBadField, "ad_master 不正确");
    if (call.Param("finish") != "1") return Refuse(kBadField, "视频未看完");
    if (!IsDecimal(call.Param("play_time"))) return Refuse(kBadField, "play_time 不正确");
    // The fields must be present but may be empty at this point, because the lottery's ad sends an
    // empty task_key and task_id.
    for (const char* field : {"ad_space", "task_key", "task_id"}) {
        if (!call.Has(field)) return Refuse(kBadField, std::string("缺少 ") + field);
    }
    std::string space = call.Param("ad_space"), key = call.Param("task_key"),
                id = call.Param("task_id");
    json& device = *call.device;
    // Wraps each paying or draw-earning answer, so refused requests leave the ad counters alone.
    // ads_today is what moves a_inspire_red and a_inspire_gold forward.
    auto counted = [&](json answer) {
        Bump(device, "ads_today");
        Bump(device, "ads_total");
        call.dirty = true;
        return answer;
    };
    const AdSpace* found = nullptr;
    for (const AdSpace& s : kSpaces) {
        if (space == s.space) found = &s;
    }
    if (!found) {
        // The lottery's ad carries its own space and no task: it earns one draw.
        if (!IsTaskKey(space) || !key.empty() || !id.empty())
            return Refuse(kBadField, "广告位不存在");
        // This draw is what LotteryAward later spends; the ad itself pays no gold or coupons.
        Bump(device, "lottery_draws");
        return counted(AdAnswer(call, 0, 0, 0));
    }
    if (key != found->taskKey) return Refuse(kBadField, "task_key 与广告位不符");
    if (id.empty()) return Refuse(kBadField, "缺少 task_id");
    if (found->play) {
        json* play = PlayTask(device, id);
        if (!play || (*play)["key"] != key) return Refuse(kBadField, "任务不存在");
        // The flag sits on the play itself, so each play pays for one ad and a repeat is refused.
        // The gold is the play's own stored reward.
        if ((*play).value("ad_paid", false)) return Refuse(kBadField, "奖励已发放");
        (*play)["ad_paid"] = true;
        int64_t gold = Count(*play, "reward");
        Credit(call, gold, 0);
        return counted(AdAnswer(call, gold, 0, 0));
    }
    const TaskDef& def = Task(found->taskKey);
    // The same order of checks as in Submit, but without one on progress: the watched video is all
    // an ad task asks for.
    if (WasClaimed(device, def, id)) return Refuse(kBadField, "奖励已发放");
    TaskView v = View(call, def);
    if (id != v.id) return Refuse(kBadField, "任务已失效");
    if (v.finished >= def.timesLimit) return Refuse(kBadField, "今日次数已用完");
    int64_t gold = def.reward;
    // Comparing through string_view matches the text; two const char pointers would only compare
    // addresses.
    if (found->taskKey == std::string_view("a_bubble_gkjl_red_packet")) {
        // The double pays its bubble play's reward again.
        json* play = nullptr;
        if (device.contains("bubble_double") && device["bubble_double"].contains(id)) {
            play = PlayTask(device, device["bubble_double"][id].get<std::string>());
        }
        if (!play) return Refuse(kBadField, "没有可翻倍的红包");
        // The table gives this task a reward of 0, so the amount comes from the linked play. The
        // link is then removed, as its id is about to be used up.
        gold = Count(*play, "reward");
        device["bubble_double"].erase(id);
    }
    FinishTask(call, def, gold, def.coupons, id);
    // The view still holds the count from before this finish: a_day_inspire_ad with a limit of 20
    // and 4 finished leaves 20 - 4 - 1 = 15.
    return counted(AdAnswer(call, gold, def.coupons, def.timesLimit - v.finished - 1));
}

// POST auth/lottery/draw/award/money: one award per draw earned by the lottery's ad.
json LotteryAward(Call& call) {
    static constexpr std::array<int64_t, 8> kAwards = {100, 200, 300, 500, 800, 1000, 2000, 5000};
    std::string award = call.Param("award_id");
    // Accepts exactly one digit from 1 to 8, which keeps the index into kAwards in range. "4"
    // becomes index 3 and pays 500.
    if (!IsDecimal(award) || award.size() > 1 || award[0] < '1' || award[0] > '8') {
        return Refuse(kBadField, "award_id 不正确");
    }
    json& device = *call.device;
    // Draws come from the lottery's ad in AdVerify, one for each. One is taken off before the
    // award is credited, so an ad gives a single award.
    if (Count(device, "lottery_draws") <= 0) return Refuse(kBadField, "没有可领取的奖励");
    Bump(device, "lottery_draws", -1);
    Credit(call, kAwards[award[0] - '1'], 0);
    return Ok(true);
}

}  // namespace

void AddTaskFamilies(FamilyTable& table) {
    table.Add("GET", "auth/task/a_daily_reward", FirstDaily);
    table.Add("GET", "auth/task/daily/login", DailyLogin);
    table.Add("GET", "auth/task/inspire_times", InspireTimes);
    table.Add("GET", "auth/task/daily_pick", DailyPick);
    table.Add("GET", "auth/task/lucky_crit", LuckyCrit);
    table.Add("GET", "auth/task/a_withdraw_ad",
              [](Call& call) { return KeyData(call, Task("a_withdraw_ad")); });
    // Needs its own handler because the query also links the double to a play. TaskByKey would
    // give out the id without recording that link, which AdVerify looks for before paying.
    table.Add("GET", "auth/task/a_bubble_gkjl_red_packet", BubbleDouble);
    // This prefix also lies under auth/task/, but submits are POST and the task queries GET, so
    // the method keeps the two apart.
    table.AddPrefix("POST", "auth/task/submit/", Submit);
    table.AddPrefix("GET", "auth/task/", TaskByKey);
    table.Add("POST", "auth/ad/inspire/verify", AdVerify);
    table.Add("POST", "auth/lottery/draw/award/money", LotteryAward);
}

}  // namespace Blokora::DevServer
