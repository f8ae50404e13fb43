/*
 * Connects the component to the scene module and remembers the launch scene, and separately turns
 * asset paths into scene names by plain text work.
 */
#include "app/shell/SceneComponent.h"

#include "app/shell/Constant.h"
#include "engine/SceneManager.h"

namespace Pellimorne::AppComponent {

void SceneComponent::Awake() {
    FrameworkComponent::Awake();
    m_SceneManager = FetchModule<Framework::Scene::ISceneManager>(kMissing, true);
    // Without the module the launch scene is not looked up and stays empty.
    if (m_SceneManager == nullptr) return;
    m_launchScene = Engine::SceneManager::GetSceneAt(0);
    if (m_launchScene.Get() == nullptr)
        Framework::Log::Fatal("Pellimorne Framework scene is invalid.");
}

std::string SceneComponent::GetSceneName(std::string_view sceneAssetName) {
    if (sceneAssetName.empty()) {
        Framework::Log::Error("Scene asset name is invalid.");
        return {};
    }
    const size_t slash = sceneAssetName.rfind('/');
    std::string_view name =
        slash == std::string_view::npos ? sceneAssetName : sceneAssetName.substr(slash + 1);
    if (name.empty()) {
        Framework::Log::Error("Scene asset name '{0}' is invalid.", sceneAssetName);
        return {};
    }
    // The last match counts, so "Main.scene.scene" gives "Main.scene". A match at position 0 is
    // kept, or the name would become empty.
    const size_t ext = name.rfind(App::Constant::kSceneExtension);
    if (ext != std::string_view::npos && ext > 0) name = name.substr(0, ext);
    return std::string(name);
}

}  // namespace Pellimorne::AppComponent
