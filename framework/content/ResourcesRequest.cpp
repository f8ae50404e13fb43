/*
 * Loads a built-in resource within the Load call itself, so the request holds its asset or an
 * error when Load returns.
 */
#include "framework/content/ResourcesRequest.h"

#include "engine/assets/Resources.h"

namespace vaxo {

void ResourcesRequest::Load() {
    // A shorter url yields an empty path, where a bare substr(17) would throw.
    resourcePath = url.size() > 17 ? url.substr(17) : std::string();
    TakeAsset(Engine::Resources::Load(resourcePath, *assetType));
    SetLoadState(LoadState::Loaded);
}

void ResourcesRequest::TakeAsset(std::shared_ptr<Engine::Asset> asset) {
    SetAsset(std::move(asset));
    // A missing resource is a failed load, not an empty success.
    if (!this->asset()) SetError("error! file not exist:" + url);
}

void ResourcesRequest::Unload() {
    // Game object assets skip the engine's unload; only the request's reference is dropped.
    if (asset() && assetType != &Engine::GameObjectAsset::StaticType())
        Engine::Resources::UnloadAsset(asset());
    SetAsset(nullptr);
}

}  // namespace vaxo
