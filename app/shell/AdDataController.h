/*
 * Counts ad shows and clicks, with one call for each pair of format and kind. Each counting call
 * only names its counter, as a pointer to member, and the private Add does the work, so a new
 * format needs a field in UserAdStatistics, its name in the JSON macro and two one-line calls
 * here.
 */
#pragma once

#include <initializer_list>

#include "app/shell/AdData.h"
#include "framework/data/ObjectDataRecord.h"

namespace Pellimorne::App {

// The ad statistics record, stored under "Pellimorne.App.AdData". Each show or click adds 1 to
// its counter in all four statistics; nothing in the game counts yet.
class AdDataController : public Framework::ObjectDataRecord<AdData> {
    PELLI_TYPE(AdDataController, "Pellimorne.App.AdDataController")
public:
    void SplashShow() { Add(&UserAdStatistics::SplashShowNum); }
    void SplashClick() { Add(&UserAdStatistics::SplashClickNum); }
    void BannerShow() { Add(&UserAdStatistics::BannerShowNum); }
    void BannerClick() { Add(&UserAdStatistics::BannerClickNum); }
    void NativeShow() { Add(&UserAdStatistics::NativeShowNum); }
    void NativeClick() { Add(&UserAdStatistics::NativeClickNum); }
    void HalfInterstitialShow() { Add(&UserAdStatistics::HalfInterstitialShowNum); }
    void HalfInterstitialClick() { Add(&UserAdStatistics::HalfInterstitialClickNum); }
    void FullScreenShow() { Add(&UserAdStatistics::FullScreenShowNum); }
    void FullScreenClick() { Add(&UserAdStatistics::FullScreenClickNum); }
    void RewardedShow() { Add(&UserAdStatistics::RewardedShowNum); }
    void RewardedClick() { Add(&UserAdStatistics::RewardedClickNum); }

    void CheckShowSplash() {}
    void CheckClickSplash() {}
    void CheckShowBanner() {}
    void CheckClickBanner() {}
    void CheckShowNative() {}
    void CheckClickNative() {}
    void CheckShowHalfInterstitial() {}
    void CheckClickHalfInterstitial() {}
    void CheckShowFullScreen() {}
    void CheckClickFullScreen() {}
    void CheckShowRewarded() {}
    void CheckClickRewarded() {}

    void OnLoadDataFinish() override {}
    void OnTableDelayReadDone() {}

private:
    // The pointer to member names one field without tying it to an object, so the loop can apply
    // it to each statistics block in turn. Data() gives a reference, so the record itself changes.
    // With RewardedShowNum at 4, 2, 0 and 1 in the four blocks, RewardedShow() leaves 5, 3, 1 and
    // 2.
    void Add(int32_t UserAdStatistics::*counter) {
        AdData& d = Data();
        for (UserAdStatistics* s : {&d.TotalStatistics, &d.TodayStatistics, &d.CurrentStatistics,
                                    &d.CurrentTenShowStatistics})
            ++(s->*counter);
    }
};

}  // namespace Pellimorne::App
