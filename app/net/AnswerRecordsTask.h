/*
 * Records for task lists, task submission and rewarded-ad checks. Two macros hold the members and
 * the field list that the full task records share, so those records stay alike, while smaller
 * answers spell theirs out. Several names are aliases of one type: Ad_task is Task_listItem, and
 * Task_finish_info is AdInspireCallbackData. A change to such a type therefore shows up in every
 * answer that nests it. Element types stand before the records that contain them, and the Root
 * aliases come last.
 */
#pragma once

// Records of the task and ad-verification answers.

#include <cstdint>
#include <string>

#include "app/net/AnswerRecords.h"

namespace Pellimorne::AppComponent::NetRecords {

// Serves both as an answer of its own and, under the name Task_finish_info, as the nested record
// in the play-start and play-end answers.
struct AdInspireCallbackData {
    int32_t gold_balance = 0;
    int32_t gold_got = 0;
    std::string next_action_url;
    std::string next_title;
    // A count, so listed with NET_FIELD. In this record only the two gold members and the coupon
    // take NET_UNITS.
    int32_t remaining_times = 0;
    int32_t reward_red_packet_coupon = 0;
    int32_t time_interval = 0;
    NET_FIELDS(NET_UNITS(gold_balance), NET_UNITS(gold_got), NET_FIELD(next_action_url),
               NET_FIELD(next_title), NET_FIELD(remaining_times),
               NET_UNITS(reward_red_packet_coupon), NET_FIELD(time_interval))
};
using Task_finish_info = AdInspireCallbackData;

// Carries all members of AdInspireCallbackData and adds need_bind_ali_pay and the task_degree
// pair. The two are unrelated types, so a shared member has to be changed in both.
struct TaskSubmitData {
    int32_t gold_balance = 0;
    int32_t gold_got = 0;
    bool need_bind_ali_pay = false;
    std::string next_action_url;
    std::string next_title;
    int32_t remaining_times = 0;
    int32_t reward_red_packet_coupon = 0;
    int32_t task_degree = 0;
    int32_t task_degree_limit = 0;
    int32_t time_interval = 0;
    NET_FIELDS(NET_UNITS(gold_balance), NET_UNITS(gold_got), NET_FIELD(need_bind_ali_pay),
               NET_FIELD(next_action_url), NET_FIELD(next_title), NET_FIELD(remaining_times),
               NET_UNITS(reward_red_packet_coupon), NET_FIELD(task_degree),
               NET_FIELD(task_degree_limit), NET_FIELD(time_interval))
};

// Must be declared before the first struct that expands NET_TASK_MEMBERS, because the macro holds
// a list of it. It also stands for a finished reward under the name Last_finish_rewardItem.
struct Random_reward_listItem {
    int32_t amount = 0;
    bool bingo = false;
    int32_t cash_id = 0;
    std::string reward_type;
    NET_FIELDS(NET_UNITS(amount), NET_FIELD(bingo), NET_FIELD(cash_id), NET_FIELD(reward_type))
};
using Last_finish_rewardItem = Random_reward_listItem;

// The members every task record shares, in declaration order.
#define NET_TASK_MEMBERS                             \
    std::string button;                              \
    int32_t cash_withdraw_id = 0;                    \
    std::string desc;                                \
    int32_t finish_times = 0;                        \
    std::string icon;                                \
    std::string key;                                 \
    std::string name;                                \
    std::string next_action_url;                     \
    std::string next_title;                          \
    List<Random_reward_listItem> random_reward_list; \
    std::string receive_status;                      \
    std::string reward;                              \
    std::string reward_red_packet_coupon;            \
    std::string target_url;                          \
    int32_t task_degree = 0;                         \
    int32_t task_degree_limit = 0;                   \
    std::string task_id;                             \
    std::string task_status;                         \
    int32_t times_limit = 0;
// Names the same 19 members as NET_TASK_MEMBERS and has to be kept in step with it. It ends
// without a comma, so a struct can pass it alone or add more fields after a comma. Every line but
// the last needs its backslash, and a // comment inside would swallow the lines that follow.
#define NET_TASK_FIELDS                                                                       \
    NET_FIELD(button), NET_FIELD(cash_withdraw_id), NET_FIELD(desc), NET_FIELD(finish_times), \
        NET_FIELD(icon), NET_FIELD(key), NET_FIELD(name), NET_FIELD(next_action_url),         \
        NET_FIELD(next_title), NET_FIELD(random_reward_list), NET_FIELD(receive_status),      \
        NET_UNITS(reward), NET_UNITS(reward_red_packet_coupon), NET_FIELD(target_url),        \
        NET_FIELD(task_degree), NET_FIELD(task_degree_limit), NET_FIELD(task_id),             \
        NET_FIELD(task_status), NET_FIELD(times_limit)

// Exactly the shared members and nothing more. NET_TASK_MEMBERS already ends in a semicolon, so
// none follows it.
struct TaskEveryDay1stAboardData {
    NET_TASK_MEMBERS
    NET_FIELDS(NET_TASK_FIELDS)
};

// The shared members plus the rewards of the last finish. As Ad_task it is also the single ad
// entry next to the task lists below.
struct Task_listItem {
    NET_TASK_MEMBERS
    List<Last_finish_rewardItem> last_finish_reward;
    // The extra field comes after the shared ones, matching the member order above.
    NET_FIELDS(NET_TASK_FIELDS, NET_FIELD(last_finish_reward))
};
using Ad_task = Task_listItem;

// Written out by hand because it lacks four of the shared members: cash_withdraw_id,
// random_reward_list, task_degree and task_degree_limit. The other 15 match in name, type and
// field macro, so a change to one of those in the macros needs repeating here.
struct TaskTaskKeyData {
    std::string button;
    std::string desc;
    int32_t finish_times = 0;
    std::string icon;
    std::string key;
    std::string name;
    std::string next_action_url;
    std::string next_title;
    std::string receive_status;
    // Text, yet listed with NET_UNITS, the same way as in NET_TASK_FIELDS.
    std::string reward;
    std::string reward_red_packet_coupon;
    std::string target_url;
    std::string task_id;
    std::string task_status;
    int32_t times_limit = 0;
    NET_FIELDS(NET_FIELD(button), NET_FIELD(desc), NET_FIELD(finish_times), NET_FIELD(icon),
               NET_FIELD(key), NET_FIELD(name), NET_FIELD(next_action_url), NET_FIELD(next_title),
               NET_FIELD(receive_status), NET_UNITS(reward), NET_UNITS(reward_red_packet_coupon),
               NET_FIELD(target_url), NET_FIELD(task_id), NET_FIELD(task_status),
               NET_FIELD(times_limit))
};

struct TaskDailyLoginData {
    // The same type as the entries of task_list, but a single one held through Ptr, so test it
    // before use.
    Ptr<Ad_task> ad_task;
    int64_t current_time = 0;
    int32_t date = 0;
    bool expire = false;
    List<Task_listItem> task_list;
    int32_t time_gap = 0;
    // Like current_time, 64 bits wide, so the two can be subtracted without narrowing.
    int64_t today_end_time = 0;
    NET_FIELDS(NET_FIELD(ad_task), NET_FIELD(current_time), NET_FIELD(date), NET_FIELD(expire),
               NET_FIELD(task_list), NET_FIELD(time_gap), NET_FIELD(today_end_time))
};

using Extra_conf = Daily_confItem;

// The daily entries and the extra one are the same type, since Extra_conf is only another name for
// Daily_confItem. The extra one and the ad task may be empty pointers and need a test first.
struct Task_DailyPickData {
    List<Daily_confItem> daily_conf;
    Ptr<Extra_conf> extra_conf;
    Ptr<Ad_task> ad_task;
    NET_FIELDS(NET_FIELD(daily_conf), NET_FIELD(extra_conf), NET_FIELD(ad_task))
};

// Differs from TaskLucky_critData only in lacking degree and in member order.
struct TaskInspire_TimesData {
    List<Task_listItem> task_list;
    Ptr<Ad_task> ad_task;
    NET_FIELDS(NET_FIELD(task_list), NET_FIELD(ad_task))
};

struct TaskLucky_critData {
    Ptr<Ad_task> ad_task;
    // A plain number listed with NET_FIELD, not an amount.
    int32_t degree = 0;
    List<Task_listItem> task_list;
    NET_FIELDS(NET_FIELD(ad_task), NET_FIELD(degree), NET_FIELD(task_list))
};

using AdInspireCallbackRoot = Root<AdInspireCallbackData>;
using TaskSubmitRoot = Root<TaskSubmitData>;
using TaskTaskKeyRoot = Root<TaskTaskKeyData>;
using TaskEveryDay1stAboardRoot = Root<TaskEveryDay1stAboardData>;
using TaskDailyLoginRoot = Root<TaskDailyLoginData>;
using Task_DailyPickRoot = Root<Task_DailyPickData>;
using TaskInspire_TimesRoot = Root<TaskInspire_TimesData>;
using TaskLucky_critRoot = Root<TaskLucky_critData>;
using TaskSubmitSpinWheelRoot = PlainRoot<bool>;

}  // namespace Pellimorne::AppComponent::NetRecords
