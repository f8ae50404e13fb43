/*
 * Builds, moves, switches, messages and searches the trees of objects that make up scenes.
 * Ownership travels as a unique_ptr between a parent's child list, a scene's root list and the
 * caller, while the parent and scene fields are plain back pointers that must be updated with each
 * move. Create, AddChild and Reparent all end in Attach, which links the object, then sets its
 * scene and last works out its active state. That last step can run callbacks that change the
 * tree, so the walks go by index and recheck what they hold.
 */
#include "engine/GameObject.h"

#include "engine/Debug.h"
#include "engine/Scene.h"
#include "engine/SceneChanges.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace Engine {

// Takes a plain function pointer in place of a type. The first match in component order wins, and
// the Transform, at index 0, is tested first.
Object* FindComponentIf(GameObject* object, bool (*test)(Object*)) {
    if (object == nullptr) return nullptr;
    for (const auto& c : object->Components())
        if (test(c.get())) return c.get();
    return nullptr;
}

Object* GameObjectAsObject(GameObject* object) {
    return object;
}

// The Transform must be the first component: ReplaceTransform overwrites index 0 without searching
// for it.
GameObject::GameObject(std::string name) : m_name(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->m_gameObject = this;
    m_transform = t.get();
    m_components.push_back(std::move(t));
}

// Popping from the back fixes the order of destruction. While a child is destroyed, this object's
// own components and Transform still exist.
GameObject::~GameObject() {
    SceneChanges::Mark();
    // Children go first, last child first, then the components.
    while (!m_children.empty()) m_children.pop_back();
    while (!m_components.empty()) m_components.pop_back();
}

// A given parent decides the scene and the scene argument is ignored; with neither, the object
// goes to the active scene. The returned pointer does not own the object.
GameObject* GameObject::Attach(std::unique_ptr<GameObject> object, GameObject* parent,
                               Scene* scene) {
    GameObject* g = object.get();
    if (parent != nullptr) {
        g->m_parent = parent;
        parent->m_children.push_back(std::move(object));
        SceneChanges::Mark();
        // Under a template's node this scene is null, and the whole subtree stays inert.
        g->SetSceneRecursive(parent->m_scene);
    } else {
        if (scene == nullptr) scene = SceneManager::GetActiveScene();
        g->m_parent = nullptr;
        scene->AddRoot(std::move(object));
        g->SetSceneRecursive(scene);
    }
    // Must come last: the active state is read from the parent or scene set above, and callbacks
    // then find the object already in its place.
    g->UpdateActiveInHierarchy();
    return g;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> g(new GameObject(std::move(name)));
    return Attach(std::move(g), parent ? parent->GetGameObject() : nullptr, nullptr);
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

void GameObject::SetSceneRecursive(Scene* scene) {
    m_scene = scene;
    for (auto& c : m_children) c->SetSceneRecursive(scene);
}

// Changes only the object's own flag. Under an inactive parent the state in the hierarchy stays
// false, so no callback runs until the parent is switched on.
void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    UpdateActiveInHierarchy();
}

// Recomputes the state from the object's own flag and its parent's state, and passes a change on
// to the children. An object switched on under a parent that is off gives true && true && false,
// so it stays inactive. A top object counts as active only when it has a scene.
void GameObject::UpdateActiveInHierarchy() {
    bool now = m_activeSelf && !m_destroyPending &&
               (m_parent ? m_parent->m_activeInHierarchy : m_scene != nullptr);
    if (now == m_activeInHierarchy) return;
    SceneChanges::Mark();
    // The callbacks run below may destroy this object; the Ref tells, before any member is touched
    // again.
    Ref<GameObject> self(this);
    // Stored before World is told, so a callback sees the new state, and a nested call compares
    // against it.
    m_activeInHierarchy = now;
    if (now)
        World::OnObjectBecameActive(*this);
    else
        World::OnObjectBecameInactive(*this);
    if (!self) return;
    // The size is read again on each pass because callbacks may add or remove children.
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_activeInHierarchy != now)
            break;  // a callback flipped us again; that call handled the rest
        m_children[i]->UpdateActiveInHierarchy();
    }
}

void GameObject::Reparent(GameObject* newParent) {
    // Moving to the current parent does nothing. A detached top object moved to null gets past
    // this test on purpose, to reach the error below.
    if (newParent == m_parent && (newParent != nullptr || m_scene != nullptr)) return;
    std::unique_ptr<GameObject> self;
    if (m_parent != nullptr) {
        auto& list = m_parent->m_children;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == this) {
                // Moved out before the erase, which would otherwise delete this very object.
                self = std::move(*it);
                list.erase(it);
                SceneChanges::Mark();
                break;
            }
        }
    } else if (m_scene != nullptr) {
        self = m_scene->TakeRoot(this);
    }
    if (!self) {
        Debug::LogError("Cannot move '" + m_name +
                        "': it is the top of a template and has no scene.");
        return;
    }
    // With no new parent the object goes to the top of the scene it was in. A child taken out of a
    // template has none, so Attach puts it in the active scene.
    Scene* scene = m_scene;
    m_parent = nullptr;
    Attach(std::move(self), newParent, newParent ? newParent->m_scene : scene);
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
    if (!child) return nullptr;
    return Attach(std::move(child), this, nullptr);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    // An object has one Transform, so a second one replaces the first instead of being appended.
    if (auto* t = ComponentCast<Transform>(component.get())) {
        std::unique_ptr<Transform> tr(static_cast<Transform*>(component.release()));
        (void)t;
        return ReplaceTransform(std::move(tr));
    }
    Component* c = component.get();
    c->m_gameObject = this;
    m_components.push_back(std::move(component));
    SceneChanges::Mark();
    c->OnAttached();
    // Only a live object's component is reported here. For the others, UpdateActiveInHierarchy
    // hands World the whole object once it turns active.
    if (m_scene != nullptr && m_activeInHierarchy) World::OnComponentAdded(*c);
    return c;
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    if (!transform) return m_transform;
    // The values are copied before the slot is overwritten, because that assignment deletes the
    // old Transform. Pointers kept to the old one are invalid from then on.
    transform->SetLocalPosition(m_transform->LocalPosition());
    transform->SetLocalRotation(m_transform->LocalRotation());
    transform->SetLocalScale(m_transform->LocalScale());
    transform->m_gameObject = this;
    Transform* t = transform.get();
    m_components[0] = std::move(transform);
    SceneChanges::Mark();
    m_transform = t;
    t->OnAttached();
    return t;
}

