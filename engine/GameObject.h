#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneChanges.h"
#include "engine/Transform.h"

namespace Engine {

class Scene;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// A node of a scene: name, active flag, layer, a Transform, ordered children and components.
// A GameObject is owned by its parent or, at the top, by its scene. Objects not in any scene (the
// nodes of a loaded template) are inert: their behaviours never run.
class GameObject : public Object {
    PELLI_TYPE(GameObject, "Engine.GameObject")
public:
    ~GameObject() override;

    // Creates an object at the top of the active scene, or under the given parent.
    static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
    // Creates an object that belongs to no scene (a template node).
    static std::unique_ptr<GameObject> CreateDetached(std::string name = "New Game Object");

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { SceneChanges::Set(m_layer, layer); }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Transform* GetTransform() const { return m_transform; }
    Scene* GetScene() const { return m_scene; }
    GameObject* Parent() const { return m_parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return m_children; }
    bool IsDestroyPending() const { return m_destroyPending; }

    // Components.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        return static_cast<T*>(
            AddComponent(std::unique_ptr<Component>(new T(std::forward<A>(args)...))));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    // Takes a detached tree as the last child (loaders build trees this way).
    GameObject* AddChild(std::unique_ptr<GameObject> child);
    // Replaces the Transform with one of a derived kind (RectTransform), keeping its values.
    Transform* ReplaceTransform(std::unique_ptr<Transform> transform);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy && m_scene) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : m_children) {
            if (!includeInactive && !child->m_activeSelf) continue;
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g != nullptr; g = g->m_parent)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // Calls ReceiveMessage on every component of this object (and, for Broadcast, of its active
    // descendants; for Upwards, of its ancestors).
    void SendMessage(std::string_view method, const std::any& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void BroadcastMessage(std::string_view method, const std::any& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessageUpwards(std::string_view method, const std::any& arg = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // An active object by name, or by a "/"-separated path from a root ("/Canvas/Panel").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);

    // The object's path from its root, "Root/Child/Leaf".
    std::string Path() const;

    void ForEachInHierarchy(const std::function<void(GameObject&)>& visit);

private:
    friend class Transform;
    friend class World;
    friend class Scene;
    friend class SceneManager;
    friend class SceneSerializer;
    friend Object* GameObjectAsObject(GameObject*);
    explicit GameObject(std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeSelf) return;
        for (const auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (const auto& child : m_children) child->CollectInChildren<T>(out, includeInactive);
    }

    int SendMessageHere(std::string_view method, const std::any& arg);
    void UpdateActiveInHierarchy();
    // Moves this object under a new parent, or to the top of its scene when null.
    void Reparent(GameObject* newParent);
    void SetSceneRecursive(Scene* scene);
    // Puts a detached tree under a parent or at the top of a scene, waking it when active.
    static GameObject* Attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene);
    friend GameObject* Instantiate(const GameObject&, Transform*, bool);
    friend GameObject* Instantiate(const GameObject&, Vector3, Quaternion, Transform*);
    friend void DontDestroyOnLoad(GameObject*);

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroyPending = false;
    Transform* m_transform = nullptr;
    Scene* m_scene = nullptr;
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<GameObject>> m_children;
};

// Destroys the object (and its children) or the component at the end of the frame, or after the
// given delay in seconds of scaled time.
void Destroy(Object* object, float delaySeconds = 0);
// Destroys at once. Prefer Destroy inside callbacks.
void DestroyImmediate(Object* object);

// Deep-copies a template or a live object, naming the copy "<name>(Clone)". References between the
// copied nodes point at the copies; references outside the copy are kept.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// The same for a component: copies its object and returns the copy's component of that type.
template <class T>
T* Instantiate(const T& original, Transform* parent = nullptr, bool worldPositionStays = false) {
    const Component& c = original;
    GameObject* copy = Instantiate(*c.GetGameObject(), parent, worldPositionStays);
    return copy ? copy->GetComponent<T>() : nullptr;
}

// Keeps a top-level object (or the top of its hierarchy) across scene loads.
void DontDestroyOnLoad(GameObject* object);

// Visits every object of every loaded scene, depth first.
void ForEachGameObject(const std::function<void(GameObject&)>& visit, bool includeInactive = false);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachGameObject(
        [&](GameObject& g) {
            if (found == nullptr) found = g.GetComponent<T>();
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    ForEachGameObject(
        [&](GameObject& g) {
            for (T* t : g.GetComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject ? m_gameObject->GetComponent<T>() : nullptr;
}

}  // namespace Engine
