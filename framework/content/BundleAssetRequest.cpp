#include "framework/content/BundleAssetRequest.h"

#include "engine/Debug.h"
#include "framework/content/Assets.h"

namespace vaxo {

void BundleAssetRequest::Load() {
    bundle = Assets::LoadBundle(assetBundleName);
    for (const std::string& child : Assets::GetChildren(assetBundleName))
        children.push_back(Assets::LoadBundle(child));
    // A bundle that cannot be opened at once (one on the server) leaves nothing to read from:
    // the load fails with that error.
    if (std::string why = BundlesError(); !why.empty())
        SetError(why);
    else
        TakeAsset(url);
    SetLoadState(LoadState::Loaded);
}

std::string BundleAssetRequest::BundlesError() const {
    if (!bundle) return "request == null";
    if (!bundle->error().empty()) return bundle->error();
    for (const auto& child : children) {
        if (!child) return "request == null";
        if (!child->error().empty()) return child->error();
    }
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
    if (bundle) {
        Assets::UnloadBundle(bundle);
        bundle.reset();
    }
    for (auto& child : children)
        if (child) Assets::UnloadBundle(child);
    children.clear();
    SetAsset(nullptr);
    SetLoadState(LoadState::Unload);
}

}  // namespace vaxo
