/*
 * Declares the records that answers are read into, from envelopes down to nested items. The reader
 * calls a record's Visit, which hands it every listed member with its key, and nested records are
 * read the same way in turn. The key is the member's own name, so renaming a member changes what
 * is read from the answer. A member left out of the NET_FIELDS list keeps its default without an
 * error. Money is listed with NET_UNITS or NET_YUAN, which add the amount check.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/net/AnswerReader.h"

namespace Pellimorne::AppComponent::NetRecords {

// Null when the key is absent or its value is null, so test it before use. Copies of a record
// share the nested record behind it.
template <class T>
using Ptr = std::shared_ptr<T>;
// Keeps "no list" apart from "an empty list": absent or null gives nullopt, while [] gives a
// vector with no items.
template <class T>
using List = std::optional<std::vector<T>>;

// An envelope: the payload, the status (1000 is success) and the server's description.
template <class Data>
struct Root {
    Ptr<Data> data;
    // Stays 0 when the answer has no status, which is not the success value of 1000.
    int32_t status = 0;
    std::string desc;
    NET_FIELDS(NET_FIELD(data), NET_FIELD(status), NET_FIELD(desc))
};
template <class Data>
struct ListRoot {
    // One item that does not fit refuses the whole answer; items are not dropped one by one.
    List<Data> data;
    int32_t status = 0;
    std::string desc;
    NET_FIELDS(NET_FIELD(data), NET_FIELD(status), NET_FIELD(desc))
};
// Flag and number envelopes: a missing data is false or 0, a null data fails.
template <class T>
struct PlainRoot {
    // The braces give false or 0, which is what remains when the key is missing.
    T data{};
    int32_t status = 0;
    std::string desc;
    template <class V>
    void Visit(V& visitor) {
        visitor("data", data);
        visitor("status", status);
        visitor("desc", desc);
    }
};

// The two flags differ in type, and the reader does not convert: update_flag takes true or false,
// force_flag a whole number. A 1 for update_flag would refuse the answer.
struct VersionCheckData {
    std::string button_desc;
    int32_t force_flag = 0;
    std::string title;
    std::string up_type;
    bool update_flag = false;
    std::string ver_desc;
    std::string ver_link;
    NET_FIELDS(NET_FIELD(button_desc), NET_FIELD(force_flag), NET_FIELD(title), NET_FIELD(up_type),
               NET_FIELD(update_flag), NET_FIELD(ver_desc), NET_FIELD(ver_link))
};

struct Invite_info {
    std::string invite_code;
    std::string invite_link;
    NET_FIELDS(NET_FIELD(invite_code), NET_FIELD(invite_link))
};

struct LoginVisitorData {
    std::string avatar;
    Ptr<Invite_info> invite_info;
    int32_t ip_user_count = 0;
    std::string nick_name;
    std::string open_uid;
    std::string phone_no;
    int32_t uid = 0;
    NET_FIELDS(NET_FIELD(avatar), NET_FIELD(invite_info), NET_FIELD(ip_user_count),
               NET_FIELD(nick_name), NET_FIELD(open_uid), NET_FIELD(phone_no), NET_FIELD(uid))
};

// The degrees are plain members, not amounts, so an active_degree of -1 reads.
struct Check_in {
    int32_t active_degree = 0;
    int32_t active_degree_limit = 0;
    int32_t continue_days = 0;
    bool today_has_check_in = false;
    NET_FIELDS(NET_FIELD(active_degree), NET_FIELD(active_degree_limit), NET_FIELD(continue_days),
               NET_FIELD(today_has_check_in))
};

// Gold is a whole number up to 1000000000, which fits the 32-bit members. Yuan stays the server's
// text, such as "0.30", and is checked but not converted; an empty text is accepted. One bad
// amount here refuses the whole user answer.
struct Coin_brief {
    int32_t gold_balance = 0;
    int32_t gold_spend = 0;
    std::string money_balance;
    std::string money_spend;
    int32_t today_gold_income = 0;
    std::string today_money_income;
    int32_t total_gold_income = 0;
    std::string total_money_income;
    NET_FIELDS(NET_UNITS(gold_balance), NET_UNITS(gold_spend), NET_YUAN(money_balance),
               NET_YUAN(money_spend), NET_UNITS(today_gold_income), NET_YUAN(today_money_income),
               NET_UNITS(total_gold_income), NET_YUAN(total_money_income))
};

// Mixes both units: the text is bounded at 10000 yuan, the coupon number at 1000000000.
struct Red_packet_coupon_info {
    std::string money_balance;
    int32_t red_packet_coupon_balance = 0;
    NET_FIELDS(NET_YUAN(money_balance), NET_UNITS(red_packet_coupon_balance))
};

struct User_master_info {
    std::string avatar;
    std::string nick_name;
    int32_t uid = 0;
    NET_FIELDS(NET_FIELD(avatar), NET_FIELD(nick_name), NET_FIELD(uid))
};

// The reward is the one amount here; the counts and times are not checked for sign. Its status is
// a member of its own, apart from the envelope's.
struct Piggy_bank {
    int32_t left_count = 0;
    int32_t left_time = 0;
    int32_t reward = 0;
    int32_t status = 0;
    int32_t task_times = 0;
    NET_FIELDS(NET_FIELD(left_count), NET_FIELD(left_time), NET_UNITS(reward), NET_FIELD(status),
               NET_FIELD(task_times))
};

struct New_welfare {
    Ptr<Piggy_bank> piggy_bank;
    NET_FIELDS(NET_FIELD(piggy_bank))
};

// The nested records are each optional in an answer, so a reader of this data must test every
// pointer separately. A nested record that is present but does not fit still refuses the whole
// answer.
struct UserInfoData {
    std::string avatar;
    int32_t bind_invite_code = 0;
    Ptr<Check_in> check_in;
    Ptr<Coin_brief> coin_brief;
    Ptr<Red_packet_coupon_info> red_packet_coupon_info;
    Ptr<User_master_info> user_master_info;
    // Needs 64 bits: a value such as 1700000000123 would not fit an int32_t and would fail the
    // read.
    int64_t create_time = 0;
    bool in_black = false;
    std::string invite_code;
    std::string invite_link;
    Ptr<New_welfare> new_welfare;
    std::string nick_name;
    int32_t uid = 0;
    NET_FIELDS(NET_FIELD(avatar), NET_FIELD(bind_invite_code), NET_FIELD(check_in),
               NET_FIELD(coin_brief), NET_FIELD(red_packet_coupon_info),
               NET_FIELD(user_master_info), NET_FIELD(create_time), NET_FIELD(in_black),
               NET_FIELD(invite_code), NET_FIELD(invite_link), NET_FIELD(new_welfare),
               NET_FIELD(nick_name), NET_FIELD(uid))
};

// The flags are integers, so a JSON true in one of them refuses the whole list.
struct PromotionAppsListData {
    std::string android_address;
    std::string banner;
    std::string download_h5_url;
    std::string each_push_desc;
    int32_t each_push_flag = 0;
    int32_t game_cp_type = 0;
    std::string game_description;
    int32_t game_id = 0;
    std::string game_name;
    std::string icon;
    std::string ios_address;
    int32_t show_flag = 0;
    int32_t sort = 0;
    NET_FIELDS(NET_FIELD(android_address), NET_FIELD(banner), NET_FIELD(download_h5_url),
               NET_FIELD(each_push_desc), NET_FIELD(each_push_flag), NET_FIELD(game_cp_type),
               NET_FIELD(game_description), NET_FIELD(game_id), NET_FIELD(game_name),
               NET_FIELD(icon), NET_FIELD(ios_address), NET_FIELD(show_flag), NET_FIELD(sort))
};

// The degree is checked as yuan, so -0.3 or 10001 is refused, while degree_limit may be any number
// that fits a float.
struct Daily_confItem {
    std::string amount_desc;
    // A float member also takes a JSON integer: 3 reads as 3.0.
    float degree = 0;
    float degree_limit = 0;
    std::string show_strategy;
    std::string task_key;
    std::string task_type;
    std::string title_desc;
    NET_FIELDS(NET_FIELD(amount_desc), NET_YUAN(degree), NET_FIELD(degree_limit),
               NET_FIELD(show_strategy), NET_FIELD(task_key), NET_FIELD(task_type),
               NET_FIELD(title_desc))
};

using VersionCheckRoot = Root<VersionCheckData>;
using LoginVisitorRoot = Root<LoginVisitorData>;
using UserInfoRoot = Root<UserInfoData>;
using UserInviteRoot = PlainRoot<bool>;
using UserLogoutRoot = PlainRoot<bool>;
using WordCheckRoot = PlainRoot<bool>;
using WithdrawOrderRoot = PlainRoot<bool>;
using ContributionDegreeWithdrawRoot = PlainRoot<int32_t>;
using PromotionAppsListRoot = ListRoot<PromotionAppsListData>;

}  // namespace Pellimorne::AppComponent::NetRecords

// The records of the other families, in headers of their own.
#include "app/net/AnswerRecordsCash.h"
#include "app/net/AnswerRecordsPlay.h"
#include "app/net/AnswerRecordsTask.h"  // first: the play records use its items
