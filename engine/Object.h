#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/TypeInfo.h"

namespace Engine {

class GameObject;
class Component;

// Base of scene objects and components. Every live object has a slot; a Ref to it reads null once
// the object is destroyed, because the slot's generation moves on.
class Object {
    PELLI_TYPE_ROOT(Object, "Engine.Object")
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t SlotIndex() const { return m_slot; }
    uint32_t Generation() const { return m_generation; }
    // A number unique to this object for the life of the process; never reused.
    uint64_t InstanceId() const { return m_instanceId; }

    // Resolves a slot and generation to the live object, or null.
    static Object* Resolve(uint32_t slot, uint32_t generation);
    static size_t LiveObjectCount();

private:
    uint32_t m_slot;
    uint32_t m_generation;
    uint64_t m_instanceId;
};

// A weak handle to an Object (a GameObject or a component). Code that keeps a scene object across
// frames keeps a Ref, never a raw pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object != nullptr) {
            const Object* base = AsObject(object);
            m_slot = base->SlotIndex();
            m_generation = base->Generation();
            m_cached = object;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        if (m_cached == nullptr) return nullptr;
        return Object::Resolve(m_slot, m_generation) != nullptr ? m_cached : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }
    // True when this handle was given an object at some time (even if it is destroyed now).
    bool WasSet() const { return m_cached != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    static const Object* AsObject(const Object* o) { return o; }
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;
    T* m_cached = nullptr;
};

// True when the object is alive (the engine's "not null" test for a raw pointer that may dangle
// is not possible; use Ref for anything kept).
template <class T>
bool IsAlive(const Ref<T>& r) {
    return r.Get() != nullptr;
}

}  // namespace Engine
