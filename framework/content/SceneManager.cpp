/*
 * Runs scene loads along two paths and tracks the current one. LoadScene goes through the asset
 * system and files its request by name until UnloadScene, while the build-in methods go straight
 * to the engine. The flag m_isLoadingAssetBundleScene picks the path whose progress is reported,
 * and the activation calls act on the engine operation in m_currentAsyncOperation.
 */
#include "framework/content/SceneManager.h"

#include "framework/content/Assets.h"
#include "framework/content/SceneAssetAsyncRequest.h"
#include "framework/core/Log.h"
#include "framework/core/PellimorneFrameworkException.h"

namespace Pellimorne::Framework::Scene {

namespace {
void CheckName(const std::string& sceneAssetName) {
    if (sceneAssetName.empty()) throw PellimorneFrameworkException("Scene asset name is invalid.");
}
}  // namespace

float SceneManager::GetLoadingProgress() {
    // Neither current pointer is cleared when its load ends, so a finished load goes on being
    // reported.
    if (m_isLoadingAssetBundleScene)
        return m_currentSceneAssetAsync ? m_currentSceneAssetAsync->progress() : 0;
    return m_currentAsyncOperation ? m_currentAsyncOperation->Progress() : 0;
}

void SceneManager::StopAutoActiveScene() {
    if (m_currentAsyncOperation) m_currentAsyncOperation->SetAllowSceneActivation(false);
}

void SceneManager::AllowSceneActivation() {
    if (m_currentAsyncOperation) m_currentAsyncOperation->SetAllowSceneActivation(true);
}

void SceneManager::LoadScene(const std::string& sceneAssetName, LoadSceneCallback loadCallback,
                             Engine::LoadSceneMode loadmode) {
    CheckName(sceneAssetName);
    // A second load of a filed name is refused before it starts, so the filed request and the
    // running scene stay in step.
    if (_sceneAssetsName2Request.count(sceneAssetName)) {
        Log::Error("Scene asset '" + sceneAssetName + "' is loaded already.");
        return;
    }
    m_isLoadingAssetBundleScene = true;
    auto request =
        vaxo::Assets::LoadSceneAsync(sceneAssetName, loadmode == Engine::LoadSceneMode::Additive);
    m_currentSceneAssetAsync = request;
    // Taken now: for a bundle scene the engine's operation starts only once the bundle is open,
    // so there is none to hold or release.
    auto async = std::dynamic_pointer_cast<vaxo::SceneAssetAsyncRequest>(request);
    // Overwritten even with null, so the activation calls cannot reach the operation of an earlier
    // build-in load.
    m_currentAsyncOperation = async ? async->sceneOperation() : nullptr;
    _sceneAssetsName2Request[sceneAssetName] = request;
    if (loadCallback) {
        // The name is captured by value because the callback can run after this call has returned.
        // Success means that the request ended without an error text.
        request->completed += [loadCallback, sceneAssetName](vaxo::AssetRequest& r) {
            loadCallback(sceneAssetName, r.error().empty());
        };
    }
}

void SceneManager::UnloadScene(const std::string& sceneAssetName) {
    CheckName(sceneAssetName);
    auto it = _sceneAssetsName2Request.find(sceneAssetName);
    if (it == _sceneAssetsName2Request.end()) return;
    vaxo::Assets::UnloadScene(it->second);
    // Erasing the entry lets the name be loaded again, since LoadScene refuses it while it is
    // filed.
    _sceneAssetsName2Request.erase(it);
}

void SceneManager::LoadBuildInScene(const std::string& sceneAssetName,
                                    LoadSceneCallback loadCallback,
                                    Engine::LoadSceneMode loadmode) {
    // The returned task is not kept, so the caller learns the result only through loadCallback.
    LoadBuildInSceneAsync(sceneAssetName, std::move(loadCallback), loadmode);
}

// The name and callback are taken by value: the coroutine frame then owns them across co_await,
// where a reference to the caller's string could dangle.
Engine::Task SceneManager::LoadBuildInSceneAsync(std::string sceneAssetName,
                                                 LoadSceneCallback loadCallback,
                                                 Engine::LoadSceneMode loadmode) {
    m_isLoadingAssetBundleScene = false;
    std::shared_ptr<Engine::AsyncOperation> operation =
        Engine::SceneManager::LoadSceneAsync(sceneAssetName, loadmode);
    m_currentAsyncOperation = operation;
    // Activation is held from the start, so the loop below keeps waiting until
    // AllowSceneActivation is called, and loadCallback does not run before that.
    if (operation) operation->SetAllowSceneActivation(false);
    while (operation && !operation->IsDone()) co_await Engine::NextFrame();
    // A null operation skips the wait and is reported as a failure; otherwise the loop has ended
    // because the operation is done.
    bool success = operation && operation->IsDone();
    if (!success)
        Log::Error("SceneManager LoadBuindInSceneAsync Not Done! SceneName:" + sceneAssetName);
    if (loadCallback) loadCallback(sceneAssetName, success);
}

void SceneManager::LoadBuildInSceneSync(const std::string& sceneAssetName,
                                        Engine::LoadSceneMode loadmode) {
    m_isLoadingAssetBundleScene = false;
    // Resolved first, so an unknown name is logged and the engine load is not attempted.
    if (Engine::SceneManager::ResolvePath(sceneAssetName).empty()) {
        Log::Error("SceneManager LoadBuildInSceneSysn Failed! SceneName:" + sceneAssetName +
                   " the scene is not in the build list");
        return;
    }
    Engine::SceneManager::LoadScene(sceneAssetName, loadmode);
}

void SceneManager::UnloadBuildInScene(const std::string& sceneAssetName) {
    Engine::SceneManager::UnloadSceneAsync(sceneAssetName);
}

}  // namespace Pellimorne::Framework::Scene
