#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/net/AnswerRecords.h"
#include "app/shell/CorvelSwitches.h"
#include "framework/core/Singleton.h"

namespace Pellimorne::App {

// The client's memory of the game server: the envelope of each family's last successful answer
// (replaced whole, never merged), freshness flags for ten families, the few values the client
// records for later requests, the remote switches, and the values derived from the answers.
// Every derived value reads the slot at the moment of the call and gives its default whenever a
// link is missing. Nothing of it is saved.
class NetData : public Framework::Singleton<NetData> {
public:
    template <class T>
    using Ptr = std::shared_ptr<T>;
    template <class T>
    using List = std::vector<T>;
    using WithdrawProductsData = AppComponent::NetRecords::WithdrawProductsData;
    using CouponWithdrawProductsData = AppComponent::NetRecords::CouponWithdrawProductsData;
    using Task_listItem = AppComponent::NetRecords::Task_listItem;
    using Random_reward_listItem = AppComponent::NetRecords::Random_reward_listItem;
    using Daily_confItem = AppComponent::NetRecords::Daily_confItem;
    using FriendsItem = AppComponent::NetRecords::FriendsItem;

    // Back to the state of a fresh run (the remote switches included).
    static NetData* ResetForTests();

    // The remote configuration's switches, kept where the remote configuration writes them; every
    // reader compares them with 1.
    static inline int32_t& IsOpenFullModule = CorvelSwitches::IsOpenFullModule;
    static inline int32_t& IsShowRewardWithNoneClick = CorvelSwitches::IsShowRewardWithNoneClick;
    static inline int32_t& IsOpenPromotionAppsWindow = CorvelSwitches::IsOpenPromotionAppsWindow;
    static inline MainWindowElements_JSON& MainWindowElements = CorvelSwitches::MainWindowElements;

    // Server gold units per red-packet coupon.
    int32_t moneyMutile = 10;

