#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/content/AssetRequest.h"
#include "framework/content/BundleRequest.h"

namespace vaxo {

// An asset loaded at once from its bundle, with the bundle's dependencies opened first.
class BundleAssetRequest : public AssetRequest {
public:
    std::string assetBundleName;
    std::shared_ptr<BundleRequest> bundle;
    std::vector<std::shared_ptr<BundleRequest>> children;

    void Load() override;
    void Unload() override;

protected:
    // The first error of the bundle or a dependency; "" when all are open.
    std::string BundlesError() const;
    // Takes the asset named `name` from the open bundle; an asset that cannot be had is an
    // error, and the reason is logged as a warning.
    void TakeAsset(const std::string& name);
};

}  // namespace vaxo
