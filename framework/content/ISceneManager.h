#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/AsyncOperation.h"
#include "engine/SceneManager.h"
#include "framework/core/PellimorneFrameworkModule.h"

namespace Pellimorne::Framework::Scene {

// Reports the end of a scene load: (scene asset name, success).
using LoadSceneCallback = std::function<void(const std::string& sceneAssetName, bool success)>;

// The scene module: bundle scenes through the asset system, built-in scenes through the engine,
// and the current load's progress and activation for a loading window.
class ISceneManager {
    PELLI_INTERFACE(ISceneManager, "Pellimorne.Framework.Scene.ISceneManager")
public:
    virtual ~ISceneManager() = default;

    // 0..1; 0 without a load; at most 0.9 while activation is held.
    virtual float GetLoadingProgress() = 0;
    virtual std::shared_ptr<Engine::AsyncOperation> GetCurrentAsyncOperation() = 0;
    // Holds activation of the current operation: the scene loads but does not become active.
    virtual void StopAutoActiveScene() = 0;
    virtual void AllowSceneActivation() = 0;
    virtual void LoadScene(const std::string& sceneAssetName, LoadSceneCallback loadCallback,
                           Engine::LoadSceneMode loadmode) = 0;
    virtual void LoadBuildInScene(const std::string& sceneAssetName, LoadSceneCallback loadCallback,
                                  Engine::LoadSceneMode loadmode) = 0;
    virtual void LoadBuildInSceneSync(const std::string& sceneAssetName,
                                      Engine::LoadSceneMode loadmode) = 0;
    virtual void UnloadScene(const std::string& sceneAssetName) = 0;
    virtual void UnloadBuildInScene(const std::string& sceneAssetName) = 0;
};

}  // namespace Pellimorne::Framework::Scene
