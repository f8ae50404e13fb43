/*
 * Finds, loads, activates and unloads scenes. A load goes from ResolvePath through Parse, which
 * reads the text and builds detached object trees, to SceneActivator::Activate, which lists the
 * scene and attaches the trees. During a frame LoadScene only queues the request for
 * ProcessPendingLoads, while the asynchronous forms do the same work in the ticks of an operation.
 * All of it shares one SceneState per engine context, whose active pointer does not own the scene
 * it refers to. Callbacks and events may change the scene list midway, so several steps look
 * things up again.
 */
#include "engine/SceneManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/EngineContextState.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/SceneSerializer.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace Engine {

namespace {
struct PendingLoad {
    std::string path;
    LoadSceneMode mode;
};
}  // namespace

struct SceneState {
    std::vector<std::string> buildList;
    std::vector<std::string> extraPaths;
    std::vector<std::unique_ptr<Scene>> scenes;
    // Kept out of the scenes list, so a Single load does not unload it and SceneCount does not
    // count it.
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    SceneManager::SceneSource source;
    std::vector<PendingLoad> pending;
    MulticastDelegate<void(Scene*, LoadSceneMode)> loaded;
    MulticastDelegate<void(Scene*)> unloaded;
    MulticastDelegate<void(Scene*, Scene*)> activeChanged;
};
ENGINE_CONTEXT_STATE(SceneState);

