#pragma once

#include <cstdint>
#include <optional>
#include <string>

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

    static inline int32_t IsOpenFullModule = 0;
    static inline int32_t IsShowRewardWithNoneClick = 0;
    static inline int32_t IsOpenPromotionAppsWindow = 0;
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
