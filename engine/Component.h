#pragma once

#include <any>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Archive.h"
#include "engine/Object.h"

namespace Engine {

class GameObject;
class Transform;

// Declares the names of a concrete component type and lets the engine make a blank one of the same
// type (used when a template is instantiated).
#define PELLI_COMPONENT(Type, FullName)                                 \
    PELLI_TYPE(Type, FullName)                                          \
public:                                                                 \
    std::unique_ptr<::Engine::Component> NewSameType() const override { \
        return std::unique_ptr<::Engine::Component>(new Type());        \
    }                                                                   \
                                                                        \
private:

class Component : public Object {
    PELLI_TYPE(Component, "Engine.Component")
public:
    Component() = default;
    ~Component() override;

    GameObject* GetGameObject() const { return m_gameObject; }
    Transform* GetTransform() const;

    template <class T>
    T* GetComponent() const;

    // The component's fields, listed once for loading, saving and copying.
    virtual void Serialize(Archive&) {}

    // A blank component of the same concrete type; null for types that cannot be copied.
    virtual std::unique_ptr<Component> NewSameType() const { return nullptr; }

    // A named message sent to the object (SendMessage). Returns true when handled.
    virtual bool ReceiveMessage(std::string_view /*method*/, const std::any& /*arg*/) {
        return false;
    }

    // Destroy was called on this component or its object; it goes at the end of the frame.
    bool IsDestroyPending() const { return m_destroyPending; }

protected:
    // Engine-internal hooks: the component was attached to its object / is about to leave it.
    virtual void OnAttached() {}
    virtual void OnDetaching() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* m_gameObject = nullptr;
    bool m_destroyPending = false;
};

// dynamic_cast<T*>(component), with the answer remembered per concrete type. Component lookups
// run it over every component of every object they visit, and each cast that fails walks the
// class tree comparing type names; the answer for one concrete type never changes.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(component);  // a cross-cast to an interface
    } else {
        if (component == nullptr) return nullptr;
        struct Answer {
            const std::type_info* type;
            bool isT;
        };
        thread_local std::vector<Answer> answers;
        const std::type_info* type = &typeid(*component);
        for (const Answer& a : answers)
            if (a.type == type) return a.isT ? static_cast<T*>(component) : nullptr;
        T* t = dynamic_cast<T*>(component);
        answers.push_back({type, t != nullptr});
        return t;
    }
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

}  // namespace Engine