    // ---- answer slots ----
#define NET_SLOT(Name, Root) Ptr<AppComponent::NetRecords::Root> Name;
    NET_SLOT(MsgReceive_VersionCheck, VersionCheckRoot)
    NET_SLOT(MsgReceive_LoginVisitor, LoginVisitorRoot)
    NET_SLOT(MsgReceive_UserInfo, UserInfoRoot)
    NET_SLOT(MsgReceive_UserInvite, UserInviteRoot)
    NET_SLOT(MsgReceive_UserLogout, UserLogoutRoot)
    NET_SLOT(MsgReceive_WordCheck, WordCheckRoot)
    NET_SLOT(MsgReceive_PromotionAppsList, PromotionAppsListRoot)
    // The real-name binding's answer.
    Ptr<AppComponent::NetRecords::PlainRoot<bool>> MsgRecieve_YoungAgeLimit;
    // tasks and ad verification
    NET_SLOT(MsgReceive_TaskEveryDay1stAboard, TaskEveryDay1stAboardRoot)
    NET_SLOT(MsgReceive_TaskEveryDay1stAboardAdReward, AdInspireCallbackRoot)
    NET_SLOT(MsgReceive_TaskDailyLogin, TaskDailyLoginRoot)
    NET_SLOT(MsgReceive_TaskDailyLoginAdReward, AdInspireCallbackRoot)
    NET_SLOT(MsgReceive_WithDrawDailyLoginSubmit, TaskSubmitRoot)
    NET_SLOT(MsgRecieve_DailyPick, Task_DailyPickRoot)
    NET_SLOT(MsgRecieve_DailyPickKeyAndID, TaskTaskKeyRoot)
    NET_SLOT(MsgReceive_TaskDailyWithDrawAdREward, AdInspireCallbackRoot)
    NET_SLOT(MsgReceive_TaskInspire_Times, TaskInspire_TimesRoot)
    NET_SLOT(MsgReceive_WithdrawDailyTaskSubmit, TaskSubmitRoot)
    NET_SLOT(MsgReceive_TaskLucky_crit, TaskLucky_critRoot)
    NET_SLOT(MsgReceive_TaskLuckyCritAdReward, AdInspireCallbackRoot)
    NET_SLOT(MsgReceive_WithdrawLuckyCritTaskSubmit, TaskSubmitRoot)
    NET_SLOT(MsgReceive_TaskSpinWheelAdReward, AdInspireCallbackRoot)
    NET_SLOT(MsgReceive_WithDrawSpinWheelSubmit, TaskSubmitSpinWheelRoot)
    NET_SLOT(MsgReceive_MsgRecieve_WithDrawAD, TaskTaskKeyRoot)
    NET_SLOT(MsgReceive_MsgRecieve_WithDrawAD_AdReward, AdInspireCallbackRoot)
    NET_SLOT(MsgReceive_GetTaskIdRandomDouble, TaskTaskKeyRoot)
    NET_SLOT(MsgReceive_GetTaskIdLuck, TaskTaskKeyRoot)
    NET_SLOT(MsgReceive_TaskLevel4in1AdReward, AdInspireCallbackRoot)
    NET_SLOT(MsgReceive_TaskLevelPassAdReward, AdInspireCallbackRoot)
    NET_SLOT(MsgReceive_TaskLuckAdReward, AdInspireCallbackRoot)
    NET_SLOT(MsgReceive_TaskRandomAdReward, AdInspireCallbackRoot)
    // play and rank
    NET_SLOT(MsgReceive_GameStartLevelFourInOne, GamePlayStartRoot)
    NET_SLOT(MsgReceive_GameStartLuckPacket, GamePlayStartRoot)
    NET_SLOT(MsgReceive_GameStartRandomPacket, GamePlayStartRoot)
    NET_SLOT(MsgReceive_GameEndLevelFourInOne, GamePlayEndRoot)
    NET_SLOT(MsgReceive_GameEndLevelPassPacket, GamePlayEndRoot)
    NET_SLOT(MsgReceive_GameEndLuckPacket, GamePlayEndRoot)
    NET_SLOT(MsgReceive_GameEndRandomPacket, GamePlayEndRoot)
    NET_SLOT(MsgReceive_GameRank, GameRankRoot)
    NET_SLOT(MsgReceive_GameRankUser, GameRankUserRoot)
    // withdrawal, account, invites, savings box
    NET_SLOT(MsgReceive_CouponWithdrawProducts, CouponWithdrawProductsRoot)
    NET_SLOT(MsgReceive_CouponWithdrawProductsAli, CouponWithdrawProductsRoot)
    NET_SLOT(MsgReceive_WithdrawProducts, WithdrawProductsRoot)
    NET_SLOT(MsgReceive_WithdrawProductsAlipay, WithdrawProductsRoot)
    NET_SLOT(MsgReceive_WithdrawOrder, WithdrawOrderRoot)
    NET_SLOT(MsgReceive_WithdrawOrderPreCheck, WithdrawOrderPreCheckRoot)
    NET_SLOT(MsgReceive_AccountBindIdCard, AccountBindIdCardRoot)
    NET_SLOT(MsgReceive_UserIdCardAuthentication, UserIdCardAuthenticationRoot)
    NET_SLOT(MsgReceive_WithdrawAccountBindAlipay, WithdrawAccountBindAlipayRoot)
    NET_SLOT(MsgReceive_WithdrawAccountBindWechat, WithdrawAccountBindWechatRoot)
    NET_SLOT(MsgReceive_WithdrawAccountInfo, WithdrawAccountInfoRoot)
    NET_SLOT(MsgReceive_AuthUserBlack, AuthUserBlackRoot)
    NET_SLOT(MsgReceive_ContributionDegreeWithdraw, ContributionDegreeWithdrawRoot)
    NET_SLOT(MsgReceive_InviteContributionDegrees, InviteContributionDegreesRoot)
    NET_SLOT(MsgReceive_UserInviteFriends, UserInviteFriendsRoot)
    NET_SLOT(MsgRecieve_UserFriendDividend, Task_UserFriendDividendRoot)
    NET_SLOT(MsgReceive_SavingBox, SavingBoxRoot)
    NET_SLOT(MsgReceive_SavingBoxReceive, SavingBoxReceiveRoot)
#undef NET_SLOT

    // ---- freshness ----
    // One stored answer serves three reads; the fourth read since the last success sends the
    // family's request again (without callbacks) and every further read does so until a success.
    struct Freshness {
        bool flag = false;
        int32_t tries = 0;
    };
    Freshness _isLatest_InviteContributionDegrees, _isLatest_SavingBox, _isLatest_TaskDailyLogin,
        _isLatest_TaskEveryDay1st, _isLatest_TaskInspire_Time, _isLatest_TaskLucky_Crit,
        _isLatest_InviteFriends, _isLatest_WithdrawProducts, _isLatest_DailyPick,
        _isLatest_UserFriendDividend;
    bool IsLatest_InviteContributionDegrees();
    bool IsLatest_SavingBox();
    bool IsLatest_TaskDailyLogin();
    bool IsLatest_TaskEveryDay1st();
    bool IsLatest_TaskInspire_Time();
    bool IsLatest_TaskLucky_Crit();
    bool IsLatest_InviteFriends();
    bool IsLatest_WithdrawProducts();
    bool IsLatest_DailyPick();
    bool IsLatest_UserFriendDividend();
    // A success of a family with freshness: the flag true, the counter 0.
    static void MarkLatest(Freshness& f) {
        f.flag = true;
        f.tries = 0;
    }

