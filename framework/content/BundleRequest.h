#pragma once

#include <memory>

#include "engine/assets/AssetBundle.h"
#include "framework/content/AssetRequest.h"

namespace vaxo {

// The shared, counted request of one bundle, opened from a file at once.
class BundleRequest : public AssetRequest {
public:
    // The open bundle, or null.
    const std::shared_ptr<Engine::AssetBundle>& assetBundle() const { return m_bundle; }

    void Load() override;
    void Unload() override;

protected:
    void SetAssetBundle(std::shared_ptr<Engine::AssetBundle> bundle) {
        m_bundle = std::move(bundle);
    }

private:
    std::shared_ptr<Engine::AssetBundle> m_bundle;
};

}  // namespace vaxo