namespace {
SceneState& M() {
    return *Context().scenes;
}

// The directory is cut off first, so a dot in it does no harm: "v1.2/Main" gives "Main". Only the
// last extension goes, so "Level.1.scene" gives "Level.1".
std::string StemOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

int BuildIndexOf(const std::string& path) {
    const auto& list = M().buildList;
    auto it = std::find(list.begin(), list.end(), path);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

std::optional<std::string> ReadScene(const std::string& path) {
    // The source is asked first; when it has no text for the path, the content directory is tried.
    if (M().source) {
        if (auto text = M().source(path)) return text;
    }
    std::string error;
    return Files::ReadAll(Files::Combine(Application::ContentPath(), path), &error);
}

void SetActive(Scene* scene) {
    Scene* before = M().active;
    // Stored before the event, so handlers that ask for the active scene already get the new one.
    M().active = scene;
    if (before != scene) M().activeChanged.Invoke(before, scene);
}

void DestroyScene(Scene* scene) {
    // Last root first, as the scene was built.
    while (!scene->Roots().empty()) {
        GameObject* root = scene->Roots().back().get();
        World::DestroyNow(root);
        // Without this check a root that stayed in the list would keep the loop going for ever.
        if (!scene->Roots().empty() && scene->Roots().back().get() == root) {
            // Its callbacks kept it alive somehow; drop it anyway.
            scene->TakeRoot(root).reset();
        }
    }
}

void UnloadScene(Scene* scene) {
    auto& scenes = M().scenes;
    auto find = [&] {
        return std::find_if(scenes.begin(), scenes.end(),
                            [&](const auto& s) { return s.get() == scene; });
    };
    if (find() == scenes.end()) return;
    DestroyScene(scene);  // callbacks may add scenes; look it up again afterwards
    scene->MarkLoaded(false);
    M().unloaded.Invoke(scene);
    auto it = find();
    if (it == scenes.end()) return;
    // Holds the scene until the function returns, so handlers of the active scene change still get
    // a valid pointer to the old one.
    std::unique_ptr<Scene> gone = std::move(*it);
    scenes.erase(it);
    // The first scene left in the list takes over, or none if the list is empty.
    if (M().active == scene) SetActive(scenes.empty() ? nullptr : scenes.front().get());
}

// A scene that cannot be read yields no trees instead of ending the load. Activation still goes
// ahead, so in Single mode the old scenes are unloaded even then.
std::vector<std::unique_ptr<GameObject>> Parse(const std::string& path) {
    std::optional<std::string> text = ReadScene(path);
    if (!text) {
        Debug::LogError("Scene '" + path + "' could not be read; starting it empty.");
        return {};
    }
    std::string error;
    auto roots = SceneSerializer::ReadScene(*text, path, &error);
    if (!error.empty()) Debug::LogError(error + "; starting the scene empty.");
    return roots;
}

}  // namespace

// Friend access: SceneManager may attach trees to scenes.
class SceneActivator {
public:
    static Scene* Activate(const std::string& path, std::vector<std::unique_ptr<GameObject>> roots,
                           LoadSceneMode mode) {
        // The new trees are already built at this point. The list is read afresh on each pass,
        // because unloading can run callbacks that change it.
        if (mode == LoadSceneMode::Single) {
            while (!M().scenes.empty()) UnloadScene(M().scenes.back().get());
        }
        auto scene = std::make_unique<Scene>(StemOf(path), path, BuildIndexOf(path));
        Scene* s = scene.get();
        s->MarkLoaded(true);
        M().scenes.push_back(std::move(scene));
        // Done before the trees are attached, so code run by attaching them finds this scene
        // active. An additive scene becomes active only if there was no active one.
        if (mode == LoadSceneMode::Single || M().active == nullptr) SetActive(s);
        // Attaching a root may run code that unloads this very scene. The loop then stops, and the
        // trees not yet attached are destroyed along with the parameter.
        Ref<Scene> alive(s);
        for (auto& root : roots) {
            if (!alive) break;
            SceneManager::AttachRoot(std::move(root), s);
        }
        if (mode == LoadSceneMode::Single) Time::MarkLevelLoaded();
        // A scene that did not survive its own activation is not announced, and the caller gets
        // null.
        if (alive) M().loaded.Invoke(s, mode);
        return alive.Get();
    }
};

void SceneManager::AttachRoot(std::unique_ptr<GameObject> root, Scene* scene) {
    GameObject::Attach(std::move(root), nullptr, scene);
}

namespace {
class SceneLoadOperation : public AsyncOperation {
public:
    SceneLoadOperation(std::string path, LoadSceneMode mode)
        : m_path(std::move(path)), m_mode(mode) {}

protected:
    void Tick() override {
        // The first tick reads the file and builds the trees, then stops at 0.9. Activation
        // therefore comes in the second tick at the earliest, and is put off for as long as
        // AllowSceneActivation returns false.
        if (m_stage == 0) {
            m_roots = Parse(m_path);
            m_stage = 1;
            SetProgress(0.9f);
            return;
        }
        if (!AllowSceneActivation()) return;
        SceneActivator::Activate(m_path, std::move(m_roots), m_mode);
        Complete();
    }

private:
    std::string m_path;
    LoadSceneMode m_mode;
    int m_stage = 0;
    // Detached trees waiting for activation; if the operation is dropped before that, they are
    // destroyed with it.
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

class SceneUnloadOperation : public AsyncOperation {
public:
    explicit SceneUnloadOperation(Scene* scene) : m_scene(scene) {}

protected:
    void Tick() override {
        if (Scene* s = m_scene.Get()) UnloadScene(s);
        Complete();
    }

private:
    // The scene may be gone by the time of the tick, in which case the operation just completes.
    Ref<Scene> m_scene;
};

// An operation that is already finished (a load that could not start).
class DoneOperation : public AsyncOperation {
public:
    DoneOperation() { Complete(); }
};
}  // namespace

void SceneManager::SetBuildList(std::vector<std::string> scenePaths) {
    M().buildList = std::move(scenePaths);
}
const std::vector<std::string>& SceneManager::BuildList() {
    return M().buildList;
}
int SceneManager::SceneCountInBuildSettings() {
    return static_cast<int>(M().buildList.size());
}
void SceneManager::SetSceneSource(SceneSource source) {
    M().source = std::move(source);
}

void SceneManager::RegisterScenePath(const std::string& path) {
    auto& extra = M().extraPaths;
    if (std::find(extra.begin(), extra.end(), path) == extra.end()) extra.push_back(path);
}

bool SceneManager::LoadBuildListFromContent() {
    std::string path = Files::Combine(Application::ContentPath(), "BuildScenes.json");
    std::string error;
    std::optional<std::string> text = Files::ReadAll(path, &error);
    if (!text) {
        Debug::LogError("The scene build list '" + path + "' could not be read: " + error);
        return false;
    }
    try {
        nlohmann::json doc = nlohmann::json::parse(*text);
        // Filled apart from the real list, so a missing key or an entry that is not a string
        // throws before the current build list is touched.
        std::vector<std::string> list;
        for (const auto& s : doc.at("scenes")) list.push_back(s.get<std::string>());
        SetBuildList(std::move(list));
        return true;
    } catch (const std::exception& e) {
        Debug::LogError("The scene build list '" + path + "' is not valid: " + e.what());
        return false;
    }
}

std::string SceneManager::ResolvePath(std::string_view nameOrPath) {
    std::string key(nameOrPath);
    // Full paths in both lists are tried before any bare name, so an exact path always wins. Among
    // scenes that share a bare name, the build list comes before the registered paths and an
    // earlier entry before a later one.
    for (const auto* list : {&M().buildList, &M().extraPaths})
        for (const auto& p : *list)
            if (p == key) return p;
    for (const auto* list : {&M().buildList, &M().extraPaths})
        for (const auto& p : *list)
            if (StemOf(p) == key) return p;
    // An empty path tells the callers that nothing matched.
    return {};
}

void SceneManager::LoadScene(std::string_view nameOrPath, LoadSceneMode mode) {
    std::string path = ResolvePath(nameOrPath);
    if (path.empty()) {
        Debug::LogError("Scene '" + std::string(nameOrPath) +
                        "' couldn't be loaded because it is not in the build list or registered.");
        return;
    }
    // Scenes are not swapped while a frame is being run. The request is queued with its path
    // already resolved, so the old scenes are still there when this call returns.
    if (Player::InFrame()) {
        M().pending.push_back({path, mode});
        return;
    }
    SceneActivator::Activate(path, Parse(path), mode);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    // With three scenes listed, indices 0 to 2 pass and 3 is refused.
    if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded: the build list has " +
                        std::to_string(SceneCountInBuildSettings()) + " scenes.");
        return;
    }
    LoadScene(M().buildList[buildIndex], mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view nameOrPath,
                                                             LoadSceneMode mode) {
    std::string path = ResolvePath(nameOrPath);
    if (path.empty()) {
        Debug::LogError("Scene '" + std::string(nameOrPath) +
                        "' couldn't be loaded because it is not in the build list or registered.");
        // Callers have to expect null here; a routine that passes it to WaitFor simply goes on, as
        // a missing operation counts as done.
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>(path, mode);
    AsyncOperation::Register(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded.");
        return nullptr;
    }
    return LoadSceneAsync(M().buildList[buildIndex], mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* s = GetSceneByName(name);
    if (s == nullptr) {
        Debug::LogError("Scene '" + std::string(name) + "' cannot be unloaded: it is not loaded.");
        return nullptr;
    }
    auto op = std::make_shared<SceneUnloadOperation>(s);
    AsyncOperation::Register(op);
    return op;
}

Scene* SceneManager::GetActiveScene() {
    // Asking for the active scene can create one: an untitled scene joins the list without raising
    // the loaded or the active-changed event. A later Single load unloads it like the others.
    if (M().active == nullptr) {
        auto scene = std::make_unique<Scene>("Untitled", "", -1);
        scene->MarkLoaded(true);
        M().active = scene.get();
        M().scenes.push_back(std::move(scene));
    }
    return M().active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // The pointer is only compared, so null or a scene already unloaded is refused without being
    // read. The persistent scene is refused too, as it is not in this list.
    for (const auto& s : M().scenes) {
        if (s.get() == scene) {
            SetActive(scene);
            return true;
        }
    }
    return false;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    // Takes either a name or a path; if several loaded scenes match, the one listed first is
    // returned.
    for (const auto& s : M().scenes)
        if (s->Name() == name || s->Path() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int index) {
    for (const auto& s : M().scenes)
        if (s->BuildIndex() == index) return s.get();
    return nullptr;
}

int SceneManager::SceneCount() {
    return static_cast<int>(M().scenes.size());
}

Scene* SceneManager::GetSceneAt(int index) {
    if (index < 0 || index >= SceneCount()) return nullptr;
    return M().scenes[index].get();
}

Scene* SceneManager::PersistentScene() {
    if (!M().persistent) {
        M().persistent = std::make_unique<Scene>("DontDestroyOnLoad", "", -1);
        M().persistent->MarkLoaded(true);
    }
    return M().persistent.get();
}

// Unlike SceneCount and GetSceneAt, this includes the persistent scene, placed last, but does not
// create it if it has not been used yet.
std::vector<Scene*> SceneManager::AllScenes() {
    std::vector<Scene*> out;
    out.reserve(M().scenes.size() + 1);
    for (const auto& s : M().scenes) out.push_back(s.get());
    if (M().persistent) out.push_back(M().persistent.get());
    return out;
}

MulticastDelegate<void(Scene*, LoadSceneMode)>& SceneManager::SceneLoaded() {
    return M().loaded;
}
MulticastDelegate<void(Scene*)>& SceneManager::SceneUnloaded() {
    return M().unloaded;
}
MulticastDelegate<void(Scene*, Scene*)>& SceneManager::ActiveSceneChanged() {
    return M().activeChanged;
}

void SceneManager::ProcessPendingLoads() {
    while (!M().pending.empty()) {
        // Copied and taken off the queue before activation, which may run callbacks that queue
        // further loads. The loop picks those up in the same call.
        PendingLoad load = M().pending.front();
        M().pending.erase(M().pending.begin());
        SceneActivator::Activate(load.path, Parse(load.path), load.mode);
    }
}

void SceneManager::UnloadAll() {
    while (!M().scenes.empty()) UnloadScene(M().scenes.back().get());
    // Goes after the ordinary scenes, so its objects are still there while the others are torn
    // down.
    if (M().persistent) {
        DestroyScene(M().persistent.get());
        M().persistent.reset();
    }
    M().active = nullptr;
    // Drops loads still queued, including those that callbacks asked for during the teardown.
    M().pending.clear();
}

}  // namespace Engine
