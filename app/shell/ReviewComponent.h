#pragma once

#include <string>

#include "app/shell/FrameworkComponent.h"

namespace Pellimorne::AppComponent {

// The app's access to the store-review module. Stand-in: the review module comes with the SDK
// glue; until then no review prompt can be shown and every request answers false.
class ReviewComponent : public FrameworkComponentOf<ReviewComponent> {
    PELLI_TYPE(ReviewComponent, "Pellimorne.AppComponent.ReviewComponent")
public:
    void ReviewInSelfApp_ios_appstore() {}
    void ReviewInSelfApp_android_googleplay() {}
    void ReviewInAppStore_ios(const std::string&) {}
    void ReviewInGooglePlay_android(const std::string&) {}
    bool ReviewInTaptap_android(const std::string&) { return false; }
    bool IsTaptapInstalled() { return false; }
};

}  // namespace Pellimorne::AppComponent
