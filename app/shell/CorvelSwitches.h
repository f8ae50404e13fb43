#pragma once

#include <cstdint>

namespace Pellimorne::App {

// The eight main-window switches of the remote configuration; a new record shows nothing but the
// contribution limit.
struct MainWindowElements_JSON {
    int32_t Blitz = 0;
    int32_t FreeDraw = 0;
    int32_t TodayRemainingCash = 0;
    int32_t PocketStorage = 0;
    int32_t Login = 0;
    int32_t DailyWithdraw = 0;
    int32_t Invite = 0;
    int32_t ContributionLimit = 3000;
};

// The ad click-protection rules as served.
struct ForbidRules_JSON {
    int32_t IsSMOpen = 0, IsCustomOpen = 0, ClickNum = 0, ClickRate = 0, RewardClickNum = 0,
            RewardClickRate = 0, OnceClickNum = 0, OnceClickRate = 0, OnceRewardClickNum = 0,
            OnceRewardClickRate = 0, RoundShowNum = 0, RoundCheckShowNum = 0,
            RoundCheckClickRate = 0, RoundRewardShowNum = 0, RoundRewardCheckShowNum = 0,
            RoundRewardCheckClickRate = 0;
};

// Where the remote configuration leaves its switches. The shell sits below the response store
// and the ad facade, so the switches live here and the store's fields refer to them.
struct CorvelSwitches {
    static inline int32_t IsOpenFullModule = 0;
    static inline int32_t IsOpenPromotionAppsWindow = 0;
    static inline int32_t IsShowRewardWithNoneClick = 0;
    static inline MainWindowElements_JSON MainWindowElements{};
    // Empty until served; the ad facade keeps its own defaults until then.
    static inline bool HasForbidRules = false;
    static inline ForbidRules_JSON ForbidRules{};
};

}  // namespace Pellimorne::App
