#pragma once

#include <memory>

#include "engine/net/WebRequest.h"
#include "framework/content/BundleRequest.h"

namespace vaxo {

// A bundle downloaded from a URL ("http://", "https://", "file://", "ftp://") and opened from
// memory once its size and CRC match the manifest in force; it cannot be finished at once.
class WebBundleRequest : public BundleRequest {
public:
    float progress() const override;
    void Load() override;
    void Unload() override;
    bool Update() override;
    void LoadImmediate() override {}

private:
    bool MatchesManifest(const std::string& bytes, std::string& why) const;

    std::shared_ptr<Engine::WebRequest> _request;
};

}  // namespace vaxo
