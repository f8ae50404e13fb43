/*
 * Checks JSON answers against a table in which each record is a string of "key:kind" members.
 * CheckAnswer tests the envelope and passes the data to Check, which judges one value by its kind.
 * For records and lists Check calls CheckRecord, which looks up the name and calls Check for each
 * member, so nested data is walked down to its plain values. An empty string means the value fits;
 * otherwise the walk ends at the first mismatch and returns its path and reason, such as
 * "data.ad_task.button is missing".
 */
#pragma once

// The answer records as the client reads them: every member with its kind, in declaration
// order. Kinds: i int, l long, f float, b bool, s string, R:Name record, L:Name list of records.
// The checker asks for every member (the devserver fills them all), no other key, and values
// the client's strict reader takes (ints in 32 bits, longs in 64, null only for s, R and L).
#include <cstdint>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Blokora::DevServer::Shapes {

// Members are separated by spaces, so a literal that continues on the next line must end with one.
// Without it "next_title:s" and "remaining_times:i" would fuse into the key next_title with the
// unknown kind "sremaining_times:i". A name after R: or L: must itself be a key of this map. The
// order of members only decides which mismatch is reported first, but a key must not appear twice
// in a record, because CheckRecord compares the number of members with the size of the object.
inline const std::map<std::string, std::string>& Records() {
    static const std::map<std::string, std::string> records = {
        {"AdInspireCallbackData",
         "gold_balance:i gold_got:i next_action_url:s next_title:s remaining_times:i "
         "reward_red_packet_coupon:i time_interval:i"},
        {"TaskSubmitData",
         "gold_balance:i gold_got:i need_bind_ali_pay:b next_action_url:s next_title:s "
         "remaining_times:i reward_red_packet_coupon:i task_degree:i task_degree_limit:i "
         "time_interval:i"},
        {"TaskTaskKeyData",
         "button:s desc:s finish_times:i icon:s key:s name:s next_action_url:s next_title:s "
         "receive_status:s reward:s reward_red_packet_coupon:s target_url:s task_id:s "
         "task_status:s times_limit:i"},
        {"TaskEveryDay1stAboardData",
         "button:s cash_withdraw_id:i desc:s finish_times:i icon:s key:s name:s "
         "next_action_url:s next_title:s random_reward_list:L:Random_reward_listItem "
         "receive_status:s reward:s reward_red_packet_coupon:s target_url:s task_degree:i "
         "task_degree_limit:i task_id:s task_status:s times_limit:i"},
        {"TaskDailyLoginData",
         "ad_task:R:Ad_task current_time:l date:i expire:b task_list:L:Task_listItem "
         "time_gap:i today_end_time:l"},
        {"Task_DailyPickData",
         "daily_conf:L:Daily_confItem extra_conf:R:Extra_conf ad_task:R:Ad_task"},
        {"Daily_confItem",
         "amount_desc:s degree:f degree_limit:f show_strategy:s task_key:s task_type:s "
         "title_desc:s"},
        {"Extra_conf",
         "amount_desc:s degree:f degree_limit:f show_strategy:s task_key:s task_type:s "
         "title_desc:s"},
        {"TaskInspire_TimesData", "task_list:L:Task_listItem ad_task:R:Ad_task"},
        {"TaskLucky_critData", "ad_task:R:Ad_task degree:i task_list:L:Task_listItem"},
        {"Ad_task",
         "button:s cash_withdraw_id:i desc:s finish_times:i icon:s key:s name:s "
         "next_action_url:s next_title:s random_reward_list:L:Random_reward_listItem "
         "receive_status:s reward:s reward_red_packet_coupon:s target_url:s task_degree:i "
         "task_degree_limit:i task_id:s task_status:s times_limit:i "
         "last_finish_reward:L:Last_finish_rewardItem"},
        {"Task_listItem",
         "button:s cash_withdraw_id:i desc:s finish_times:i icon:s key:s name:s "
         "next_action_url:s next_title:s random_reward_list:L:Random_reward_listItem "
         "receive_status:s reward:s reward_red_packet_coupon:s target_url:s task_degree:i "
         "task_degree_limit:i task_id:s task_status:s times_limit:i "
         "last_finish_reward:L:Last_finish_rewardItem"},
        {"Random_reward_listItem", "amount:i bingo:b cash_id:i reward_type:s"},
        {"Last_finish_rewardItem", "amount:i bingo:b cash_id:i reward_type:s"},
        {"GamePlayTaskData",
         "daily_limit:b finish_times:i task_finish_info:R:Task_finish_info timestamp:l "
         "total_limit:b user_task_info:R:User_task_info"},
        {"Task_finish_info",
         "gold_balance:i gold_got:i next_action_url:s next_title:s remaining_times:i "
         "reward_red_packet_coupon:i time_interval:i"},
        {"User_task_info",
         "button:s desc:s finish_times:i icon:s key:s name:s next_action_url:s next_title:s "
         "receive_status:s reward:s reward_red_packet_coupon:s target_url:s task_id:s "
         "task_status:s times_limit:i random_reward_list:L:Random_reward_listItem"},
        {"GameRankData",
         "beat_rate:s current_score:i current_time:l last_score:i new_record:b rank:i"},
        {"GameRankUserData", "rank_list:L:Rank_listItem user_name:s"},
        {"Rank_listItem", "rank:i rank_type:s score:i"},
        {"CouponWithdrawProductsData",
         "actual_price:s can_buy:b can_not_buy_msg:s check_in_days:i desc:s face_price:s id:i "
         "image:s name:s need_check_in_days:i need_pass_level:i pass_level:i withdraw_times:i "
         "withdraw_type:s withdraw_type_desc:s"},
        {"WithdrawProductsData",
         "actual_price:s can_buy:b can_not_buy_msg:s check_in_days:i desc:s face_price:s "
         "has_withdraw_times:i id:i image:s inspire_ad_times:i level_reward_times:i "
         "lucky_reward_times:i name:s need_check_in_days:i need_inspire_ad_times:i "
         "need_level_reward_times:i need_lucky_reward_times:i need_pass_level:i pass_level:i "
         "withdraw_times:i withdraw_type:s withdraw_type_desc:s"},
        {"WithdrawOrderPreCheckData",
         "invite_num:i invite_num_limit:i money_limit:i no_limit:b pass:b success_user:i "
         "success_user_limit:i"},
        {"SavingBoxData", "today_can_receive_coin:i today_saving_coin:i"},
        {"UserIdCardAuthenticationData", "age:i current_time:l name:s result:i"},
        {"WithdrawAccountInfoData",
         "alipay_account:s bank_account:s id_card:s phone:s real_name:s uid:i wx_account:s "
         "wx_nickname:s"},
        {"InviteContributionDegreesData",
         "contribution_degree_items:L:Contribution_degree_itemsItem friend_num:i "
         "total_contribution_degree:i friend_contribution_degree_balance:i"},
        {"Contribution_degree_itemsItem", "contribution_degree:i friend_nick_name:s"},
        {"UserInviteFriendsData", "friends:L:FriendsItem"},
        {"FriendsItem", "avatar:s nick:s"},
        {"Task_UserFriendDividendData",
         "friend_num:i invite_code:s withdraw_dividend:R:Withdraw_dividend"},
        {"Withdraw_dividend",
         "balance:s can_withdraw:b friend_withdraw_amount:s has_withdraw_amount:s "
         "today_has_withdraw:b total_money:s"},
        {"VersionCheckData",
         "button_desc:s force_flag:i title:s up_type:s update_flag:b ver_desc:s ver_link:s"},
        {"LoginVisitorData",
         "avatar:s invite_info:R:Invite_info ip_user_count:i nick_name:s open_uid:s phone_no:s "
         "uid:i"},
        {"Invite_info", "invite_code:s invite_link:s"},
        {"UserInfoData",
         "avatar:s bind_invite_code:i check_in:R:Check_in coin_brief:R:Coin_brief "
         "red_packet_coupon_info:R:Red_packet_coupon_info user_master_info:R:User_master_info "
         "create_time:l in_black:b invite_code:s invite_link:s new_welfare:R:New_welfare "
         "nick_name:s uid:i"},
        {"Check_in", "active_degree:i active_degree_limit:i continue_days:i today_has_check_in:b"},
        {"Coin_brief",
         "gold_balance:i gold_spend:i money_balance:s money_spend:s today_gold_income:i "
         "today_money_income:s total_gold_income:i total_money_income:s"},
        {"Red_packet_coupon_info", "money_balance:s red_packet_coupon_balance:i"},
        {"User_master_info", "avatar:s nick_name:s uid:i"},
        {"New_welfare", "piggy_bank:R:Piggy_bank"},
        {"Piggy_bank", "left_count:i left_time:i reward:i status:i task_times:i"},
        {"PromotionAppsListData",
         "android_address:s banner:s download_h5_url:s each_push_desc:s each_push_flag:i "
         "game_cp_type:i game_description:s game_id:i game_name:s icon:s ios_address:s "
         "show_flag:i sort:i"},
    };
    return records;
}

