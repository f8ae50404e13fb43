/*
 * Opens a bundle file without blocking: Load starts the engine's request, Update polls it and
 * TakeBundle moves the result or the error over once it is done.
 */
#include "framework/content/BundleAsyncRequest.h"

#include "engine/Debug.h"

namespace vaxo {

float BundleAsyncRequest::progress() const {
    if (isDone()) return 1;
    if (loadState() == LoadState::Init) return 0;
    return _request ? _request->Progress() : 1;
}

void BundleAsyncRequest::Load() {
    if (!_request) _request = Engine::AssetBundle::LoadFromFileAsync(url);
    if (_request)
        SetLoadState(LoadState::Loading);
    else
        SetError(url + " LoadFromFile failed.");
}

void BundleAsyncRequest::TakeBundle() {
    SetAssetBundle(_request->assetBundle());
    if (!assetBundle()) {
        Engine::Debug::LogWarning(_request->Error());
        SetError("unable to load assetBundle:" + url);
    }
}

bool BundleAsyncRequest::Update() {
    if (isDone()) return false;
    // Only in the Loading state is _request known to exist, so the state is tested before the
    // request is used.
    if (loadState() != LoadState::Loading || !_request->IsDone()) return true;
    TakeBundle();
    SetLoadState(LoadState::Loaded);
    return false;
}

void BundleAsyncRequest::LoadImmediate() {
    if (isDone()) return;
    // Load keeps a request already running, so this works both before and during an asynchronous
    // load.
    Load();
    if (!_request) return;
    _request->FinishNow();
    TakeBundle();
    if (assetBundle()) Engine::Debug::LogWarning("LoadImmediate:" + assetBundle()->Name());
    SetLoadState(LoadState::Loaded);
}

void BundleAsyncRequest::Unload() {
    _request.reset();
    SetLoadState(LoadState::Unload);
    BundleRequest::Unload();
}

}  // namespace vaxo
