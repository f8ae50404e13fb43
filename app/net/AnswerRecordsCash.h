/*
 * Plain data records for the money-related answers, plus the root types that wrap them. Each
 * struct pairs members that have default values with one NET_FIELDS list naming the same members
 * in the same order. The list also marks how an amount is held: prices and balances kept as text
 * go through NET_YUAN, whole-number amounts such as coins through NET_UNITS, the rest through
 * NET_FIELD. The aliases at the end pick the wrapper: ListRoot for the product lists, Root for a
 * single record, PlainRoot<bool> where the data is a bare yes or no. A new member must be added in
 * both places, or the macros know nothing of it.
 */
#pragma once

// Records of the withdrawal, account, invite and savings-box answers.

#include <cstdint>
#include <string>

#include "app/net/AnswerRecords.h"

namespace Pellimorne::AppComponent::NetRecords {

// Holds the same members as WithdrawProductsData, less has_withdraw_times and the ad, level-reward
// and lucky-reward counters. The two are separate types, so a member added to one does not reach
// the other.
struct CouponWithdrawProductsData {
    std::string actual_price;
    // Starts false, so a record that was never filled does not offer itself for purchase.
    bool can_buy = false;
    std::string can_not_buy_msg;
    int32_t check_in_days = 0;
    std::string desc;
    std::string face_price;
    int32_t id = 0;
    std::string image;
    std::string name;
    int32_t need_check_in_days = 0;
    int32_t need_pass_level = 0;
    int32_t pass_level = 0;
    int32_t withdraw_times = 0;
    std::string withdraw_type;
    std::string withdraw_type_desc;
    NET_FIELDS(NET_YUAN(actual_price), NET_FIELD(can_buy), NET_FIELD(can_not_buy_msg),
               NET_FIELD(check_in_days), NET_FIELD(desc), NET_YUAN(face_price), NET_FIELD(id),
               NET_FIELD(image), NET_FIELD(name), NET_FIELD(need_check_in_days),
               NET_FIELD(need_pass_level), NET_FIELD(pass_level), NET_FIELD(withdraw_times),
               NET_FIELD(withdraw_type), NET_FIELD(withdraw_type_desc))
};

// A need_ member has a partner without the prefix, for example need_check_in_days and
// check_in_days, or need_pass_level and pass_level. Keep the two halves the same type so they can
// be compared directly.
struct WithdrawProductsData {
    std::string actual_price;
    bool can_buy = false;
    std::string can_not_buy_msg;
    int32_t check_in_days = 0;
    std::string desc;
    std::string face_price;
    int32_t has_withdraw_times = 0;
    // The number a withdrawal order is sent with. Code that handles the order's answer can find
    // the product in the list again by it.
    int32_t id = 0;
    std::string image;
    int32_t inspire_ad_times = 0;
    int32_t level_reward_times = 0;
    int32_t lucky_reward_times = 0;
    std::string name;
    int32_t need_check_in_days = 0;
    int32_t need_inspire_ad_times = 0;
    int32_t need_level_reward_times = 0;
    int32_t need_lucky_reward_times = 0;
    int32_t need_pass_level = 0;
    int32_t pass_level = 0;
    int32_t withdraw_times = 0;
    std::string withdraw_type;
    std::string withdraw_type_desc;
    NET_FIELDS(NET_YUAN(actual_price), NET_FIELD(can_buy), NET_FIELD(can_not_buy_msg),
               NET_FIELD(check_in_days), NET_FIELD(desc), NET_YUAN(face_price),
               NET_FIELD(has_withdraw_times), NET_FIELD(id), NET_FIELD(image),
               NET_FIELD(inspire_ad_times), NET_FIELD(level_reward_times),
               NET_FIELD(lucky_reward_times), NET_FIELD(name), NET_FIELD(need_check_in_days),
               NET_FIELD(need_inspire_ad_times), NET_FIELD(need_level_reward_times),
               NET_FIELD(need_lucky_reward_times), NET_FIELD(need_pass_level),
               NET_FIELD(pass_level), NET_FIELD(withdraw_times), NET_FIELD(withdraw_type),
               NET_FIELD(withdraw_type_desc))
};

// The answer that decides whether a withdrawal order is sent at all.
struct WithdrawOrderPreCheckData {
    int32_t invite_num = 0;
    int32_t invite_num_limit = 0;
    // The one limit listed with NET_UNITS, because it is an amount. The invite and user limits are
    // plain counts.
    int32_t money_limit = 0;
    // When true, the client goes on to send the order itself. When false, it stops there and calls
    // neither callback. The false default therefore holds an order back instead of letting it
    // through.
    bool no_limit = false;
    bool pass = false;
    int32_t success_user = 0;
    int32_t success_user_limit = 0;
    NET_FIELDS(NET_FIELD(invite_num), NET_FIELD(invite_num_limit), NET_UNITS(money_limit),
               NET_FIELD(no_limit), NET_FIELD(pass), NET_FIELD(success_user),
               NET_FIELD(success_user_limit))
};

// Both members are coin amounts, so both go through NET_UNITS.
struct SavingBoxData {
    int32_t today_can_receive_coin = 0;
    int32_t today_saving_coin = 0;
    NET_FIELDS(NET_UNITS(today_can_receive_coin), NET_UNITS(today_saving_coin))
};

// Used by two roots, the one for binding an ID card and the one for asking about the
// authentication. A change here alters both answers.
struct UserIdCardAuthenticationData {
    int32_t age = 0;
    // 64 bits wide, since a present-day time in milliseconds does not fit in int32_t.
    int64_t current_time = 0;
    std::string name;
    int32_t result = 0;
    NET_FIELDS(NET_FIELD(age), NET_FIELD(current_time), NET_FIELD(name), NET_FIELD(result))
};

// Every text starts empty, so an account that was not given reads as an empty string, not as a
// null.
struct WithdrawAccountInfoData {
    std::string alipay_account;
    std::string bank_account;
    std::string id_card;
    std::string phone;
    std::string real_name;
    int32_t uid = 0;
    std::string wx_account;
    std::string wx_nickname;
    NET_FIELDS(NET_FIELD(alipay_account), NET_FIELD(bank_account), NET_FIELD(id_card),
               NET_FIELD(phone), NET_FIELD(real_name), NET_FIELD(uid), NET_FIELD(wx_account),
               NET_FIELD(wx_nickname))
};

// Element of the list in InviteContributionDegreesData, and so declared before it.
struct Contribution_degree_itemsItem {
    int32_t contribution_degree = 0;
    std::string friend_nick_name;
    NET_FIELDS(NET_UNITS(contribution_degree), NET_FIELD(friend_nick_name))
};

struct InviteContributionDegreesData {
    List<Contribution_degree_itemsItem> contribution_degree_items;
    // A head count, listed with NET_FIELD, unlike the contribution amounts beside it that take
    // NET_UNITS.
    int32_t friend_num = 0;
    int32_t total_contribution_degree = 0;
    int32_t friend_contribution_degree_balance = 0;
    NET_FIELDS(NET_FIELD(contribution_degree_items), NET_FIELD(friend_num),
               NET_UNITS(total_contribution_degree), NET_UNITS(friend_contribution_degree_balance))
};

struct FriendsItem {
    std::string avatar;
    std::string nick;
    NET_FIELDS(NET_FIELD(avatar), NET_FIELD(nick))
};

// Wraps the list in a record of its own because the answer carries it under the name friends,
// which is why the root is a Root and not a ListRoot.
struct UserInviteFriendsData {
    List<FriendsItem> friends;
    NET_FIELDS(NET_FIELD(friends))
};

// Amounts are text listed with NET_YUAN, and the two flags are plain. Nested in
// Task_UserFriendDividendData.
struct Withdraw_dividend {
    std::string balance;
    bool can_withdraw = false;
    std::string friend_withdraw_amount;
    std::string has_withdraw_amount;
    bool today_has_withdraw = false;
    std::string total_money;
    NET_FIELDS(NET_YUAN(balance), NET_FIELD(can_withdraw), NET_YUAN(friend_withdraw_amount),
               NET_YUAN(has_withdraw_amount), NET_FIELD(today_has_withdraw), NET_YUAN(total_money))
};

struct Task_UserFriendDividendData {
    int32_t friend_num = 0;
    std::string invite_code;
    // Held through Ptr, unlike its neighbours, so test it before reading the balance.
    Ptr<Withdraw_dividend> withdraw_dividend;
    NET_FIELDS(NET_FIELD(friend_num), NET_FIELD(invite_code), NET_FIELD(withdraw_dividend))
};

using CouponWithdrawProductsRoot = ListRoot<CouponWithdrawProductsData>;
using WithdrawProductsRoot = ListRoot<WithdrawProductsData>;
using WithdrawOrderPreCheckRoot = Root<WithdrawOrderPreCheckData>;
using SavingBoxRoot = Root<SavingBoxData>;
using SavingBoxReceiveRoot = PlainRoot<bool>;
using InviteContributionDegreesRoot = Root<InviteContributionDegreesData>;
using UserInviteFriendsRoot = Root<UserInviteFriendsData>;
using Task_UserFriendDividendRoot = Root<Task_UserFriendDividendData>;
using Task_UserFriendDividendGetMoneyRoot = PlainRoot<bool>;
using AccountBindIdCardRoot = Root<UserIdCardAuthenticationData>;
using UserIdCardAuthenticationRoot = Root<UserIdCardAuthenticationData>;
using WithdrawAccountBindAlipayRoot = PlainRoot<bool>;
using WithdrawAccountBindWechatRoot = PlainRoot<bool>;
using WithdrawAccountInfoRoot = Root<WithdrawAccountInfoData>;
using AuthUserBlackRoot = PlainRoot<bool>;

}  // namespace Pellimorne::AppComponent::NetRecords
