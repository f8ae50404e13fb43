#pragma once

#include <memory>

#include "app/net/AnswerRecords.h"
#include "framework/core/Singleton.h"

namespace Pellimorne::AppComponent {

// The last successful answer of each request family, replaced whole by the next one. Not saved.
class NetData : public Framework::Singleton<NetData> {
public:
    void OnSingletonInit() override {}

    std::shared_ptr<NetRecords::VersionCheckRoot> MsgReceive_VersionCheck;
    std::shared_ptr<NetRecords::LoginVisitorRoot> MsgReceive_LoginVisitor;
    std::shared_ptr<NetRecords::UserInfoRoot> MsgReceive_UserInfo;
    std::shared_ptr<NetRecords::UserInviteRoot> MsgReceive_UserInvite;
    std::shared_ptr<NetRecords::UserLogoutRoot> MsgReceive_UserLogout;
    std::shared_ptr<NetRecords::WordCheckRoot> MsgReceive_WordCheck;
    std::shared_ptr<NetRecords::PromotionAppsListRoot> MsgReceive_PromotionAppsList;
};

}  // namespace Pellimorne::AppComponent
