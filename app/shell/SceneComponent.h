#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/shell/FrameworkComponent.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "framework/content/ISceneManager.h"

namespace Pellimorne::AppComponent {

// The app's access to the scene module.
class SceneComponent : public FrameworkComponentOf<SceneComponent> {
    PELLI_TYPE(SceneComponent, "Pellimorne.AppComponent.SceneComponent")
public:
    using LoadSceneCallback = Framework::Scene::LoadSceneCallback;

    void Awake() override;

    // The engine's first loaded scene, taken at creation.
    Engine::Scene* LaunchScene() const { return m_launchScene.Get(); }

    float GetLoadingProgress() { return M().GetLoadingProgress(); }
    std::shared_ptr<Engine::AsyncOperation> GetCurrentAsyncOperation() {
        return M().GetCurrentAsyncOperation();
    }
    void StopAutoActiveScene() { M().StopAutoActiveScene(); }
    void AllowSceneActivation() { M().AllowSceneActivation(); }
    void LoadScene(const std::string& sceneAssetName, LoadSceneCallback loadCallback,
                   Engine::LoadSceneMode loadmode) {
        M().LoadScene(sceneAssetName, std::move(loadCallback), loadmode);
    }
    void UnloadScene(const std::string& sceneAssetName) { M().UnloadScene(sceneAssetName); }
    void LoadBuildInScene(const std::string& sceneAssetName, LoadSceneCallback loadCallback,
                          Engine::LoadSceneMode loadmode) {
        M().LoadBuildInScene(sceneAssetName, std::move(loadCallback), loadmode);
    }
    void LoadBuildInSceneSync(const std::string& sceneAssetName, Engine::LoadSceneMode loadmode) {
        M().LoadBuildInSceneSync(sceneAssetName, loadmode);
    }
    void UnloadBuildInScene(const std::string& sceneAssetName) {
        M().UnloadBuildInScene(sceneAssetName);
    }

    // The scene's name from its asset path: the text after the last "/" without the scene-file
    // extension; empty (logged) for an empty path or one that ends in "/".
    static std::string GetSceneName(std::string_view sceneAssetName);

private:
    static constexpr const char* kMissing = "Scene manager is invalid.";
    Framework::Scene::ISceneManager& M() const { return Require(m_SceneManager, kMissing); }

    Framework::Scene::ISceneManager* m_SceneManager = nullptr;
    Engine::Ref<Engine::Scene> m_launchScene;
};

}  // namespace Pellimorne::AppComponent
