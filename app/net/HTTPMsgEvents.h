/*
 * Two macros stamp out the event classes that announce the outcome of a game-server request or a
 * change of the data on show. Each class passes itself to AppEventArgsOf, so every event is a type
 * of its own although the bodies are the same. Create takes an instance from Acquire and
 * overwrites both result fields, so nothing it held before shows through, and Clear puts the
 * defaults back. A result event carries just the flag and the state; the answer itself travels
 * through the response store, so the store has to be filled before the event goes out.
 */
#pragma once

#include "app/net/HTTPNetMgr.h"
#include "framework/core/AppEventArgs.h"

namespace Pellimorne::App {

using HTTPMsgStateType = AppComponent::HTTPNetMgr::HTTPMsgStateType;

// The result event of a request family: whether it succeeded, and its state. Listeners read the
// answer from the response store, which the family fills before it fires.
#define NET_RESULT_EVENT(Name)                                        \
    class Name : public Framework::Event::AppEventArgsOf<Name> {      \
    public:                                                           \
        bool IsSuccess = false;                                       \
        HTTPMsgStateType MsgStateType = HTTPMsgStateType::None;       \
        static Name* Create(bool isSuccess, HTTPMsgStateType state) { \
            Name* e = Acquire();                                      \
            e->IsSuccess = isSuccess;                                 \
            e->MsgStateType = state;                                  \
            return e;                                                 \
        }                                                             \
        void Clear() override {                                       \
            IsSuccess = false;                                        \
            MsgStateType = HTTPMsgStateType::None;                    \
        }                                                             \
    };

// An event without payload.
#define NET_PLAIN_EVENT(Name)                                    \
    class Name : public Framework::Event::AppEventArgsOf<Name> { \
    public:                                                      \
        static Name* Create() { return Acquire(); }              \
        void Clear() override {}                                 \
    };

// The argument is the class name itself, so its spelling is part of the interface: the senders
// pass these names as template arguments, as SendVersionCheckRequest does with
// HTTPMsgReceive_VersionCheckEventArgs, and a rename has to reach each use. Odd capitals such as
// those in TaskDailyWithDrawAdREward count too. An accepted answer is created with true and
// NormalSuccess, one the server turned down with false and StatusFail, so the two fields must
// agree. The macro body ends in its own semicolon, which is why these lines have none. A field
// added to NET_RESULT_EVENT must also be set in Create and reset in Clear.
NET_RESULT_EVENT(HTTPMsgReceive_VersionCheckEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_LoginVisitorEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_UserInfoEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_UserInviteEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_UserLogoutEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_WordCheckEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_PromotionAppsListEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_TaskEveryDay1stAboardEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_TaskEveryDay1stAboardAdRewardEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_TaskDailyLoginEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_TaskDailyLoginAdRewardEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_WithDrawDailyLoginSubmitEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_DailyPickEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_TaskDailyWithDrawAdREwardEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_TaskInspire_TimesEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_WithdrawDailyTaskSubmitEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_TaskLevel4in1AdRewardEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_TaskLevelPassAdRewardEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_TaskLuckAdRewardEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_GetTaskIdRandomDoubleEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_TaskRandomAdRewardEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_TaskLucky_critEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_TaskLuckyCritAdRewardEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_WithdrawLuckyCritTaskSubmitEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_TaskSpinWheelAdRewardEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_WithDrawSpinWheelSubmitEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_GameStartLevelFourInOneEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_GameStartLuckPacketEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_GameStartRandomPacketEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_GameEndLevelFourInOneEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_GameEndLevelPassPacketEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_GameEndLuckPacketEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_GameEndRandomPacketEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_GameRankEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_GameRankUserEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_CouponWithdrawProductsEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_CouponWithdrawProductsAliEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_ContributionDegreeWithdrawEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_InviteContributionDegreesEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_UserInviteFriendsEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_UserFriendDividendGetMoneyEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_SavingBoxEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_SavingBoxReceiveEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_WithdrawOrderEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_WithdrawOrderPreCheckEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_WithdrawProductsEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_WithdrawProductsAlipayEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_AccountBindIdCardEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_UserIdCardAuthenticationEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_WithdrawAccountBindAlipayEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_WithdrawAccountBindWechatEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_WithdrawAccountInfoEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_AuthUserBlackEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_GetTaskIdLuckEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_Task_YoungAgeLimit_GetEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_Task_YoungAgeLimit_PostEventArgs)

// Five classes are spelled this way; they are distinct from any "Receive" class.
NET_RESULT_EVENT(HTTPMsgRecieve_DailyPickADRewardEventArgs)
NET_RESULT_EVENT(HTTPMsgRecieve_WithDrawADEventArgs)
NET_RESULT_EVENT(HTTPMsgRecieve_WithDrawAD_AdRewardEventArgs)
NET_RESULT_EVENT(HTTPMsgRecieve_UserFriendDividendEventArgs)
NET_RESULT_EVENT(HTTPMsgRecieve_YoungAgeLimitEventArgs)

// The player's balances may have changed: windows that show them read the response store again.
NET_PLAIN_EVENT(RefreshUseInfoDataEventArgs)
// Defined for listeners; nothing fires it.
NET_PLAIN_EVENT(NotifyRequestDoneEventArgs)
// The invite contribution answer has arrived: the invite views redraw.
NET_PLAIN_EVENT(FreshInviteContributionEventArgs)
// The money pool's values may have changed.
NET_PLAIN_EVENT(FreshMoneyPoolInfoEventArgs)

}  // namespace Pellimorne::App