// Why a value does not fit a kind ("" when it fits); `where` names the place for the message.
inline std::string Check(const nlohmann::json& v, const std::string& kind,
                         const std::string& where);

// Takes one object and the name of its record. The recursion follows the value and not the table,
// so it ends even if a record were to contain itself.
inline std::string CheckRecord(const nlohmann::json& v, const std::string& name,
                               const std::string& where) {
    auto it = Records().find(name);
    // A name the table lacks is reported like any other mismatch, so a misspelt reference shows up
    // as soon as a value that is not null reaches it.
    if (it == Records().end()) return where + ": no record " + name;
    if (!v.is_object()) return where + ": " + name + " is not an object";
    // Reading with >> splits at any run of spaces, so a doubled space in the table does no harm.
    std::istringstream members(it->second);
    std::string member;
    size_t count = 0;
    while (members >> member) {
        // Only the first colon divides key from kind: "task_list:L:Task_listItem" gives the key
        // "task_list" and the kind "L:Task_listItem", whose own colon Check needs.
        size_t colon = member.find(':');
        std::string key = member.substr(0, colon), kind = member.substr(colon + 1);
        ++count;
        // Has to come before v[key]: on a const object, reading an absent key is undefined. A key
        // with the value null counts as present, and whether null is allowed is left to its kind.
        if (!v.contains(key)) return where + "." + key + " is missing";
        // The path grows by one key at each level, so the message leads from the top of the answer
        // to the faulty value.
        std::string why = Check(v[key], kind, where + "." + key);
        if (!why.empty()) return why;
    }
    // Each declared key has been found by now, so a different size can only mean additional keys.
    // Invite_info declares two members; an object with both of them and a third key has size 3 and
    // is refused.
    if (v.size() != count) return where + ": " + name + " has keys it does not declare";
    return "";
}