int GameObject::SendMessageHere(std::string_view method, const std::any& arg) {
    int handled = 0;
    // A handler may destroy this object or change its components, so the loop tests the Ref before
    // each access and goes by index.
    Ref<GameObject> self(this);
    for (size_t i = 0; self && i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        try {
            if (c->ReceiveMessage(method, arg)) ++handled;
        } catch (const std::exception& e) {
            // A handler that throws still counts as a receiver; otherwise the caller would also
            // report that there was none.
            ++handled;
            Debug::Write(LogType::Exception, e.what(),
                         "in SendMessage " + std::string(method) + " of \"" + Path() + "\"");
        }
    }
    return handled;
}

void GameObject::SendMessage(std::string_view method, const std::any& arg,
                             SendMessageOptions options) {
    if (SendMessageHere(method, arg) == 0 && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("SendMessage " + std::string(method) + " has no receiver!");
}

void GameObject::BroadcastMessage(std::string_view method, const std::any& arg,
                                  SendMessageOptions options) {
    int handled = 0;
    std::function<void(GameObject&)> visit = [&](GameObject& g) {
        // The object the call was made on gets the message even when switched off; below it, an
        // inactive child is skipped together with its whole subtree.
        if (!g.m_activeSelf && &g != this) return;
        handled += g.SendMessageHere(method, arg);
        for (size_t i = 0; i < g.m_children.size(); ++i) visit(*g.m_children[i]);
    };
    visit(*this);
    if (handled == 0 && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("BroadcastMessage " + std::string(method) + " has no receiver!");
}

void GameObject::SendMessageUpwards(std::string_view method, const std::any& arg,
                                    SendMessageOptions options) {
    int handled = 0;
    // Starts with this object and goes up to the root, whether or not the ancestors are active.
    for (GameObject* g = this; g != nullptr; g = g->m_parent)
        handled += g->SendMessageHere(method, arg);
    if (handled == 0 && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("SendMessageUpwards " + std::string(method) + " has no receiver!");
}

// Grows from the leaf upwards: "Leaf", then "Child/Leaf", then "Root/Child/Leaf".
std::string GameObject::Path() const {
    std::string path = m_name;
    for (const GameObject* g = m_parent; g != nullptr; g = g->m_parent)
        path = g->m_name + "/" + path;
    return path;
}

void GameObject::ForEachInHierarchy(const std::function<void(GameObject&)>& visit) {
    visit(*this);
    // Children that the visitor appends are visited too, since the size is read on each pass.
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->ForEachInHierarchy(visit);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        while (!path.empty() && path.front() == '/') path.remove_prefix(1);
        // "/Canvas/Panel/Title" is split into the root name "Canvas" and the rest "Panel/Title".
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        std::string_view rest =
            slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        for (Scene* s : SceneManager::AllScenes()) {
            for (GameObject* root : s->GetRootGameObjects()) {
                if (root->Name() != rootName) continue;
                Transform* t = root->GetTransform()->Find(rest);
                // An inactive match does not end the search: another root of the same name may
                // hold an active one.
                if (t && t->GetGameObject()->ActiveInHierarchy()) return t->GetGameObject();
            }
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    ForEachGameObject([&](GameObject& g) {
        // The walk cannot be stopped early, so this test keeps the first match and ignores later
        // ones. Inactive objects are not visited at all.
        if (found == nullptr && g.Name() == nameOrPath) found = &g;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachGameObject([&](GameObject& g) {
        if (found == nullptr && g.Tag() == tag) found = &g;
    });
    return found;
}

void Destroy(Object* object, float delaySeconds) {
    World::MarkForDestroy(object, delaySeconds);
}

void DestroyImmediate(Object* object) {
    World::DestroyNow(object);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) return;
    // Only top objects are owned by a scene, so the whole tree is moved, whichever of its objects
    // was passed.
    GameObject* root = object;
    while (root->Parent() != nullptr) root = root->Parent();
    Scene* persistent = SceneManager::PersistentScene();
    // Already persistent, or part of a template that no scene owns: there is nothing to move.
    if (root->GetScene() == persistent || root->GetScene() == nullptr) return;
    std::unique_ptr<GameObject> owned = root->GetScene()->TakeRoot(root);
    persistent->AddRoot(std::move(owned));
    // Brings the scene pointers of the whole tree in line with the new owner. The active state
    // needs no update, as the tree had a scene before and has one now.
    root->SetSceneRecursive(persistent);
}

void ForEachGameObject(const std::function<void(GameObject&)>& visit, bool includeInactive) {
    std::function<void(GameObject&)> walk = [&](GameObject& g) {
        // An inactive object ends its branch, since nothing below it can be active in the
        // hierarchy.
        if (!includeInactive && !g.ActiveInHierarchy()) return;
        visit(g);
        for (size_t i = 0; i < g.Children().size(); ++i) walk(*g.Children()[i]);
    };
    for (Scene* s : SceneManager::AllScenes())
        for (GameObject* root : s->GetRootGameObjects()) walk(*root);
}

}  // namespace Engine
