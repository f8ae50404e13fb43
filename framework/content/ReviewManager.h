#pragma once

#include "framework/content/IReviewManager.h"

namespace Pellimorne::Framework::Review {

// Opens the app's store pages through the phone's open-address call. The in-game review prompt
// is the store's own dialog; on this platform it is recorded with the native calls.
class ReviewManager : public PellimorneFrameworkModule, public IReviewManager {
    PELLI_TYPE(ReviewManager, "Pellimorne.Framework.Review.ReviewManager")
public:
    static constexpr const char* kTaptapPackage = "com.taptap";
    // The store app's deep-link host (a value of the store).
    static constexpr const char* kTaptapHost = "taptap.app";

    int32_t Priority() const override { return 9; }
    void Update(float, float) override {}
    void Shutdown() override {}

    void ReviewInSelfApp_ios_appstore() override;
    void ReviewInSelfApp_android_googleplay() override {}
    void ReviewInAppStore_ios(const std::string&) override {}
    // Opens "market://details?id=" + productName.
    void ReviewInGooglePlay_android(const std::string& productName) override;
    bool ReviewInTaptap_android(const std::string& app_id) override;
    bool IsTaptapInstalled() override;
};

}  // namespace Pellimorne::Framework::Review