// Judges a single value. The plain kinds are settled here, while R: and L: go back to CheckRecord,
// which is why Check is declared ahead of it.
inline std::string Check(const nlohmann::json& v, const std::string& kind,
                         const std::string& where) {
    // Shared by both integer kinds; lo and hi are inclusive.
    auto integer = [&](int64_t lo, int64_t hi) {
        // True for signed and unsigned values but not for floating ones, so 5.0 is refused where 5
        // fits.
        if (!v.is_number_integer()) return where + " is not an integer";
        // Must come before the conversion to int64_t. The value 9223372036854775808 is stored
        // unsigned and would turn into the lowest negative long, which the range test for "l"
        // would let through.
        if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(hi))
            return where + " is too big";
        int64_t x = v.get<int64_t>();
        // Catches what lies below the range: -3000000000 is no valid int and ends here, while a
        // parsed 3000000000 is unsigned and was already stopped above.
        return x < lo || x > hi ? where + " is out of range" : std::string();
    };
    if (kind == "i") {
        // The largest int that fits is 2147483647; a parsed 2147483648 is reported as too big.
        return integer(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    }
    if (kind == "l") {
        // These limits are the full range of int64_t, so for longs only the unsigned test above
        // can find a value too large.
        return integer(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    }
    // Whole numbers fit as well, so a degree may arrive as 3 or as 3.5. There is no range check.
    if (kind == "f") return v.is_number() ? "" : where + " is not a number";
    // Needs a real true or false; 0 and 1 are numbers and do not fit, and neither does null.
    if (kind == "b") return v.is_boolean() ? "" : where + " is not a flag";
    if (kind == "s") return v.is_string() || v.is_null() ? "" : where + " is not a text";
    // rfind with position 0 can match only at the start, so this asks whether the kind begins with
    // "R:". For a null record the walk ends here and none of its members is asked for.
    if (kind.rfind("R:", 0) == 0) {
        return v.is_null() ? "" : CheckRecord(v, kind.substr(2), where);
    }
    if (kind.rfind("L:", 0) == 0) {
        if (v.is_null()) return "";
        if (!v.is_array()) return where + " is not a list";
        // An empty list fits without its item record being looked up, so a test that wants the
        // items checked needs at least one in the answer.
        for (size_t i = 0; i < v.size(); ++i) {
            // The list itself may be null, but an item may not: CheckRecord wants an object. The
            // index goes into the path, as in "data.friends[2].nick is not a text".
            std::string why =
                CheckRecord(v[i], kind.substr(2), where + "[" + std::to_string(i) + "]");
            if (!why.empty()) return why;
        }
        return "";
    }
    // A mistyped kind in the table fails when its member is reached, rather than accepting
    // whatever value is there.
    return where + ": unknown kind " + kind;
}

// The envelope of an answer: {data, status, desc} and nothing else, data of the given kind
// ("b", "i", "R:Name" or "L:Name").
inline std::string CheckAnswer(const nlohmann::json& answer, const std::string& dataKind) {
    if (!answer.is_object()) return "answer is not an object";
    // Three keys in total and all three names present leave no room for a fourth.
    if (answer.size() != 3 || !answer.contains("data") || !answer.contains("status") ||
        !answer.contains("desc")) {
        return "envelope keys are not data, status and desc";
    }
    if (!answer["status"].is_number_integer()) return "status is not an integer";
    // Stricter than the kind "s": desc may be empty but not null.
    if (!answer["desc"].is_string()) return "desc is not a text";
    // Flag and number envelopes refuse a null data.
    if ((dataKind == "b" || dataKind == "i") && answer["data"].is_null()) return "data is null";
    // Null data still passes for a record or list kind, as Check allows it there.
    return Check(answer["data"], dataKind, "data");
}

}  // namespace Blokora::DevServer::Shapes
