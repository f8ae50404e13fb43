#pragma once

#include "app/net/HTTPNetMgr.h"
#include "framework/core/AppEventArgs.h"

namespace Pellimorne::AppComponent {

// The result event of a request family: whether it succeeded, and its state.
#define NET_RESULT_EVENT(Name)                                                          \
    class Name : public Framework::Event::AppEventArgsOf<Name> {                        \
    public:                                                                             \
        bool IsSuccess = false;                                                         \
        HTTPNetMgr::HTTPMsgStateType MsgStateType = HTTPNetMgr::HTTPMsgStateType::None; \
        static Name* Create(bool isSuccess, HTTPNetMgr::HTTPMsgStateType state) {       \
            Name* e = Acquire();                                                        \
            e->IsSuccess = isSuccess;                                                   \
            e->MsgStateType = state;                                                    \
            return e;                                                                   \
        }                                                                               \
        void Clear() override {                                                         \
            IsSuccess = false;                                                          \
            MsgStateType = HTTPNetMgr::HTTPMsgStateType::None;                          \
        }                                                                               \
    };

NET_RESULT_EVENT(HTTPMsgReceive_VersionCheckEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_LoginVisitorEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_UserInfoEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_UserInviteEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_UserLogoutEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_WordCheckEventArgs)
NET_RESULT_EVENT(HTTPMsgReceive_PromotionAppsListEventArgs)

// The player's data has changed: windows showing it refresh.
class RefreshUseInfoDataEventArgs
    : public Framework::Event::AppEventArgsOf<RefreshUseInfoDataEventArgs> {
public:
    static RefreshUseInfoDataEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

}  // namespace Pellimorne::AppComponent
