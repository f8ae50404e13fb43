#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/core/Singleton.h"

class AndroidUtil;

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

// The one entry through which the game asks for ads. Only the rewarded video is live: it is shown
// by the native ad bridge, which answers with a reward or a failure; every other format does
// nothing. The reward itself is never granted here: callers post their verification request when
// their reward callback runs.
//
// One pending request is kept. Its callbacks run for the first answer only: a repeated or late
// answer changes nothing. A later request with callbacks takes the place of a waiting one; a
// request without callbacks (the video after every level end) leaves a waiting one in place, so a
// flow whose video is still playing keeps its reward and close. No time-out guards a request
// whose answer never comes: it waits until the next request with callbacks.
class AdMgr : public Framework::Singleton<AdMgr> {
public:
    using Callback = std::function<void()>;

    enum class AdState : int32_t { None = 0, Load = 1, Show = 2, Release = 3 };
    enum class BannerSize : int32_t { size_300_150 = 0, size_300_45 = 1 };

    void OnSingletonInit() override {}

    // Finds the bridge in the loaded scene and binds the phone's ad object.
    void InitAd();
    void ShowReward(AdRewardRealSlotEnum adRealSlot, AdSlotEnum adSlot,
                    Callback loadSuccess = nullptr, Callback loadError = nullptr,
                    Callback showStart = nullptr, Callback showEnd = nullptr,
                    Callback showError = nullptr, Callback adClose = nullptr,
                    Callback adClick = nullptr, Callback adReward = nullptr);

    void ShowBannerAd(AdSlotEnum, bool /*isBottom*/, BannerSize, Callback /*onAdShow*/,
                      Callback /*onAdClick*/, Callback /*onAdClose*/, Callback /*onAdError*/) {}
    void ShowHalfInterstitialAd(AdSlotEnum, Callback, Callback, Callback, Callback) {}
    void PreLoadAdAtBeginning(const std::string& /*uid*/) {}
    void ShowSplashAd() {}
    void LoadBannerAd(AdSlotEnum, BannerSize, Callback /*OnBannerLoad*/) {}
    bool IsBannerAdLoad(AdSlotEnum) const { return true; }
    void RemoveBannerAd(AdSlotEnum) {}
    void RemoveNativeAd(AdSlotEnum) {}
    void LoadNativeAd(AdSlotEnum, std::function<void(AdSlotEnum)> /*loadSuccess*/) {}
    void ShowNativeAd(AdSlotEnum, Callback, Callback, Callback, Callback) {}
    void ShowFullScreenAd(AdSlotEnum, Callback, Callback, Callback, Callback) {}
    void LoadHalfInterstitialAd(AdSlotEnum, Callback /*loadSuccess*/) {}
    void LoadFullScreenAd(AdSlotEnum, Callback /*loadSuccess*/) {}
    void LoadReward(AdSlotEnum, Callback /*success*/, Callback /*fail*/) {}
    bool IsNativeAdLoad(AdSlotEnum) const { return false; }
    bool IsHalfInterstitialAdLoad(AdSlotEnum) const { return false; }
    bool IsFullscreenAdLoad(AdSlotEnum) const { return false; }
    bool IsRewardAdLoad(AdSlotEnum) const { return false; }
    std::string GetSlotId(AdSlotEnum) const { return {}; }
    void SetSlotState(AdSlotEnum slot, AdState state) { _slotAdState[slot] = state; }
    AdState GetSlotState(AdSlotEnum slot) const;
    // The ad-loading window (nothing opens it).
    void OpenAdLoadingWindow(bool /*isReward*/) {}
    void CloseAdLoadingWindow() {}

    // Milliseconds since 1970 (UTC) when the last rewarded video was asked for, as decimal text;
    // the ad-verification requests send the time watched from it. Also handed to
    // s_storeRewardAdStart, through which the response store keeps it.
    const std::string& RewardAdStartTimeStamp() const { return m_rewardAdStartTimeStamp; }
    static inline std::function<void(const std::string&)> s_storeRewardAdStart;

    // A request waits for its answer.
    bool HasPendingReward() const;
    int32_t RewardRequests() const { return m_rewardRequests; }

    // Ad click and show rules of the remote configuration ("ForbidRules"); nothing reads them.
    int32_t ForbidRule_IsSMOpen = 1;
    int32_t ForbidRule_IsCustomOpen = 1;
    int32_t ForbidRule_ClickNum = 3;
    int32_t ForbidRule_ClickRate = 8;
    int32_t ForbidRule_RewardClickNum = 10;
    int32_t ForbidRule_RewardClickRate = 30;
    int32_t ForbidRule_OnceClickNum = 3;
    int32_t ForbidRule_OnceClickRate = 8;
    int32_t ForbidRule_OnceRewardClickNum = 10;
    int32_t ForbidRule_OnceRewardClickRate = 30;
    int32_t ForbidRule_RoundShowNum = 9;
    int32_t ForbidRule_RoundCheckShowNum = 1;
    int32_t ForbidRule_RoundCheckClickRate = 50;
    int32_t ForbidRule_RoundRewardShowNum = 9;
    int32_t ForbidRule_RoundRewardCheckShowNum = 1;
    int32_t ForbidRule_RoundRewardCheckClickRate = 50;

    // Ten ad-revenue slot ids; nothing reads them.
    static const std::vector<std::string>& EcpmRmbYuan();

private:
    struct RewardHolder;
    AndroidUtil* Bridge();

    Engine::Ref<AndroidUtil> _androidUtil;
    std::map<AdSlotEnum, AdState> _slotAdState;
    std::shared_ptr<RewardHolder> m_pending;
    std::string m_rewardAdStartTimeStamp;
    int32_t m_rewardRequests = 0;
};

}  // namespace Pellimorne::App
