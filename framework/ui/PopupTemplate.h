#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/core/Log.h"

namespace Pellimorne::Framework::UI {

// What every pop-up object is: the instance of its template, and an enumerator that a routine
// resumed frame by frame can wait on until the pop-up has finished hiding.
class PopupObject {
public:
    bool MoveNext() const { return _visible; }
    const void* Current() const { return nullptr; }
    void Reset() {}
    Engine::GameObject* gameObject() const { return m_gameObject.Get(); }
    bool Visible() const { return _visible; }

protected:
    // Destroys the instance at once.
    void DestroyObject() {
        if (Engine::GameObject* go = m_gameObject.Get()) Engine::DestroyImmediate(go);
        m_gameObject = nullptr;
    }

    bool _visible = true;
    Engine::Ref<Engine::GameObject> m_gameObject;
};

// What the pop-ups (message box, toasts) share: their template loaded synchronously by window
// name and tied to the instance, their parent under "UIGroup", and node lookup by path that
// reports a missing node instead of failing later.
class PopupTemplate {
public:
    // The instance of the named template under parent, holding the template loaded; null with a
    // logged error when the template cannot be loaded. The window manager's override table picks
    // the path when it names the template, unless useOverride is false.
    static Engine::GameObject* Instantiate(const std::string& templateName,
                                           Engine::Transform* parent, bool useOverride = true);
    // A new object of that name under the scene object "UIGroup" (at the top when there is none).
    static Engine::Transform* MakePoolRoot(const std::string& name);

    PopupTemplate(Engine::GameObject* instance, std::string owner)
        : m_instance(instance), m_owner(std::move(owner)) {}

    Engine::GameObject* FindObject(const std::string& path, bool optional = false) const;
    template <class T>
    T* Find(const std::string& path, bool optional = false) const {
        Engine::GameObject* go = FindObject(path, optional);
        if (go == nullptr) return nullptr;
        T* component = go->GetComponent<T>();
        if (component == nullptr && !optional)
            Log::Error(m_owner + ": the node \"" + path + "\" lacks its " +
                       std::string(T::StaticType().name));
        return component;
    }

private:
    Engine::GameObject* m_instance;
    std::string m_owner;
};

}  // namespace Pellimorne::Framework::UI
