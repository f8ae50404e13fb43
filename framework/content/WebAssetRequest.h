#pragma once

#include <memory>

#include "engine/net/WebRequest.h"
#include "framework/content/AssetRequest.h"

namespace vaxo {

// Content fetched from a URL: a texture or audio clip when asked for one, the body as text for
// a text asset, otherwise its bytes.
class WebAssetRequest : public AssetRequest {
public:
    float progress() const override;
    void Load() override;
    void Unload() override;
    bool Update() override;

private:
    std::shared_ptr<Engine::WebRequest> _www;
};

}  // namespace vaxo
