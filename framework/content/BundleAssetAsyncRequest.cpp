/*
 * Drives an asset load in steps across calls of Update. Load starts the bundles, Update waits
 * until they are open, then starts the asset's own request and waits for that, and LoadImmediate
 * cuts the wait short from either stage. While loading, a null _request means the bundles are
 * still being awaited.
 */
#include "framework/content/BundleAssetAsyncRequest.h"

#include "engine/Debug.h"
#include "framework/content/BundleDependencies.h"

namespace vaxo {

namespace {
std::string FileNameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

float BundleAssetAsyncRequest::progress() const {
    if (isDone()) return 1;
    if (loadState() == LoadState::Init) return 0;
    // The bundles make up the first 0.3 and the asset the other 0.7: an asset half read gives 0.3
    // + 0.7 * 0.5 = 0.65.
    if (_request) return 0.3f + 0.7f * _request->Progress();
    return BundleDependencies::Progress(bundle, children);
}

void BundleAssetAsyncRequest::Load() {
    BundleDependencies::Open(assetBundleName, true, bundle, children);
    SetLoadState(LoadState::Loading);
}

bool BundleAssetAsyncRequest::Update() {
    if (!AssetRequest::Update()) return false;
    if (loadState() == LoadState::Init) return true;
    if (_request) {
        if (!_request->IsDone()) return true;
        SetAsset(_request->asset());
        if (!asset()) {
            Engine::Debug::LogWarning(_request->Error());
            return FinishWithError("asset == null");
        }
        SetLoadState(LoadState::Loaded);
        return false;
    }
    // No value means still loading, so the next call tries again; a non-empty text is the error to
    // end with.
    std::optional<std::string> bundles = BundleDependencies::State(bundle, children);
    if (!bundles) return true;
    if (!bundles->empty()) return FinishWithError(*bundles);
    // bundle itself cannot be null here, since State reports a null one as an error.
    if (!bundle->assetBundle()) return FinishWithError("request == null");
    _request = bundle->assetBundle()->LoadAssetAsync(url, *assetType);
    return true;
}

void BundleAssetAsyncRequest::LoadImmediate() {
    if (isDone()) return;
    if (bundle) bundle->LoadImmediate();
    for (auto& child : children)
        if (child) child->LoadImmediate();
    if (std::string why = BundlesError(); !why.empty()) {
        // A bundle that only the server has cannot be opened at once: the load fails instead of
        // reading from a bundle that is not there.
        SetError(why);
    } else {
        TakeAsset(FileNameOf(url));
    }
    _request.reset();
    SetLoadState(LoadState::Loaded);
}

void BundleAssetAsyncRequest::Unload() {
    _request.reset();
    SetLoadState(LoadState::Unload);
    BundleAssetRequest::Unload();
}

}  // namespace vaxo
