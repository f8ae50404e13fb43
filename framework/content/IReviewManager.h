#pragma once

#include <string>

#include "framework/core/PellimorneFrameworkModule.h"

namespace Pellimorne::Framework::Review {

// The store-review module: the app's page in the phone's store, or the store's review prompt.
class IReviewManager {
    PELLI_INTERFACE(IReviewManager, "Pellimorne.Framework.Review.IReviewManager")
public:
    virtual ~IReviewManager() = default;

    virtual void ReviewInSelfApp_ios_appstore() = 0;
    virtual void ReviewInSelfApp_android_googleplay() = 0;
    virtual void ReviewInAppStore_ios(const std::string& app_id) = 0;
    virtual void ReviewInGooglePlay_android(const std::string& productName) = 0;
    // True when the review tab of the app was opened in the TapTap store app.
    virtual bool ReviewInTaptap_android(const std::string& app_id) = 0;
    virtual bool IsTaptapInstalled() = 0;
};

}  // namespace Pellimorne::Framework::Review
