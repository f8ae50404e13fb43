#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "framework/data/IObjectDataRecord.h"

namespace Pellimorne::App {

// Shows and clicks of each ad format.
struct UserAdStatistics {
    int32_t SplashShowNum = 0;
    int32_t SplashClickNum = 0;
    int32_t BannerShowNum = 0;
    int32_t BannerClickNum = 0;
    int32_t NativeShowNum = 0;
    int32_t NativeClickNum = 0;
    int32_t HalfInterstitialShowNum = 0;
    int32_t HalfInterstitialClickNum = 0;
    int32_t FullScreenShowNum = 0;
    int32_t FullScreenClickNum = 0;
    int32_t RewardedShowNum = 0;
    int32_t RewardedClickNum = 0;
};

// A record of a later build with more counters, or one that lacks some, still reads; a counter of
// the wrong kind makes the record unreadable (it is kept aside and starts afresh).
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UserAdStatistics, SplashShowNum, SplashClickNum,
                                                BannerShowNum, BannerClickNum, NativeShowNum,
                                                NativeClickNum, HalfInterstitialShowNum,
                                                HalfInterstitialClickNum, FullScreenShowNum,
                                                FullScreenClickNum, RewardedShowNum,
                                                RewardedClickNum)

// The ad statistics: since install, today, this run, and the current ten shows. Only the first
// two outlive a restart.
class AdData : public Framework::IObjectDataRecord {
    PELLI_TYPE(AdData, "Pellimorne.App.AdData")
public:
    void InitializeData() override {
        TotalStatistics = {};
        TodayStatistics = {};
        CurrentStatistics = {};
        CurrentTenShowStatistics = {};
    }
    void OnLoadDataFinish() override {
        CurrentStatistics = {};
        CurrentTenShowStatistics = {};
    }

    UserAdStatistics TotalStatistics;
    UserAdStatistics TodayStatistics;
    UserAdStatistics CurrentStatistics;
    UserAdStatistics CurrentTenShowStatistics;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AdData, TotalStatistics, TodayStatistics,
                                                CurrentStatistics, CurrentTenShowStatistics)

}  // namespace Pellimorne::App
