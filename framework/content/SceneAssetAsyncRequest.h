#pragma once

#include <memory>

#include "engine/AsyncOperation.h"
#include "framework/content/SceneAssetRequest.h"

namespace vaxo {

// A scene loaded over the next frames: its bundle and dependencies open first, then the scene.
class SceneAssetAsyncRequest : public SceneAssetRequest {
public:
    using SceneAssetRequest::SceneAssetRequest;

    // The engine's scene operation once started, or null.
    const std::shared_ptr<Engine::AsyncOperation>& sceneOperation() const { return _request; }

    float progress() const override;
    void Load() override;
    void Unload() override;
    bool Update() override;

private:
    void StartScene();
    std::shared_ptr<Engine::AsyncOperation> _request;
};

}  // namespace vaxo
