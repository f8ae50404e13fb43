#include "framework/content/BundleAssetRequest.h"

#include "engine/Debug.h"
#include "framework/content/BundleDependencies.h"

namespace vaxo {

void BundleAssetRequest::Load() {
    BundleDependencies::Open(assetBundleName, false, bundle, children);
    // A bundle that cannot be opened at once (one on the server) leaves nothing to read from:
    // the load fails with that error.
    if (std::string why = BundlesError(); !why.empty())
        SetError(why);
    else
        TakeAsset(url);
    SetLoadState(LoadState::Loaded);
}

std::string BundleAssetRequest::BundlesError() const {
    std::optional<std::string> state = BundleDependencies::State(bundle, children);
    // One still loading cannot be read from now (a bundle that only the server has).
    if (!state) return "assetBundle = null";
    if (!state->empty()) return *state;
    if (!bundle->assetBundle()) return "assetBundle = null";
    for (const auto& child : children)
        if (!child->assetBundle()) return "assetBundle = null";
    return {};
}

void BundleAssetRequest::TakeAsset(const std::string& name) {
    std::string why;
    SetAsset(bundle->assetBundle()->LoadAsset(name, *assetType, &why));
    if (!asset()) {
        Engine::Debug::LogWarning(why);
        SetError("asset == null");
    }
}

void BundleAssetRequest::Unload() {
    BundleDependencies::Close(bundle, children);
    SetAsset(nullptr);
    SetLoadState(LoadState::Unload);
}

}  // namespace vaxo
