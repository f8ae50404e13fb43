/*
 * Describes a scene that owns its top-level objects and lends them out as plain pointers.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace Engine {

class GameObject;

// A loaded scene: its top-level objects, in order.
class Scene : public Object {
    PELLI_TYPE(Scene, "Engine.Scene")
public:
    Scene(std::string name, std::string path, int buildIndex);
    ~Scene() override;

    const std::string& Name() const { return m_name; }
    const std::string& Path() const { return m_path; }
    int BuildIndex() const { return m_buildIndex; }
    bool IsLoaded() const { return m_loaded; }
    void MarkLoaded(bool loaded) { m_loaded = loaded; }
    int RootCount() const { return static_cast<int>(m_roots.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;
    // This is the live list: adding or removing a root can invalidate a loop over it, whereas
    // GetRootGameObjects returns a separate list of pointers.
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return m_roots; }

    // Adopts a top-level object (a detached one, or one moved from elsewhere).
    GameObject* AddRoot(std::unique_ptr<GameObject> object);
    // The caller becomes the owner; null means the object is not a root of this scene.
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);
    int IndexOfRoot(const GameObject* object) const;
    void MoveRoot(GameObject* object, int index);

private:
    friend class SceneManager;
    friend class SceneActivator;
    std::string m_name;
    std::string m_path;
    // Position in the build list, or -1 for a scene that is not in it.
    int m_buildIndex;
    bool m_loaded = false;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

}  // namespace Engine
