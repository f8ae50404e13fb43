#include "framework/content/ReviewManager.h"

#include "engine/native/NativeCalls.h"
#include "framework/core/UtilityText.h"

namespace Pellimorne::Framework::Review {

namespace {

// The phone's open-address call: store links go to the store app, which this platform does not
// have, so they are recorded with the other native calls.
void OpenStoreAddress(const std::string& url) {
    Engine::NativeCalls::Record("store", "openURL", {url});
}

}  // namespace

void ReviewManager::ReviewInSelfApp_ios_appstore() {
    Engine::NativeCalls::Record("store", "requestReview");
}

void ReviewManager::ReviewInGooglePlay_android(const std::string& productName) {
    OpenStoreAddress(Utility::Text::Format("market://details?id={0}", productName));
}

bool ReviewManager::ReviewInTaptap_android(const std::string& app_id) {
    if (!IsTaptapInstalled()) return false;
    OpenStoreAddress(std::string("taptap://") + kTaptapHost + "/app?" +
                     Utility::Text::Format("tab_name=review&app_id={0}", app_id));
    return true;
}

bool ReviewManager::IsTaptapInstalled() {
    return Engine::NativeCalls::IsPackageInstalled(kTaptapPackage);
}

}  // namespace Pellimorne::Framework::Review
