/*
 * Places singleton objects in a scene tree addressed by "/"-separated names and holds the flag
 * that stops new singletons while the app quits. CreateMonoSingleton reads that flag first, then
 * reaches the path walk in FindGameObject either directly or through MoveGameObjectToPath.
 */
#include "framework/core/MonoSingleton.h"

#include <atomic>

#include "engine/Transform.h"

namespace Pellimorne::Framework {

namespace {
std::atomic<bool> s_IsApplicationQuit{false};
}

bool MonoSingleton::IsApplicationQuit() {
    return s_IsApplicationQuit.load();
}
void MonoSingleton::SetIsApplicationQuit(bool value) {
    s_IsApplicationQuit.store(value);
}

std::string MonoSingleton::SingletonName(std::string_view simpleName) {
    return "Singleton of " + std::string(simpleName);
}

// A path without a slash is its own last part; "[PELLIMORNE]/ResRoot/Assets" gives "Assets".
std::string_view MonoSingleton::LastPart(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

Engine::GameObject* MonoSingleton::FindGameObject(Engine::GameObject* root, std::string_view path,
                                                  bool build, bool dontDestroy) {
    if (path.empty()) return nullptr;
    Engine::GameObject* current = root;
    // Only a walk that starts without a root can create a top-level object, and only such an
    // object is passed to DontDestroyOnLoad.
    bool firstLevel = root == nullptr;
    while (true) {
        size_t slash = path.find('/');
        // Without a slash the count is npos, so substr takes the whole remainder as the last name.
        std::string_view name = path.substr(0, slash);
        Engine::GameObject* found = nullptr;
        if (current == nullptr) {
            found = Engine::GameObject::Find(name);
        } else if (Engine::Transform* child = current->GetTransform()->Find(name)) {
            found = child->GetGameObject();
        }
        if (found == nullptr) {
            if (!build) return nullptr;
            found = Engine::GameObject::Create(std::string(name),
                                               current ? current->GetTransform() : nullptr);
            if (firstLevel && dontDestroy) Engine::DontDestroyOnLoad(found);
        }
        firstLevel = false;
        current = found;
        if (slash == std::string_view::npos) return current;
        path.remove_prefix(slash + 1);
    }
}

Engine::GameObject* MonoSingleton::FindGameObjectOfExist(Engine::GameObject* root,
                                                         std::string_view path, bool build,
                                                         bool dontDestroy) {
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return nullptr;
    return FindGameObject(root, path.substr(0, slash), build, dontDestroy);
}

Engine::GameObject* MonoSingleton::MoveGameObjectToPath(std::string_view path, bool dontDestroy) {
    // For "[PELLIMORNE]/ResRoot/Assets" this yields the ResRoot object, building what is missing.
    // A path of one part has no parent chain, so it gets the fallback below.
    Engine::GameObject* parent = FindGameObjectOfExist(nullptr, path, true, dontDestroy);
    if (parent == nullptr) {
        parent = Engine::GameObject::Create("Singleton");
        if (dontDestroy) Engine::DontDestroyOnLoad(parent);
    }
    return parent;
}

}  // namespace Pellimorne::Framework
