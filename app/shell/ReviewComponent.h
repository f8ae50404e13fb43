/*
 * Passes review requests on to the review module with their arguments unchanged. The methods named
 * after a platform make no platform check here, so the choice between them lies with the caller.
 */
#pragma once

#include <string>

#include "app/shell/FrameworkComponent.h"
#include "framework/content/IReviewManager.h"

namespace Pellimorne::AppComponent {

// The app's access to the store-review module.
class ReviewComponent : public FrameworkComponentOf<ReviewComponent> {
    PELLI_TYPE(ReviewComponent, "Pellimorne.AppComponent.ReviewComponent")
public:
    void Awake() override;

    void ReviewInSelfApp_ios_appstore() { M().ReviewInSelfApp_ios_appstore(); }
    void ReviewInSelfApp_android_googleplay() { M().ReviewInSelfApp_android_googleplay(); }
    void ReviewInAppStore_ios(const std::string& app_id) { M().ReviewInAppStore_ios(app_id); }
    void ReviewInGooglePlay_android(const std::string& productName) {
        M().ReviewInGooglePlay_android(productName);
    }
    // The one review request that hands back a result from the module; the others return nothing.
    bool ReviewInTaptap_android(const std::string& app_id) {
        return M().ReviewInTaptap_android(app_id);
    }
    bool IsTaptapInstalled() { return M().IsTaptapInstalled(); }

private:
    static constexpr const char* kMissing = "Review manager is invalid.";
    // Calls go through here rather than to the pointer, which is null until Awake has fetched it.
    Framework::Review::IReviewManager& M() const { return Require(m_reviewManager, kMissing); }
    Framework::Review::IReviewManager* m_reviewManager = nullptr;
};

}  // namespace Pellimorne::AppComponent
