#include "framework/content/SceneAssetRequest.h"

#include "engine/Debug.h"
#include "engine/assets/AssetDecoder.h"
#include "framework/content/Assets.h"

namespace vaxo {

SceneAssetRequest::SceneAssetRequest(const std::string& path, bool additive)
    : loadSceneMode(additive ? Engine::LoadSceneMode::Additive : Engine::LoadSceneMode::Single),
      sceneName(Engine::AssetDecoder::StemOf(path)) {
    url = path;
}

std::string SceneAssetRequest::SceneMissing() const {
    if (Engine::SceneManager::ResolvePath(sceneName).empty())
        return "Scene '" + sceneName + "' is not in the build list nor in an open bundle";
    return {};
}

void SceneAssetRequest::Load() {
    if (!assetBundleName.empty()) {
        bundle = Assets::LoadBundle(assetBundleName);
        for (const std::string& child : Assets::GetChildren(assetBundleName))
            children.push_back(Assets::LoadBundle(child));
    }
    if (assetBundleName.empty() || bundle) {
        std::string why = bundle ? bundle->error() : std::string();
        if (why.empty()) why = SceneMissing();
        if (why.empty())
            Engine::SceneManager::LoadScene(sceneName, loadSceneMode);
        else
            SetError(why);
    }
    SetLoadState(LoadState::Loaded);
}

void SceneAssetRequest::Unload() {
    if (bundle) Assets::UnloadBundle(bundle);
    for (auto& child : children)
        if (child) Assets::UnloadBundle(child);
    children.clear();
    for (auto& additive : additives)
        if (additive->refCount() > 0) additive->Release();
    additives.clear();
    if (loadSceneMode == Engine::LoadSceneMode::Additive) {
        Engine::Scene* scene = Engine::SceneManager::GetSceneByName(sceneName);
        if (scene && scene->IsLoaded()) Engine::SceneManager::UnloadSceneAsync(sceneName);
    }
    bundle.reset();
    SetLoadState(LoadState::Unload);
}

}  // namespace vaxo
