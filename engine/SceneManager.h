#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Delegate.h"
#include "engine/Scene.h"

namespace Engine {

class GameObject;

enum class LoadSceneMode { Single = 0, Additive = 1 };

// Scenes by name or by build index. The build list (index 0 is the launch scene) is read from
// "BuildScenes.json" in the content folder, or set by code. Scene files are JSON node trees.
class SceneManager {
public:
    // Where a scene's JSON text comes from, by project path ("Assets/Scenes/Main.scene"). The
    // default reads the content folder; the asset system adds scenes from bundles.
    using SceneSource = std::function<std::optional<std::string>(const std::string& path)>;

    static void SetBuildList(std::vector<std::string> scenePaths);
    static const std::vector<std::string>& BuildList();
    static bool LoadBuildListFromContent();
    static int SceneCountInBuildSettings();
    static void SetSceneSource(SceneSource source);
    // A scene path outside the build list that may be loaded by name (scenes from bundles).
    static void RegisterScenePath(const std::string& path);

    // Loads at the end of the current frame (at once when no frame is running).
    static void LoadScene(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads over the next frames; with activation held, stops at progress 0.9.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneByBuildIndex(int index);
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    // The scene that holds the objects kept across loads.
    static Scene* PersistentScene();
    // Every scene in order, the persistent one last.
    static std::vector<Scene*> AllScenes();

    static MulticastDelegate<void(Scene*, LoadSceneMode)>& SceneLoaded();
    static MulticastDelegate<void(Scene*)>& SceneUnloaded();
    static MulticastDelegate<void(Scene*, Scene*)>& ActiveSceneChanged();

    // Frame loop: runs the loads asked for during the frame.
    static void ProcessPendingLoads();
    // Destroys every scene (at quit).
    static void UnloadAll();

    // Resolves a name, path or build index to a scene path; empty when unknown.
    static std::string ResolvePath(std::string_view nameOrPath);

    // Puts a loaded tree at the top of a scene, waking it.
    static void AttachRoot(std::unique_ptr<GameObject> root, Scene* scene);
};

}  // namespace Engine
