/*
 * Loads a scene within the Load call, opening its bundle first when one is named, and on Unload
 * closes the bundles and releases the scenes stacked on top.
 */
#include "framework/content/SceneAssetRequest.h"

#include "engine/Debug.h"
#include "engine/assets/AssetDecoder.h"
#include "framework/content/BundleDependencies.h"

namespace vaxo {

// The path "Assets/Scenes/Launch.scene" gives the scene name "Launch", which the engine calls
// below take.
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
        BundleDependencies::Open(assetBundleName, false, bundle, children);
    }
    if (assetBundleName.empty() || bundle) {
        std::string why = bundle ? bundle->error() : std::string();
        // A bundle error takes precedence over the missing-scene text; with either one the engine
        // load is not attempted.
        if (why.empty()) why = SceneMissing();
        if (why.empty())
            Engine::SceneManager::LoadScene(sceneName, loadSceneMode);
        else
            SetError(why);
    }
    SetLoadState(LoadState::Loaded);
}

void SceneAssetRequest::Unload() {
    BundleDependencies::Close(bundle, children);
    // An additive whose count has already reached zero is skipped, so it is not released twice.
    for (auto& additive : additives)
        if (additive->refCount() > 0) additive->Release();
    additives.clear();
    // A scene loaded in Single mode is left in place here.
    if (loadSceneMode == Engine::LoadSceneMode::Additive) {
        Engine::Scene* scene = Engine::SceneManager::GetSceneByName(sceneName);
        if (scene && scene->IsLoaded()) Engine::SceneManager::UnloadSceneAsync(sceneName);
    }
    SetLoadState(LoadState::Unload);
}

}  // namespace vaxo
