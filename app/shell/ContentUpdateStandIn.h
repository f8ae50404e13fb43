#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/net/WebRequest.h"

namespace Pellimorne::App {

// Stand-in for the content updater's downloads, which are not built yet: the version check asks
// it for the server manifest and is told that the content server cannot be reached, so nothing
// is ever downloaded. The content updater replaces it (manifest fetch, batch downloads, network
// monitor).
class ContentUpdateStandIn {
public:
    static constexpr const char* kUnreachable = "content server unreachable";

    // One batch of downloads.
    class Downloader {
    public:
        int64_t size = 0;
        Engine::MulticastDelegate<void(int64_t position, int64_t size, float speed)> onUpdate;
        Engine::MulticastDelegate<void()> onFinished;
        void Start() {}
        static std::string GetDisplaySize(int64_t downloadSize);
        static std::string GetDisplaySpeed(float downloadSpeed);
    };

    // Fetches the server manifest; `completed` gets "" or the error, on a later frame.
    static void DownloadVersions(std::function<void(const std::string& error)> completed);
    // A batch for the patches; false (and no batch) when nothing is to be fetched.
    static bool DownloadAll(const std::vector<std::string>& patches,
                            std::shared_ptr<Downloader>& handler);
    // The reachability changes the network monitor reports.
    static Engine::MulticastDelegate<void(Engine::NetworkReachability)>& onReachabilityChanged();
};

}  // namespace Pellimorne::App
