#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/content/BundleRequest.h"

namespace vaxo {

// The bundle an asset or scene request reads from and the bundles it depends on.
class BundleDependencies {
public:
    using Bundle = std::shared_ptr<BundleRequest>;

    // Opens the named bundle and its dependencies, at once or over the next frames.
    static void Open(const std::string& bundleName, bool async, Bundle& bundle,
                     std::vector<Bundle>& children);
    // Releases them all and forgets them.
    static void Close(Bundle& bundle, std::vector<Bundle>& children);
    // 0.3 of the mean progress of the bundle and its dependencies.
    static float Progress(const Bundle& bundle, const std::vector<Bundle>& children);
    // Nothing while one is still loading; then "" when all opened, else the first error.
    static std::optional<std::string> State(const Bundle& bundle,
                                            const std::vector<Bundle>& children);
};

}  // namespace vaxo
