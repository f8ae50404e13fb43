#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/net/AnswerRecords.h"
#include "app/shell/CorvelSwitches.h"
#include "framework/core/Singleton.h"

namespace Pellimorne::App {

// Stand-in for the response store: the stored answers the play manager and the main window read,
// as they stand before any answer has arrived (every switch 0, every text empty). The response
// store fills them from the server's answers; tests set them directly.
class NetData {
public:
    // The check-in record of the last user-info answer.
    struct CheckInInfoRecord {
        int32_t active_degree = 0;
    };

    // The remote configuration's switches, kept where the shell's remote configuration writes them.
    static inline int32_t& IsOpenFullModule = CorvelSwitches::IsOpenFullModule;
    static inline int32_t& IsShowRewardWithNoneClick = CorvelSwitches::IsShowRewardWithNoneClick;
    static inline int32_t& IsOpenPromotionAppsWindow = CorvelSwitches::IsOpenPromotionAppsWindow;
    static inline MainWindowElements_JSON& MainWindowElements = CorvelSwitches::MainWindowElements;
    static inline bool IsLogin = false;
    static inline bool IsBindIdCard = false;
    static inline bool HasLuckPacket = false;
    static inline int32_t TotalLevelNum = 0;
    static inline std::string PlayerAccountMoney;
    static inline std::string NickName;
    static inline std::string AvatarAddress;
    static inline std::string InviteCode;
    // Absent until a user-info answer has arrived.
    static inline std::optional<CheckInInfoRecord> CheckInInfo;

    static void SetLevelStartTimeStamp(const std::string& stamp) { s_levelStartTimeStamp = stamp; }
    static const std::string& LevelStartTimeStamp() { return s_levelStartTimeStamp; }

    // Back to the state before any answer.
    static void ResetForTests() {
        IsOpenFullModule = 0;
        IsShowRewardWithNoneClick = 0;
        IsOpenPromotionAppsWindow = 0;
        MainWindowElements = MainWindowElements_JSON{};
        IsLogin = false;
        IsBindIdCard = false;
        HasLuckPacket = false;
        TotalLevelNum = 0;
        PlayerAccountMoney.clear();
        NickName.clear();
        AvatarAddress.clear();
        InviteCode.clear();
        CheckInInfo.reset();
        s_levelStartTimeStamp.clear();
    }

private:
    static inline std::string s_levelStartTimeStamp;
};

}  // namespace Pellimorne::App

namespace Pellimorne::AppComponent {

// The last successful answer of each request family, replaced whole by the next one. Not saved.
// The derived values the play manager and the main window read stay in App::NetData above until
// the store's getters replace them; the login and the user info fill them already.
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
    // The real-name binding's answer.
    std::shared_ptr<NetRecords::PlainRoot<bool>> MsgRecieve_YoungAgeLimit;
};

}  // namespace Pellimorne::AppComponent
