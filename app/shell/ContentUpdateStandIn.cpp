/*
 * Answers update requests without any network access: the version check reports an error, a batch
 * request yields no batch, and sizes and speeds are formatted for display.
 */
#include "app/shell/ContentUpdateStandIn.h"

#include "engine/tween/Tweens.h"
#include "framework/core/UtilityText.h"

namespace Pellimorne::App {

void ContentUpdateStandIn::DownloadVersions(
    std::function<void(const std::string& error)> completed) {
    // Calling an empty std::function would throw, so no call is scheduled.
    if (!completed) return;
    // Answered on a later frame, as a web request would be.
    Engine::Tweens::DelayedCall(0, [completed = std::move(completed)] { completed(kUnreachable); });
}

bool ContentUpdateStandIn::DownloadAll(const std::vector<std::string>&,
                                       std::shared_ptr<Downloader>& handler) {
    // Cleared so that the caller cannot go on with an earlier batch.
    handler.reset();
    return false;
}

std::string ContentUpdateStandIn::Downloader::GetDisplaySize(int64_t downloadSize) {
    return Framework::Utility::Text::GetByteLengthString(downloadSize);
}

std::string ContentUpdateStandIn::Downloader::GetDisplaySpeed(float downloadSpeed) {
    return GetDisplaySize(static_cast<int64_t>(downloadSpeed)) + "/s";
}

Engine::MulticastDelegate<void(Engine::NetworkReachability)>&
ContentUpdateStandIn::onReachabilityChanged() {
    // Allocated once and never freed, so subscribers can still use it during static destruction.
    static auto& changed = *new Engine::MulticastDelegate<void(Engine::NetworkReachability)>();
    return changed;
}

}  // namespace Pellimorne::App
