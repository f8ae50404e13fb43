#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "framework/content/ISceneManager.h"
#include "framework/content/SceneAssetRequest.h"

namespace Pellimorne::Framework::Scene {

// The scene module. One current load at a time; every bundle scene stays filed under its name
// until it is unloaded.
class SceneManager : public PellimorneFrameworkModule, public ISceneManager {
    PELLI_TYPE(SceneManager, "Pellimorne.Framework.Scene.SceneManager")
public:
    int32_t Priority() const override { return 9; }
    void Update(float, float) override {}
    void Shutdown() override {}

    float GetLoadingProgress() override;
    std::shared_ptr<Engine::AsyncOperation> GetCurrentAsyncOperation() override {
        return m_currentAsyncOperation;
    }
    void StopAutoActiveScene() override;
    void AllowSceneActivation() override;
    // Raises "Scene asset name is invalid." for an empty name. The callback runs when the scene
    // request completes.
    void LoadScene(const std::string& sceneAssetName, LoadSceneCallback loadCallback,
                   Engine::LoadSceneMode loadmode) override;
    void LoadBuildInScene(const std::string& sceneAssetName, LoadSceneCallback loadCallback,
                          Engine::LoadSceneMode loadmode) override;
    void LoadBuildInSceneSync(const std::string& sceneAssetName,
                              Engine::LoadSceneMode loadmode) override;
    void UnloadScene(const std::string& sceneAssetName) override;
    void UnloadBuildInScene(const std::string& sceneAssetName) override;

private:
    Engine::Task LoadBuildInSceneAsync(std::string sceneAssetName, LoadSceneCallback loadCallback,
                                       Engine::LoadSceneMode loadmode);

    std::shared_ptr<Engine::AsyncOperation> m_currentAsyncOperation;
    std::shared_ptr<vaxo::SceneAssetRequest> m_currentSceneAssetAsync;
    bool m_isLoadingAssetBundleScene = false;
    std::map<std::string, std::shared_ptr<vaxo::SceneAssetRequest>> _sceneAssetsName2Request;
};

}  // namespace Pellimorne::Framework::Scene
