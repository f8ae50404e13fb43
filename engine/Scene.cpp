/*
 * Keeps a scene's top-level objects as an ordered list that owns them. Adding and taking roots
 * passes ownership in and out, while lookups give plain pointers. Changes to the list made by
 * AddRoot, TakeRoot and MoveRoot are counted in SceneChanges, so a renderer can notice them.
 */
#include "engine/Scene.h"

#include "engine/GameObject.h"
#include "engine/SceneChanges.h"

namespace Engine {

Scene::Scene(std::string name, std::string path, int buildIndex)
    : m_name(std::move(name)), m_path(std::move(path)), m_buildIndex(buildIndex) {}

// Removes roots from the last to the first, an order that a vector's own destructor does not
// promise.
Scene::~Scene() {
    while (!m_roots.empty()) m_roots.pop_back();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(m_roots.size());
    for (const auto& r : m_roots) out.push_back(r.get());
    return out;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object) {
    GameObject* g = object.get();
    m_roots.push_back(std::move(object));
    SceneChanges::Mark();
    return g;
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
    for (auto it = m_roots.begin(); it != m_roots.end(); ++it) {
        if (it->get() == object) {
            // Moved out before the erase, which would otherwise destroy the object.
            std::unique_ptr<GameObject> owned = std::move(*it);
            m_roots.erase(it);
            SceneChanges::Mark();
            return owned;
        }
    }
    return nullptr;
}

int Scene::IndexOfRoot(const GameObject* object) const {
    for (size_t i = 0; i < m_roots.size(); ++i)
        if (m_roots[i].get() == object) return static_cast<int>(i);
    return -1;
}

void Scene::MoveRoot(GameObject* object, int index) {
    int from = IndexOfRoot(object);
    if (from < 0) return;
    int n = static_cast<int>(m_roots.size());
    if (index < 0) index = 0;
    if (index >= n) index = n - 1;
    if (from == index) return;
    // The index is the final position: moving A to 2 in A, B, C first leaves B, C and then gives
    // B, C, A.
    std::unique_ptr<GameObject> item = std::move(m_roots[from]);
    m_roots.erase(m_roots.begin() + from);
    m_roots.insert(m_roots.begin() + index, std::move(item));
    SceneChanges::Mark();
}

}  // namespace Engine
