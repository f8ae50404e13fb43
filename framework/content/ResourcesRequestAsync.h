#pragma once

#include <memory>

#include "engine/assets/ResourceRequest.h"
#include "framework/content/ResourcesRequest.h"

namespace vaxo {

// A built-in resource loaded over the next frame.
class ResourcesRequestAsync : public ResourcesRequest {
public:
    float progress() const override;
    void Load() override;
    void Unload() override;

private:
    std::shared_ptr<Engine::ResourceRequest> _request;
};

}  // namespace vaxo
