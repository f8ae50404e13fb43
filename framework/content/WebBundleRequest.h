#pragma once

#include <memory>

#include "engine/net/WebRequest.h"
#include "framework/content/BundleRequest.h"

namespace vaxo {

// A bundle downloaded from a URL ("http://", "https://", "file://", "ftp://") and opened from
// memory; it cannot be finished at once.
class WebBundleRequest : public BundleRequest {
public:
    float progress() const override;
    void Load() override;
    void Unload() override;
    bool Update() override;
    void LoadImmediate() override {}

private:
    std::shared_ptr<Engine::WebRequest> _request;
};

}  // namespace vaxo
