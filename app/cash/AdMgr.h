#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/Singleton.h"

namespace Pellimorne::App {

// The ad format slot a caller names; the facade ignores it.
enum class AdSlotEnum : int32_t {
    AppId = 0,
    SplashDoudi = 1,
    OneSplash = 2,
    OneBanner = 3,
    OneNative = 4,
    OneHalfInterstitial = 5,
    OneFullScreen = 6,
    OneReward = 7,
};

// The placement a rewarded video is watched for; the facade ignores it.
enum class AdRewardRealSlotEnum : int32_t {
    ad_nothing = 0,
    ad_meiritixian = 1,
    ad_sanshiridenglu = 2,
    ad_baoji = 3,
    ad_choujiangputong = 4,
    ad_choujiangxianjin = 5,
    ad_guoguan = 6,
    ad_xinyun = 7,
    ad_qipao = 8,
    ad_meiridenglu = 9,
    ad_xinren = 10,
    ad_jinzhi10s = 11,
    ad_huoquchuxuguanjinbi = 12,
    ad_tixian = 13,
    ad_meirilingqian = 14,
};

// Stand-in for the ad facade: the calls the start-up and the play manager make. No video is
// shown and no callback runs; the calls are counted so that callers can be tested. The facade
// and the native ad bridge replace it.
class AdMgr : public Framework::Singleton<AdMgr> {
public:
    using Callback = std::function<void()>;

    // Finds the native ad bridge and starts it; nothing to find until the bridge exists.
    void InitAd() {}
    void PreLoadAdAtBeginning(const std::string&) {}
    void ShowReward(AdRewardRealSlotEnum, AdSlotEnum, Callback loadSuccess = nullptr,
                    Callback loadError = nullptr, Callback showStart = nullptr,
                    Callback showEnd = nullptr, Callback showError = nullptr,
                    Callback adClose = nullptr, Callback adClick = nullptr,
                    Callback adReward = nullptr) {
        (void)loadSuccess, (void)loadError, (void)showStart, (void)showEnd, (void)showError,
            (void)adClose, (void)adClick, (void)adReward;
        ++m_rewardRequests;
    }

    int32_t RewardRequests() const { return m_rewardRequests; }

private:
    int32_t m_rewardRequests = 0;
};

}  // namespace Pellimorne::App
