/*
 * Keeps the latest server answers as shared records and derives plain values from them on demand.
 * Request code stores an answer through a setter or directly in a public field; the getters then
 * read it through small null-tolerant helpers and fall back to a neutral value when the answer or
 * a part of it is absent. Ten kinds of answer also have a freshness flag, which the setters mark
 * and the IsLatest functions read, sending the request again when they are asked often enough. A
 * few operations at the end act on other components instead of the stored records.
 */
#include "app/net/NetData.h"

#include <algorithm>
#include <cmath>

#include "app/net/HTTPMsgEvents.h"
#include "app/net/HTTPNetMgr.h"
#include "app/shell/AppBoot.h"
#include "app/shell/EventComponent.h"
#include "app/shell/SisterTableConfigCategory.h"
#include "framework/core/UtilityNumber.h"

namespace Pellimorne::App {

namespace R = AppComponent::NetRecords;
using Net = AppComponent::HTTPNetMgr;

namespace {

// The data of a stored envelope, or null.
template <class RootPtr>
auto DataOf(const RootPtr& root) -> decltype(root->data.get()) {
    // The result is a bare pointer into the record, good only as long as something still holds
    // that envelope. Getters use it at once and do not keep it.
    return root ? root->data.get() : nullptr;
}

template <class T>
const T* At(const std::optional<std::vector<T>>& list, int32_t index) {
    // A missing list, a negative index and one past the end all give null, so callers can pass an
    // index unchecked. With three entries, 0 to 2 are valid and 3 gives null.
    if (!list || index < 0 || size_t(index) >= list->size()) return nullptr;
    return &(*list)[size_t(index)];
}

// A reward text read as an integer; 0 when it is empty or not a number.
int32_t ParseInt(const std::string& text) {
    int32_t value = 0;
    // The parsed value is used only on success, so a failed parse cannot leak a partial result.
    return Framework::Utility::Number::TryParseInt32(text, value) ? value : 0;
}

// The first item with bingo true of a list, or null.
const R::Random_reward_listItem* FirstBingo(const R::List<R::Random_reward_listItem>& list) {
    if (!list) return nullptr;
    // List order decides when several items are marked: the first one wins.
    for (const auto& item : *list) {
        if (item.bingo) return &item;
    }
    return nullptr;
}

// Gives the display text of the winning item, or an empty string when the list is missing or has
// no winner.
std::string BingoMoney(const R::List<R::Random_reward_listItem>& list) {
    const auto* item = FirstBingo(list);
    return item ? NetData::ExchangeAmount(float(item->amount), item->reward_type) : std::string();
}

template <class E>
void Fire() {
    // Without an event component the event is dropped silently and not even created, so this may
    // be called when no event component is available.
    if (auto* events = AppComponent::AppBoot::Event()) events->Fire(E::EventId(), E::Create());
}

// The freshness read: counts, re-sends from the fourth read on, answers the flag.
template <class Send>
bool ReadLatest(NetData::Freshness& f, Send send) {
    // The count goes up before the test, so reads one to three only report the flag and the fourth
    // sends. Later reads send as well for as long as the count stays at four or more. The flag
    // plays no part in that decision.
    ++f.tries;
    if (f.tries >= 4) send(*Net::Instance());
    return f.flag;
}

}  // namespace

NetData* NetData::ResetForTests() {
    // These four values are put back one by one in addition to ResetInstance, so that what one
    // test set does not reach the next.
    IsOpenFullModule = 0;
    IsShowRewardWithNoneClick = 0;
    IsOpenPromotionAppsWindow = 0;
    MainWindowElements = MainWindowElements_JSON{};
    return ResetInstance();
}

// ---- freshness ----

bool NetData::IsLatest_InviteContributionDegrees() {
    // Reading has a side effect: each call counts as a try, so extra calls bring the re-send
    // closer. The request carries no callbacks, because the caller learns of the result by asking
    // again. The functions below work the same way with their own flag and request.
    return ReadLatest(_isLatest_InviteContributionDegrees,
                      [](Net& n) { n.SendInviteContributionDegreesRequest(nullptr, nullptr); });
}
bool NetData::IsLatest_SavingBox() {
    return ReadLatest(_isLatest_SavingBox,
                      [](Net& n) { n.SendSavingBoxRequest(nullptr, nullptr); });
}
bool NetData::IsLatest_TaskDailyLogin() {
    return ReadLatest(_isLatest_TaskDailyLogin,
                      [](Net& n) { n.SendTaskDailyLoginRequest(nullptr, nullptr); });
}
bool NetData::IsLatest_TaskEveryDay1st() {
    return ReadLatest(_isLatest_TaskEveryDay1st,
                      [](Net& n) { n.SendTaskEveryDay1stAboardRequest(nullptr, nullptr); });
}
bool NetData::IsLatest_TaskInspire_Time() {
    return ReadLatest(_isLatest_TaskInspire_Time,
                      [](Net& n) { n.SendTaskInspire_TimesRequest(nullptr, nullptr); });
}
bool NetData::IsLatest_TaskLucky_Crit() {
    return ReadLatest(_isLatest_TaskLucky_Crit,
                      [](Net& n) { n.SendTaskLucky_critRequest(nullptr, nullptr); });
}
bool NetData::IsLatest_InviteFriends() {
    return ReadLatest(_isLatest_InviteFriends,
                      [](Net& n) { n.SendUserInviteFriendsRequest(nullptr, nullptr); });
}
bool NetData::IsLatest_WithdrawProducts() {
    return ReadLatest(_isLatest_WithdrawProducts, [](Net& n) {
        // Asks for the WeChat list, the one kept in MsgReceive_WithdrawProducts. The Alipay list
        // has no freshness flag here.
        n.SendWithdrawProductsRequest(nullptr, nullptr, Net::ProductType::wechat);
    });
}
bool NetData::IsLatest_DailyPick() {
    return ReadLatest(_isLatest_DailyPick,
                      [](Net& n) { n.SendTask_DailyPickRequest(nullptr, nullptr); });
}
bool NetData::IsLatest_UserFriendDividend() {
    return ReadLatest(_isLatest_UserFriendDividend,
                      [](Net& n) { n.SendTask_UserFriendDividendRequest(nullptr, nullptr); });
}

void NetData::Set_TaskEveryDay1stAboard_Data(Ptr<R::TaskEveryDay1stAboardRoot> d) {
    // The record is stored before the flag is marked, so code that sees the flag set also finds
    // the new answer. Replacing the record can end the life of the old one, and with it any bare
    // pointers obtained from the getters. The setters below keep the same order.
    MsgReceive_TaskEveryDay1stAboard = std::move(d);
    MarkLatest(_isLatest_TaskEveryDay1st);
}
void NetData::Set_TaskDailyLogin_Data(Ptr<R::TaskDailyLoginRoot> d) {
    MsgReceive_TaskDailyLogin = std::move(d);
    MarkLatest(_isLatest_TaskDailyLogin);
}
void NetData::Set_TaskInspire_Times_Data(Ptr<R::TaskInspire_TimesRoot> d) {
    MsgReceive_TaskInspire_Times = std::move(d);
    MarkLatest(_isLatest_TaskInspire_Time);
}
void NetData::Set_MsgRecieve_DailyPick_Data(Ptr<R::Task_DailyPickRoot> d) {
    MsgRecieve_DailyPick = std::move(d);
    MarkLatest(_isLatest_DailyPick);
}
void NetData::Set_TaskLucky_crit_Data(Ptr<R::TaskLucky_critRoot> d) {
    MsgReceive_TaskLucky_crit = std::move(d);
    MarkLatest(_isLatest_TaskLucky_Crit);
}
void NetData::Set_WithdrawProducts_Data(Ptr<R::WithdrawProductsRoot> d) {
    MsgReceive_WithdrawProducts = std::move(d);
    MarkLatest(_isLatest_WithdrawProducts);
}
void NetData::Set_InviteContributionDegrees_Data(Ptr<R::InviteContributionDegreesRoot> d) {
    MsgReceive_InviteContributionDegrees = std::move(d);
    MarkLatest(_isLatest_InviteContributionDegrees);
}
void NetData::Set_UserInviteFriends_Data(Ptr<R::UserInviteFriendsRoot> d) {
    MsgReceive_UserInviteFriends = std::move(d);
    MarkLatest(_isLatest_InviteFriends);
}
void NetData::Set_UserFriendDividend_Data(Ptr<R::Task_UserFriendDividendRoot> d) {
    MsgRecieve_UserFriendDividend = std::move(d);
    MarkLatest(_isLatest_UserFriendDividend);
}
void NetData::Set_SavingBox_Data(Ptr<R::SavingBoxRoot> d) {
    MsgReceive_SavingBox = std::move(d);
    MarkLatest(_isLatest_SavingBox);
}

void NetData::SetProductList(int32_t payType) {
    // A second reference to the chosen record; moving it into m_productList below leaves the
    // stored answer in place.
    Ptr<R::WithdrawProductsRoot> source;
    if (payType == int32_t(Net::ProductType::alipay)) {
        source = MsgReceive_WithdrawProductsAlipay;
    } else if (payType == int32_t(Net::ProductType::wechat)) {
        source = MsgReceive_WithdrawProducts;
    } else {
        // An unknown pay type keeps the list chosen earlier.
        return;
    }
    // An answer that has not arrived or has no data does not replace the current list either, so a
    // usable list is never swapped for an empty envelope.
    if (source && source->data) m_productList = std::move(source);
}

// ---- user and account ----

bool NetData::IsLogin() const {
    // Login means that a visitor login answer with data is stored; the user id inside it is not
    // looked at.
    return DataOf(MsgReceive_LoginVisitor) != nullptr;
}
std::string NetData::NickName() const {
    auto* d = DataOf(MsgReceive_LoginVisitor);
    return d ? d->nick_name : "";
}
int32_t NetData::IpUserCount() const {
    auto* d = DataOf(MsgReceive_LoginVisitor);
    return d ? d->ip_user_count : 0;
}
std::string NetData::OpenUid() const {
    auto* d = DataOf(MsgReceive_LoginVisitor);
    return d ? d->open_uid : "";
}
// 0 stands for no login answer, so use IsLogin to tell whether there is one.
int32_t NetData::Uid() const {
    auto* d = DataOf(MsgReceive_LoginVisitor);
    return d ? d->uid : 0;
}
std::string NetData::AvatarAddress() const {
    auto* d = DataOf(MsgReceive_UserInfo);
    return d ? d->avatar : "";
}
std::string NetData::PlayerAccountMoney() const {
    auto* d = DataOf(MsgReceive_UserInfo);
    // The balance is handed on as the server's text, without conversion. The nested coin_brief can
    // be absent even when the user info is there, hence the second test.
    return d && d->coin_brief ? d->coin_brief->money_balance : "";
}
int32_t NetData::PlayerAccountGold() const {
    auto* d = DataOf(MsgReceive_UserInfo);
    // Integer division drops the remainder, so amounts smaller than moneyMutile read as 0.
    return d && d->coin_brief ? d->coin_brief->gold_balance / moneyMutile : 0;
}
std::string NetData::PlayerAccountGoldStr() const {
    auto* d = DataOf(MsgReceive_UserInfo);
    // Unlike the numeric form, this tells a missing balance, shown as an empty string, from a real
    // balance of 0.
    return d && d->coin_brief ? std::to_string(d->coin_brief->gold_balance / moneyMutile) : "";
}
// Hands out shared ownership of the stored object itself, not a copy of its fields. A caller may
// keep it after a newer user info arrives, but then holds the old values.
NetData::Ptr<R::Coin_brief> NetData::UserMoneyInfo() const {
    auto* d = DataOf(MsgReceive_UserInfo);
    return d ? d->coin_brief : nullptr;
}
NetData::Ptr<R::Check_in> NetData::CheckInInfo() const {
    auto* d = DataOf(MsgReceive_UserInfo);
    return d ? d->check_in : nullptr;
}
std::string NetData::ContiouneCheckIn() const {
    auto c = CheckInInfo();
    return c ? std::to_string(c->continue_days) : "";
}
int32_t NetData::TodayCheckNum() const {
    auto c = CheckInInfo();
    return c ? c->active_degree : 0;
}
bool NetData::TodayHasCheckIn() const {
    auto c = CheckInInfo();
    // No user info reads as not yet checked in.
    return c && c->today_has_check_in;
}
int32_t NetData::TodayCheckNotEnough() const {
    auto c = CheckInInfo();
    // What is still missing to the limit: 4 of 10 gives 6. The difference is not clamped, so a
    // degree above the limit gives a negative number.
    return c ? c->active_degree_limit - c->active_degree : 0;
}
std::string NetData::InviteCode() const {
    auto* d = DataOf(MsgReceive_UserInfo);
    return d ? d->invite_code : "";
}
std::string NetData::InviteLink() const {
    auto* d = DataOf(MsgReceive_UserInfo);
    return d ? d->invite_link : "";
}
bool NetData::IsBindInviteCode() const {
    auto* d = DataOf(MsgReceive_UserInfo);
    return d && d->bind_invite_code == 1;
}
NetData::Ptr<R::User_master_info> NetData::User_master_info() const {
    auto* d = DataOf(MsgReceive_UserInfo);
    return d ? d->user_master_info : nullptr;
}
NetData::Ptr<R::Red_packet_coupon_info> NetData::CouponInfo() const {
    auto* d = DataOf(MsgReceive_UserInfo);
    return d ? d->red_packet_coupon_info : nullptr;
}
std::string NetData::CouponMoney() const {
    auto info = CouponInfo();
    // Both a missing record and an empty balance show as "0".
    if (!info || info->money_balance.empty()) return "0";
    double value = 0;
    // Caps the displayed text: "120.50" becomes "91.00", while "91" is not above the cap and stays
    // as it is. Text that does not parse is passed through unchanged.
    if (Framework::Utility::Number::TryParseDouble(info->money_balance, value) && value > 91)
        return "91.00";
    return info->money_balance;
}
int32_t NetData::CouponBalance() {
    auto info = CouponInfo();
    if (!info) return 0;
    // The cap is written into the stored record, not just into the result, so whoever holds the
    // same object through CouponInfo sees 910000 afterwards too. This is why the method is not
    // const.
    if (info->red_packet_coupon_balance > 910000) info->red_packet_coupon_balance = 910000;
    return info->red_packet_coupon_balance;
}
bool NetData::IsBindIdCard() const {
    // An authentication answer decides alone once it is there: with a result other than 1 this is
    // false even if the account info lists an id card. The account info counts only in its
    // absence.
    if (auto* auth = DataOf(MsgReceive_UserIdCardAuthentication)) return auth->result == 1;
    if (auto* info = DataOf(MsgReceive_WithdrawAccountInfo)) return !info->id_card.empty();
    return false;
}
bool NetData::IsBindWechat() const {
    // A bind answer with data is enough by itself, so the binding shows without a newer account
    // info. Otherwise a non-empty account name in the account info decides.
    if (MsgReceive_WithdrawAccountBindWechat && MsgReceive_WithdrawAccountBindWechat->data)
        return true;
    auto* info = DataOf(MsgReceive_WithdrawAccountInfo);
    return info && !info->wx_account.empty();
}
bool NetData::IsBindAlipay() const {
    if (MsgReceive_WithdrawAccountBindAlipay && MsgReceive_WithdrawAccountBindAlipay->data)
        return true;
    auto* info = DataOf(MsgReceive_WithdrawAccountInfo);
    return info && !info->alipay_account.empty();
}
std::string NetData::WechatNickName() const {
    auto* info = DataOf(MsgReceive_WithdrawAccountInfo);
    return info ? info->wx_nickname : "";
}
std::string NetData::WechatAccount() const {
    auto* info = DataOf(MsgReceive_WithdrawAccountInfo);
    return info ? info->wx_account : "";
}
std::string NetData::AlipayAccount() const {
    auto* info = DataOf(MsgReceive_WithdrawAccountInfo);
    return info ? info->alipay_account : "";
}
bool NetData::BindSuccess() const {
    // Looks only at the stored bind answer. An account known just from the account info gives
    // false here but true in IsBindWechat.
    return MsgReceive_WithdrawAccountBindWechat && MsgReceive_WithdrawAccountBindWechat->data;
}
std::string NetData::BindDesc() const {
    // Needs only the envelope, not its data, so the description of an answer without data can
    // still be read.
    return MsgReceive_WithdrawAccountBindWechat ? MsgReceive_WithdrawAccountBindWechat->desc : "";
}
bool NetData::BindAlipaySuccess() const {
    return MsgReceive_WithdrawAccountBindAlipay && MsgReceive_WithdrawAccountBindAlipay->data;
}
std::string NetData::BindAlipayDesc() const {
    return MsgReceive_WithdrawAccountBindAlipay ? MsgReceive_WithdrawAccountBindAlipay->desc : "";
}

// ---- products, savings box, invitations, dividend ----

namespace {
// For envelopes whose data is the list itself. Null means no answer or no data, while a pointer to
// an empty list means an answer without entries.
template <class RootPtr>
auto ListOf(const RootPtr& root) -> decltype(&*root->data) {
    return root && root->data ? &*root->data : nullptr;
}
}  // namespace

// The pointer leads into the stored record, so fetch it again after an update instead of keeping
// it.
const NetData::List<NetData::WithdrawProductsData>* NetData::ProductListWX() const {
    return ListOf(MsgReceive_WithdrawProducts);
}
const NetData::List<NetData::WithdrawProductsData>* NetData::ProductListAlipay() const {
    return ListOf(MsgReceive_WithdrawProductsAlipay);
}
const NetData::List<NetData::CouponWithdrawProductsData>* NetData::CouponProductList() const {
    return ListOf(MsgReceive_CouponWithdrawProducts);
}
const NetData::List<NetData::CouponWithdrawProductsData>* NetData::CouponProductListAli() const {
    return ListOf(MsgReceive_CouponWithdrawProductsAli);
}
int32_t NetData::TodayCanReceiveCoin() const {
    auto* d = DataOf(MsgReceive_SavingBox);
    return d ? d->today_can_receive_coin / moneyMutile : 0;
}
int32_t NetData::TodayHasgCoin() const {
    auto* d = DataOf(MsgReceive_SavingBox);
    return d ? d->today_saving_coin / moneyMutile : 0;
}
NetData::Ptr<R::InviteContributionDegreesData> NetData::InviteContributionDegreesData() const {
    return MsgReceive_InviteContributionDegrees ? MsgReceive_InviteContributionDegrees->data
                                                : nullptr;
}
int32_t NetData::GetTotalContributionBalance() const {
    auto* d = DataOf(MsgReceive_InviteContributionDegrees);
    // Whole tens only: a balance of 95 gives 9.
    return d ? d->friend_contribution_degree_balance / 10 : 0;
}
const NetData::List<NetData::FriendsItem>* NetData::FriendList() const {
    auto* d = DataOf(MsgReceive_UserInviteFriends);
    return d && d->friends ? &*d->friends : nullptr;
}
int32_t NetData::GetFriendNum() const {
    auto* d = DataOf(MsgRecieve_UserFriendDividend);
    return d ? d->friend_num : 0;
}
// Read from the dividend answer, whereas InviteCode reads the user info; either can be empty while
// the other is filled.
std::string NetData::GetMyInviteCode() const {
    auto* d = DataOf(MsgRecieve_UserFriendDividend);
    return d ? d->invite_code : "";
}
NetData::Ptr<R::Withdraw_dividend> NetData::GetWithdraw_dividend_Data() const {
    auto* d = DataOf(MsgRecieve_UserFriendDividend);
    return d ? d->withdraw_dividend : nullptr;
}

// ---- tasks ----

std::string NetData::TaskDailyAboardID() const {
    auto* d = DataOf(MsgReceive_TaskEveryDay1stAboard);
    return d ? d->task_id : "";
}
std::string NetData::TaskDailyAboardKey() const {
    auto* d = DataOf(MsgReceive_TaskEveryDay1stAboard);
    return d ? d->key : "";
}
bool NetData::HasGetDailyPocket() const {
    auto* d = DataOf(MsgReceive_TaskEveryDay1stAboard);
    // With no answer the pocket counts as already taken, so nothing is offered before the server
    // has said so.
    return d ? d->finish_times > 0 : true;
}
const NetData::Random_reward_listItem* NetData::DailyAboardPocket() const {
    auto* d = DataOf(MsgReceive_TaskEveryDay1stAboard);
    return d ? FirstBingo(d->random_reward_list) : nullptr;
}
std::string NetData::GetDailyAboardPocketMoney() const {
    const auto* p = DailyAboardPocket();
    return p ? ExchangeAmount(float(p->amount), p->reward_type) : "";
}
int32_t NetData::TodayDate() const {
    auto* d = DataOf(MsgReceive_TaskDailyLogin);
    // Falls back to 1, not 0, when the daily login answer is missing.
    return d ? d->date : 1;
}
std::string NetData::TaskDailyLoginID() const {
    auto* d = DataOf(MsgReceive_TaskDailyLogin);
    return d && d->ad_task ? d->ad_task->task_id : "";
}
std::string NetData::TaskDailyLoginKey() const {
    auto* d = DataOf(MsgReceive_TaskDailyLogin);
    return d && d->ad_task ? d->ad_task->key : "";
}
const NetData::List<NetData::Task_listItem>* NetData::TaskDailyLoginItem() const {
    auto* d = DataOf(MsgReceive_TaskDailyLogin);
    return d && d->task_list ? &*d->task_list : nullptr;
}
namespace {
// Common lookup for the index-based daily login getters. A missing answer and an index out of
// range both come back as null, which those getters turn into false or an empty string.
const R::Task_listItem* DailyLoginEntry(const NetData& store, int32_t index) {
    auto* d = DataOf(store.MsgReceive_TaskDailyLogin);
    return d ? At(d->task_list, index) : nullptr;
}
}  // namespace
bool NetData::IsUnLocked(int32_t index) const {
    const auto* e = DailyLoginEntry(*this, index);
    // A limit of 0 is met by a degree of 0, so an entry for which IsNoNeedAds is true is unlocked
    // as well.
    return e && e->task_degree >= e->task_degree_limit;
}
bool NetData::IsNoNeedAds(int32_t index) const {
    const auto* e = DailyLoginEntry(*this, index);
    return e && e->task_degree == 0 && e->task_degree_limit == 0;
}
bool NetData::IsOpend(int32_t index) const {
    const auto* e = DailyLoginEntry(*this, index);
    return e && e->finish_times > 0;
}
std::string NetData::GetDailyLoginMoney(int32_t index) const {
    const auto* e = DailyLoginEntry(*this, index);
    // The offered list must exist even when the last reward is the one scanned, because its size
    // bounds the scan below.
    if (!e || !e->random_reward_list) return "";
    // Before the first finish the winner comes from the offered rewards; afterwards it comes from
    // what was last paid out.
    const auto& scanned = e->finish_times < 1 ? e->random_reward_list : e->last_finish_reward;
    if (!scanned) return "";
    // The shorter list sets the bound. With three offered and five paid items only the first three
    // are scanned; with three and one, only the first.
    size_t count = std::min(e->random_reward_list->size(), scanned->size());
    for (size_t i = 0; i < count; ++i) {
        const auto& item = (*scanned)[i];
        if (item.bingo) return ExchangeAmount(float(item.amount), item.reward_type);
    }
    return "";
}
bool NetData::HasGetAllDailyPocket() const {
    auto* d = DataOf(MsgReceive_TaskDailyLogin);
    // As in HasGetDailyPocket, missing data reads as everything taken. An empty list gives true as
    // well, since all_of holds for no elements.
    if (!d || !d->task_list) return true;
    return std::all_of(d->task_list->begin(), d->task_list->end(),
                       [](const auto& e) { return e.finish_times >= 1; });
}
const NetData::List<NetData::Daily_confItem>* NetData::GetDailyPickItemList() const {
    auto* d = DataOf(MsgRecieve_DailyPick);
    return d && d->daily_conf ? &*d->daily_conf : nullptr;
}
NetData::Ptr<R::Extra_conf> NetData::GetExtraItem() const {
    auto* d = DataOf(MsgRecieve_DailyPick);
    return d ? d->extra_conf : nullptr;
}
std::string NetData::GetExtraCash() const {
    auto extra = GetExtraItem();
    return extra ? Framework::Utility::Number::ToString(extra->degree, "F2") + "元" : "";
}
int32_t NetData::DailyPick_HaveAdTime() const {
    auto* d = DataOf(MsgRecieve_DailyPick);
    // Views left today by the task's own counters: a limit of 5 with 2 finished gives 3. Without
    // an ad task there are none.
    return d && d->ad_task ? d->ad_task->times_limit - d->ad_task->finish_times : 0;
}
std::string NetData::DailyPick_Ad_Key() const {
    auto* d = DataOf(MsgRecieve_DailyPick);
    return d && d->ad_task ? d->ad_task->key : "";
}
std::string NetData::DailyPick_Ad_ID() const {
    auto* d = DataOf(MsgRecieve_DailyPick);
    return d && d->ad_task ? d->ad_task->task_id : "";
}
std::string NetData::DailyPickItemKey() const {
    // Key and id of the picked item come from a record of their own, not from the ad task that
    // DailyPick_Ad_Key reads.
    auto* d = DataOf(MsgRecieve_DailyPickKeyAndID);
    return d ? d->key : "";
}
std::string NetData::DailyPickItemID() const {
    auto* d = DataOf(MsgRecieve_DailyPickKeyAndID);
    return d ? d->task_id : "";
}
std::string NetData::DayInspirePocketADID() const {
    auto* d = DataOf(MsgReceive_TaskInspire_Times);
    return d && d->ad_task ? d->ad_task->task_id : "";
}
std::string NetData::DayInspirePocketADKey() const {
    auto* d = DataOf(MsgReceive_TaskInspire_Times);
    return d && d->ad_task ? d->ad_task->key : "";
}
const NetData::List<NetData::Task_listItem>* NetData::DayInspirePocket() const {
    auto* d = DataOf(MsgReceive_TaskInspire_Times);
    return d && d->task_list ? &*d->task_list : nullptr;
}
namespace {
// Entries are told apart by position alone: the getters below take 0 as the red pocket and 1 as
// the gold one, so the order of the server's list matters.
const R::Task_listItem* InspireEntry(const NetData& store, int32_t index) {
    auto* d = DataOf(store.MsgReceive_TaskInspire_Times);
    return d ? At(d->task_list, index) : nullptr;
}
}  // namespace
std::string NetData::GetDayInspireMoney(int32_t index) const {
    const auto* e = InspireEntry(*this, index);
    // Always reads the offered rewards, while GetDailyLoginMoney switches to the last payout after
    // a finish.
    return e ? BingoMoney(e->random_reward_list) : "";
}
int32_t NetData::DayInspireRedDegree() const {
    const auto* e = InspireEntry(*this, 0);
    // Progress is held at the limit for display: 7 of 5 shows as 5.
    return e ? std::min(e->task_degree, e->task_degree_limit) : 0;
}
int32_t NetData::DayInspireGoldDegree() const {
    const auto* e = InspireEntry(*this, 1);
    return e ? std::min(e->task_degree, e->task_degree_limit) : 0;
}
bool NetData::CanOpenDayInspireRed() const {
    const auto* e = InspireEntry(*this, 0);
    return e && e->task_degree >= e->task_degree_limit;
}
bool NetData::CanOpenDayInspireGold() const {
    const auto* e = InspireEntry(*this, 1);
    return e && e->task_degree >= e->task_degree_limit;
}
std::string NetData::LuckyCritID() const {
    auto* d = DataOf(MsgReceive_TaskLucky_crit);
    return d && d->ad_task ? d->ad_task->task_id : "";
}
float NetData::CurrentCritDegree() const {
    auto* d = DataOf(MsgReceive_TaskLucky_crit);
    // The degree arrives in hundredths, so 150 becomes 1.5.
    return d ? float(d->degree) * 0.01f : 0.0f;
}
const NetData::List<NetData::Task_listItem>* NetData::LuckyCritPocket() const {
    auto* d = DataOf(MsgReceive_TaskLucky_crit);
    return d && d->task_list ? &*d->task_list : nullptr;
}
namespace {
const R::Task_listItem* CritEntry(const NetData& store, int32_t index) {
    auto* d = DataOf(store.MsgReceive_TaskLucky_crit);
    return d ? At(d->task_list, index) : nullptr;
}
}  // namespace
std::string NetData::GetLuckCritPockMoney(int32_t index) const {
    const auto* e = CritEntry(*this, index);
    if (!e) return "";
    // An opened pocket shows what it really paid. If the last payout is missing or has no winner,
    // control falls through to the announced reward.
    if (e->finish_times >= 1) {
        if (const auto* item = FirstBingo(e->last_finish_reward))
            return ExchangeAmount(float(item->amount), item->reward_type);
    }
    // The announced reward is text and is treated as gold: "250" is parsed to 250 and shown as
    // "25". Empty or non-numeric text counts as 0.
    return ExchangeAmount(float(ParseInt(e->reward)), "gold");
}
bool NetData::LuckyCritPocket1_IsOpened() const {
    const auto* e = CritEntry(*this, 0);
    return e && e->finish_times > 0;
}
bool NetData::LuckyCritPocket2_IsOpened() const {
    const auto* e = CritEntry(*this, 1);
    return e && e->finish_times > 0;
}
bool NetData::LuckyCritPocket3_IsOpened() const {
    const auto* e = CritEntry(*this, 2);
    return e && e->finish_times > 0;
}
bool NetData::AllCritHasGet() const {
    // A missing entry counts as not opened, so without an answer this is false, the opposite of
    // HasGetAllDailyPocket.
    return LuckyCritPocket1_IsOpened() && LuckyCritPocket2_IsOpened() &&
           LuckyCritPocket3_IsOpened();
}
std::string NetData::GetWithDrawAdTaskKey() const {
    auto* d = DataOf(MsgReceive_MsgRecieve_WithDrawAD);
    return d ? d->key : "";
}
std::string NetData::GetWithDrawAdTaskID() const {
    auto* d = DataOf(MsgReceive_MsgRecieve_WithDrawAD);
    return d ? d->task_id : "";
}
int32_t NetData::GetWithDrawAdReward() const {
    auto* d = DataOf(MsgReceive_MsgRecieve_WithDrawAD_AdReward);
    // The payout has its own record, separate from the one that supplies the task key and id
    // above.
    return d ? d->gold_got / moneyMutile : 0;
}

// ---- play ----

namespace {
// Shared by the level, luck and random packet getters, which differ only in the start answer they
// pass. The result points into that answer and is null when it has no task.
const R::User_task_info* UserTask(const NetData::Ptr<R::GamePlayStartRoot>& root) {
    auto* d = DataOf(root);
    return d ? d->user_task_info.get() : nullptr;
}
}  // namespace

std::string NetData::GameStartLevelID() const {
    const auto* t = UserTask(MsgReceive_GameStartLevelFourInOne);
    return t ? t->task_id : "";
}
std::string NetData::LevelPassPacketTaskReward() const {
    const auto* t = UserTask(MsgReceive_GameStartLevelFourInOne);
    // The reward stays in the server's text and unit; GetLevelRewardGold gives the divided number.
    return t ? t->reward : "";
}
std::string NetData::LevelPassCouponTaskReward() const {
    const auto* t = UserTask(MsgReceive_GameStartLevelFourInOne);
    return t ? t->reward_red_packet_coupon : "";
}
NetData::Ptr<R::User_task_info> NetData::GameLevelReward4in1() const {
    auto* d = DataOf(MsgReceive_GameStartLevelFourInOne);
    return d ? d->user_task_info : nullptr;
}
int32_t NetData::TotalLevelNum() const {
    auto* d = DataOf(MsgReceive_GameStartLevelFourInOne);
    // This counter sits on the answer itself, whereas HaveLevelPocketNum uses the counters of the
    // nested task.
    return d ? d->finish_times : 0;
}
int32_t NetData::HaveLevelPocketNum() const {
    const auto* t = UserTask(MsgReceive_GameStartLevelFourInOne);
    return t ? t->times_limit - t->finish_times : 0;
}
bool NetData::HasNextPocket() const {
    auto* d = DataOf(MsgReceive_GameStartLevelFourInOne);
    // Either limit ends the pockets, and no answer means there is no next one.
    return d && !d->daily_limit && !d->total_limit;
}
int32_t NetData::GetLevelRewardGold() const {
    const auto* t = UserTask(MsgReceive_GameStartLevelFourInOne);
    // Parsed first, then divided as an integer: "1234" gives 123, and unreadable text gives 0.
    return t ? ParseInt(t->reward) / 10 : 0;
}
int32_t NetData::GetLevelPocketReward() const {
    auto* d = DataOf(MsgReceive_TaskLevel4in1AdReward);
    // The amount really paid, from the ad reward answer; the start answer holds only the announced
    // one.
    return d ? d->gold_got / moneyMutile : 0;
}
std::string NetData::LuckPacketTaskId() const {
    const auto* t = UserTask(MsgReceive_GameStartLuckPacket);
    return t ? t->task_id : "";
}
std::string NetData::LuckCouponTaskReward() const {
    const auto* t = UserTask(MsgReceive_GameStartLuckPacket);
    return t ? t->reward_red_packet_coupon : "";
}
int32_t NetData::LuckTaskReward() const {
    const auto* t = UserTask(MsgReceive_GameStartLuckPacket);
    return t ? ParseInt(t->reward) / moneyMutile : 0;
}
int32_t NetData::GetLuckPocketReward() const {
    auto* d = DataOf(MsgReceive_TaskLuckAdReward);
    return d ? d->gold_got / moneyMutile : 0;
}
std::string NetData::RandomPacketTaskId() const {
    const auto* t = UserTask(MsgReceive_GameStartRandomPacket);
    return t ? t->task_id : "";
}
std::string NetData::RandomPacketTaskReward() const {
    const auto* t = UserTask(MsgReceive_GameStartRandomPacket);
    return t ? t->reward : "";
}
std::string NetData::RandomCouponTaskReward() const {
    const auto* t = UserTask(MsgReceive_GameStartRandomPacket);
    return t ? t->reward_red_packet_coupon : "";
}
std::string NetData::RandomDoublePacketTaskId() const {
    // The double reward has its own answer with the task fields directly in its data, so UserTask
    // is not used here.
    auto* d = DataOf(MsgReceive_GetTaskIdRandomDouble);
    return d ? d->task_id : "";
}
std::string NetData::RandomDoublePacketTaskReward() const {
    auto* d = DataOf(MsgReceive_GetTaskIdRandomDouble);
    return d ? d->reward : "";
}
std::string NetData::RandomDoubleCouponTaskReward() const {
    auto* d = DataOf(MsgReceive_GetTaskIdRandomDouble);
    return d ? d->reward_red_packet_coupon : "";
}
int32_t NetData::CurrentLevel() const {
    auto* d = DataOf(MsgReceive_GameRankUser);
    // Takes the second entry of the rank list, index 1. A list with fewer than two entries gives
    // 0, the same as no answer.
    const auto* entry = d ? At(d->rank_list, 1) : nullptr;
    return entry ? entry->score : 0;
}

// ---- operations with effects ----

void NetData::SetCurrentLevelNum(int32_t num) {
    // Passes on the number after the given one, so 5 unlocks with 6. Nothing is stored here, and
    // CurrentLevel goes on reading the rank answer.
    SisterTableConfigCategory::UnlockSister(num + 1);
}

// Stores nothing: the number is ignored and only the event goes out. HaveLevelPocketNum still
// computes its value from the start answer.
void NetData::SetHaveLevelPocketNum(int32_t num) {
    (void)num;
    Fire<FreshMoneyPoolInfoEventArgs>();
}

void NetData::TempSetWithdrawAccountBindWx(bool isOK, const std::string& des,
                                           const std::string& avatar, const std::string& nickName) {
    (void)isOK, (void)des, (void)avatar, (void)nickName;
    // The arguments are not kept, so a listener that reads the account getters finds the stored
    // answers unchanged by this call.
    Fire<RefreshUseInfoDataEventArgs>();
}

// Turns a raw amount into display text by reward type. Cash of 150000 gives "1.50元;现金红包", with a
// semicolon between amount and label; a coupon keeps its amount undivided; gold of 250 gives "25"
// without a label. A null or unknown type gives an empty string. The amount is a float, so whole
// numbers above 16777216 may lose their last digits.
std::string NetData::ExchangeAmount(float money, const std::string* rewardType) {
    if (rewardType == nullptr) return "";
    if (*rewardType == "cash")
        return Framework::Utility::Number::ToString(money * 0.00001f, "F2") + "元;现金红包";
    if (*rewardType == "coupon") return Framework::Utility::Number::ToString(money) + ";红包券";
    if (*rewardType == "gold") return Framework::Utility::Number::ToString(money / 10.0f, "F0");
    return "";
}

}  // namespace Pellimorne::App
