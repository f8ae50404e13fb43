#include "framework/content/SceneAssetAsyncRequest.h"

#include "framework/content/Assets.h"

namespace vaxo {

float SceneAssetAsyncRequest::progress() const {
    if (isDone()) return 1;
    if (loadState() == LoadState::Init) return 0;
    if (_request) return 0.3f + 0.7f * _request->Progress();
    float sum = bundle ? bundle->progress() : 0;
    for (const auto& child : children) sum += child ? child->progress() : 0;
    return 0.3f * sum / static_cast<float>(children.size() + 1);
}

void SceneAssetAsyncRequest::StartScene() {
    if (std::string why = SceneMissing(); !why.empty()) {
        SetError(why);
        SetLoadState(LoadState::Loaded);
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
    bundle = Assets::LoadBundleAsync(assetBundleName);
    for (const std::string& child : Assets::GetChildren(assetBundleName))
        children.push_back(Assets::LoadBundleAsync(child));
    SetLoadState(LoadState::Loading);
}

bool SceneAssetAsyncRequest::Update() {
    if (!AssetRequest::Update()) return false;
    if (loadState() == LoadState::Init) return true;
    auto fail = [this](std::string why) {
        SetError(std::move(why));
        SetLoadState(LoadState::Loaded);
        return false;
    };
    if (_request) {
        if (!_request->IsDone()) return true;
        SetLoadState(LoadState::Loaded);
        return false;
    }
    if (!bundle) return fail("request == null");
    if (!bundle->isDone()) return true;
    if (!bundle->error().empty()) return fail(bundle->error());
    for (const auto& child : children) {
        if (!child) return fail("request == null");
        if (!child->isDone()) return true;
        if (!child->error().empty()) return fail(child->error());
    }
    StartScene();
    return !isDone();
}

void SceneAssetAsyncRequest::Unload() {
    SceneAssetRequest::Unload();
    _request.reset();
}

}  // namespace vaxo
