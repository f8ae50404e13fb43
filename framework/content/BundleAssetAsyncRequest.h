#pragma once

#include <memory>

#include "engine/assets/AssetBundleRequest.h"
#include "framework/content/BundleAssetRequest.h"

namespace vaxo {

// An asset loaded over the next frames: its bundle and dependencies open first, then the asset.
class BundleAssetAsyncRequest : public BundleAssetRequest {
public:
    float progress() const override;
    void Load() override;
    void Unload() override;
    bool Update() override;
    // Finishes at once (a synchronous load of a path whose asynchronous load is pending).
    void LoadImmediate() override;

private:
    std::shared_ptr<Engine::AssetBundleRequest> _request;
};

}  // namespace vaxo