    // ---- store operations of the families with freshness ----
    void Set_TaskEveryDay1stAboard_Data(Ptr<AppComponent::NetRecords::TaskEveryDay1stAboardRoot> d);
    void Set_TaskDailyLogin_Data(Ptr<AppComponent::NetRecords::TaskDailyLoginRoot> d);
    void Set_TaskInspire_Times_Data(Ptr<AppComponent::NetRecords::TaskInspire_TimesRoot> d);
    void Set_MsgRecieve_DailyPick_Data(Ptr<AppComponent::NetRecords::Task_DailyPickRoot> d);
    void Set_TaskLucky_crit_Data(Ptr<AppComponent::NetRecords::TaskLucky_critRoot> d);
    void Set_WithdrawProducts_Data(Ptr<AppComponent::NetRecords::WithdrawProductsRoot> d);
    void Set_InviteContributionDegrees_Data(
        Ptr<AppComponent::NetRecords::InviteContributionDegreesRoot> d);
    void Set_UserInviteFriends_Data(Ptr<AppComponent::NetRecords::UserInviteFriendsRoot> d);
    void Set_UserFriendDividend_Data(Ptr<AppComponent::NetRecords::Task_UserFriendDividendRoot> d);
    void Set_SavingBox_Data(Ptr<AppComponent::NetRecords::SavingBoxRoot> d);

    // ---- values the client records ----
    // Milliseconds since 1970 (UTC) as decimal text: the level start and the rewarded-ad start.
    std::string LevelStartTimeStamp;
    std::string RewardAdStartTimeStamp;
    void SetLevelStartTimeStamp(const std::string& stamp) {
        LevelStartTimeStamp = stamp;
    }
    void SetRewardAdStartTimeStamp(const std::string& stamp) {
        RewardAdStartTimeStamp = stamp;
    }
    // The lucky-crit pocket being cashed out.
    std::string GetMoneyLuckyCritKey, GetMoneyLuckyCritID;
    bool IsChoseWx = false;
    void SetIsChoseWX(bool isChoseWX) {
        IsChoseWx = isChoseWX;
    }
    std::string GetExChangeType;
    // The product list in use: the very list of the stored answer SetProductList found; null
    // until it finds one.
    const List<WithdrawProductsData>* ProductList() const {
        return m_productList ? &*m_productList->data : nullptr;
    }
    // 0 (wechat) takes the WeChat product answer, 1 (alipay) the Alipay one; without such an
    // answer, or for any other type, the list stays as it was.
    void SetProductList(int32_t payType);

    // ---- user and account ----
    bool IsLogin() const;
    std::string NickName() const;
    int32_t IpUserCount() const;
    std::string OpenUid() const;
    int32_t Uid() const;
    std::string AvatarAddress() const;
    std::string PlayerAccountMoney() const;
    int32_t PlayerAccountGold() const;
    std::string PlayerAccountGoldStr() const;
    Ptr<AppComponent::NetRecords::Coin_brief> UserMoneyInfo() const;
    Ptr<AppComponent::NetRecords::Check_in> CheckInInfo() const;
    std::string ContiouneCheckIn() const;
    int32_t TodayCheckNum() const;
    bool TodayHasCheckIn() const;
    int32_t TodayCheckNotEnough() const;
    std::string InviteCode() const;
    std::string InviteLink() const;
    bool IsBindInviteCode() const;
    Ptr<AppComponent::NetRecords::User_master_info> User_master_info() const;
    Ptr<AppComponent::NetRecords::Red_packet_coupon_info> CouponInfo() const;
    // "0" without a coupon text; "91.00" above 91; else the text unchanged.
    std::string CouponMoney() const;
    // Caps the stored balance at 910000 in place, so later readers of the record see the cap.
    int32_t CouponBalance();
    bool IsBindIdCard() const;
    bool IsBindWechat() const;
    bool IsBindAlipay() const;
    std::string WechatNickName() const;
    std::string WechatAccount() const;
    std::string AlipayAccount() const;
    bool BindSuccess() const;
    std::string BindDesc() const;
    bool BindAlipaySuccess() const;
    std::string BindAlipayDesc() const;

    // ---- products, savings box, invitations, dividend ----
    const List<WithdrawProductsData>* ProductListWX() const;
    const List<WithdrawProductsData>* ProductListAlipay() const;
    const List<CouponWithdrawProductsData>* CouponProductList() const;
    const List<CouponWithdrawProductsData>* CouponProductListAli() const;
    int32_t TodayCanReceiveCoin() const;
    int32_t TodayHasgCoin() const;
    Ptr<AppComponent::NetRecords::InviteContributionDegreesData> InviteContributionDegreesData()
        const;
    int32_t GetTotalContributionBalance() const;
    const List<FriendsItem>* FriendList() const;
    int32_t GetFriendNum() const;
    std::string GetMyInviteCode() const;
    Ptr<AppComponent::NetRecords::Withdraw_dividend> GetWithdraw_dividend_Data() const;

