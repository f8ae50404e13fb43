#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/SceneManager.h"
#include "framework/content/AssetRequest.h"
#include "framework/content/BundleRequest.h"

namespace vaxo {

// A scene loaded at once, from its bundle when the manifest maps it to one.
class SceneAssetRequest : public AssetRequest {
public:
    SceneAssetRequest(const std::string& path, bool additive);

    Engine::LoadSceneMode loadSceneMode;
    std::string sceneName;  // the path's file name without extension
    std::string assetBundleName;
    // Scenes loaded on top of this one while it ran.
    std::vector<std::shared_ptr<SceneAssetRequest>> additives;
    std::shared_ptr<BundleRequest> bundle;
    std::vector<std::shared_ptr<BundleRequest>> children;

    void Load() override;
    void Unload() override;

protected:
    // Why the scene cannot be loaded by name, or "".
    std::string SceneMissing() const;
};

}  // namespace vaxo
