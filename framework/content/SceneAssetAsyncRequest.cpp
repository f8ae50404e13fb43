/*
 * Loads a scene over several frames in two phases: Load opens the bundle and its dependencies,
 * then Update polls them and starts the engine's scene operation once they are ready. A scene
 * without a bundle starts its operation straight from Load.
 */
#include "framework/content/SceneAssetAsyncRequest.h"

#include "framework/content/BundleDependencies.h"

namespace vaxo {

float SceneAssetAsyncRequest::progress() const {
    if (isDone()) return 1;
    if (loadState() == LoadState::Init) return 0;
    // A scene operation at 0.5 gives 0.3 + 0.7 * 0.5 = 0.65.
    if (_request) return 0.3f + 0.7f * _request->Progress();
    return BundleDependencies::Progress(bundle, children);
}

void SceneAssetAsyncRequest::StartScene() {
    if (std::string why = SceneMissing(); !why.empty()) {
        FinishWithError(why);
        return;
    }
    _request = Engine::SceneManager::LoadSceneAsync(sceneName, loadSceneMode);
    SetLoadState(LoadState::Loading);
}

void SceneAssetAsyncRequest::Load() {
    if (assetBundleName.empty()) {
        StartScene();
        return;
    }
    BundleDependencies::Open(assetBundleName, true, bundle, children);
    SetLoadState(LoadState::Loading);
}

bool SceneAssetAsyncRequest::Update() {
    if (!AssetRequest::Update()) return false;
    if (loadState() == LoadState::Init) return true;
    if (_request) {
        if (!_request->IsDone()) return true;
        SetLoadState(LoadState::Loaded);
        return false;
    }
    // No value means the bundles are still opening, an empty string that they are ready, and other
    // text is the error.
    std::optional<std::string> bundles = BundleDependencies::State(bundle, children);
    if (!bundles) return true;
    if (!bundles->empty()) return FinishWithError(*bundles);
    StartScene();
    // StartScene can finish with an error instead of an operation, and then updating stops.
    return !isDone();
}

void SceneAssetAsyncRequest::Unload() {
    SceneAssetRequest::Unload();
    _request.reset();
}

}  // namespace vaxo