    // ---- tasks ----
    std::string TaskDailyAboardID() const;
    std::string TaskDailyAboardKey() const;
    bool HasGetDailyPocket() const;
    const Random_reward_listItem* DailyAboardPocket() const;
    std::string GetDailyAboardPocketMoney() const;
    int32_t TodayDate() const;
    std::string TaskDailyLoginID() const;
    std::string TaskDailyLoginKey() const;
    const List<Task_listItem>* TaskDailyLoginItem() const;
    bool IsUnLocked(int32_t index) const;
    bool IsNoNeedAds(int32_t index) const;
    bool IsOpend(int32_t index) const;
    std::string GetDailyLoginMoney(int32_t index) const;
    bool HasGetAllDailyPocket() const;
    const List<Daily_confItem>* GetDailyPickItemList() const;
    Ptr<AppComponent::NetRecords::Extra_conf> GetExtraItem() const;
    std::string GetExtraCash() const;
    int32_t DailyPick_HaveAdTime() const;
    std::string DailyPick_Ad_Key() const;
    std::string DailyPick_Ad_ID() const;
    std::string DailyPickItemKey() const;
    std::string DailyPickItemID() const;
    std::string DayInspirePocketADID() const;
    std::string DayInspirePocketADKey() const;
    const List<Task_listItem>* DayInspirePocket() const;
    std::string GetDayInspireMoney(int32_t index) const;
    int32_t DayInspireRedDegree() const;
    int32_t DayInspireGoldDegree() const;
    bool CanOpenDayInspireRed() const;
    bool CanOpenDayInspireGold() const;
    std::string LuckyCritID() const;
    float CurrentCritDegree() const;
    const List<Task_listItem>* LuckyCritPocket() const;
    std::string GetLuckCritPockMoney(int32_t index) const;
    bool LuckyCritPocket1_IsOpened() const;
    bool LuckyCritPocket2_IsOpened() const;
    bool LuckyCritPocket3_IsOpened() const;
    bool AllCritHasGet() const;
    std::string GetWithDrawAdTaskKey() const;
    std::string GetWithDrawAdTaskID() const;
    int32_t GetWithDrawAdReward() const;

    // ---- play ----
    std::string GameStartLevelID() const;
    std::string LevelPassPacketTaskId() const {
        return GameStartLevelID();
    }
    std::string LevelPassPacketTaskReward() const;
    std::string LevelPassCouponTaskReward() const;
    Ptr<AppComponent::NetRecords::User_task_info> GameLevelReward4in1() const;
    int32_t TotalLevelNum() const;
    int32_t HaveLevelPocketNum() const;
    bool HasNextPocket() const;
    int32_t GetLevelRewardGold() const;
    int32_t GetLevelPocketReward() const;
    std::string LuckPacketTaskId() const;
    std::string LuckCouponTaskReward() const;
    int32_t LuckTaskReward() const;
    bool HasLuckPacket() const {
        return !LuckPacketTaskId().empty();
    }
    int32_t GetLuckPocketReward() const;
    std::string RandomPacketTaskId() const;
    std::string RandomPacketTaskReward() const;
    std::string RandomCouponTaskReward() const;
    bool HasRandomPacket() const {
        return !RandomPacketTaskId().empty();
    }
    std::string RandomDoublePacketTaskId() const;
    std::string RandomDoublePacketTaskReward() const;
    std::string RandomDoubleCouponTaskReward() const;
    int32_t CurrentLevel() const;

    // ---- operations with effects ----
    // Unlocks every collectible whose unlock level is below num + 1.
    void SetCurrentLevelNum(int32_t num);
    // Fires the money-pool event; the number is not kept.
    void SetHaveLevelPocketNum(int32_t num);
    // Fires the user-info-changed event; the arguments are not kept.
    void TempSetWithdrawAccountBindWx(bool isOK, const std::string& des, const std::string& avatar,
                                      const std::string& nickName);
    // The text of a reward amount: "cash" in yuan with two decimals and "元;现金红包" (the amount
    // counts 0.00001 yuan), "coupon" in its shortest form and ";红包券", "gold" divided by 10
    // without decimals; "" for any other kind.
    static std::string ExchangeAmount(float money, const std::string* rewardType);
    static std::string ExchangeAmount(float money, const std::string& rewardType) {
        return ExchangeAmount(money, &rewardType);
    }

private:
    Ptr<AppComponent::NetRecords::WithdrawProductsRoot> m_productList;
};

}  // namespace Pellimorne::App

namespace Pellimorne::AppComponent {
using NetData = App::NetData;
}  // namespace Pellimorne::AppComponent
