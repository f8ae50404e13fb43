/*
 * Treats a bundle and the bundles it depends on as one unit for the requests that read from them.
 * Open fills both arguments, Progress and State are polled meanwhile, and Close hands back what
 * Open took.
 */
#include "framework/content/BundleDependencies.h"

#include "framework/content/Assets.h"

namespace vaxo {

void BundleDependencies::Open(const std::string& bundleName, bool async, Bundle& bundle,
                              std::vector<Bundle>& children) {
    bundle = async ? Assets::LoadBundleAsync(bundleName) : Assets::LoadBundle(bundleName);
    for (const std::string& child : Assets::GetChildren(bundleName))
        children.push_back(async ? Assets::LoadBundleAsync(child) : Assets::LoadBundle(child));
}

void BundleDependencies::Close(Bundle& bundle, std::vector<Bundle>& children) {
    if (bundle) Assets::UnloadBundle(bundle);
    bundle.reset();
    for (auto& child : children)
        if (child) Assets::UnloadBundle(child);
    children.clear();
}

float BundleDependencies::Progress(const Bundle& bundle, const std::vector<Bundle>& children) {
    float sum = bundle ? bundle->progress() : 0;
    for (const auto& child : children) sum += child ? child->progress() : 0;
    // With a bundle at 1 and one child at 0.5 this is 0.3 * 1.5 / 2 = 0.225. A null entry adds 0
    // but a null child still counts in the mean.
    return 0.3f * sum / static_cast<float>(children.size() + 1);
}

std::optional<std::string> BundleDependencies::State(const Bundle& bundle,
                                                     const std::vector<Bundle>& children) {
    if (!bundle) return "request == null";
    // error() is read only after isDone(), and a child still loading hides the error of a later
    // one.
    if (!bundle->isDone()) return std::nullopt;
    if (!bundle->error().empty()) return bundle->error();
    for (const auto& child : children) {
        if (!child) return "request == null";
        if (!child->isDone()) return std::nullopt;
        if (!child->error().empty()) return child->error();
    }
    return std::string();
}

}  // namespace vaxo
