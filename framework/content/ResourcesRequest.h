#pragma once

#include <string>

#include "framework/content/AssetRequest.h"

namespace vaxo {

// A built-in resource loaded at once.
class ResourcesRequest : public AssetRequest {
public:
    // The path without its first 17 characters ("Assets/Resources/").
    std::string resourcePath;

    void Load() override;
    void Unload() override;

protected:
    void TakeAsset(std::shared_ptr<Engine::Asset> asset);
};

}  // namespace vaxo
