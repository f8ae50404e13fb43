#pragma once

#include <memory>

#include "engine/assets/AssetBundleCreateRequest.h"
#include "framework/content/BundleRequest.h"

namespace vaxo {

// A bundle opened from a file over the next frame.
class BundleAsyncRequest : public BundleRequest {
public:
    float progress() const override;
    void Load() override;
    void Unload() override;
    bool Update() override;
    // Opens it at once.
    void LoadImmediate() override;

private:
    void TakeBundle();
    std::shared_ptr<Engine::AssetBundleCreateRequest> _request;
};

}  // namespace vaxo
