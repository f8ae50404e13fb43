#pragma once

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/EventData.h"

namespace Engine {

// Sends UI events to the components of an object that handle them. Disabled behaviours and
// objects not active in the hierarchy get nothing; an exception that leaves a handler is logged
// and the other handlers still run.
class ExecuteEvents {
public:
    template <class H>
    static bool CanHandle(const GameObject* object) {
        if (object == nullptr || !object->ActiveInHierarchy()) return false;
        for (const auto& c : object->Components())
            if (Receives<H>(c.get())) return true;
        return false;
    }

    // The nearest object from this one up that handles H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* g = object; g != nullptr; g = g->Parent())
            if (CanHandle<H>(g)) return g;
        return nullptr;
    }

    // Calls `send` on every handler of H on the object; true when there was one.
    template <class H, class F>
    static bool Execute(GameObject* object, F&& send) {
        if (object == nullptr) return false;
        std::vector<std::pair<Ref<Component>, H*>> handlers;
        for (const auto& c : object->Components())
            if (Receives<H>(c.get()))
                handlers.push_back({Ref<Component>(c.get()), dynamic_cast<H*>(c.get())});
        for (auto& [alive, handler] : handlers) {
            if (!alive) continue;
            try {
                send(*handler);
            } catch (const std::exception& e) {
                Debug::Write(LogType::Exception, e.what(),
                             "in a UI event handler of \"" +
                                 (alive ? alive->GetGameObject()->Path() : std::string()) + "\"");
            }
        }
        return !handlers.empty();
    }

    template <class H, class D>
    static bool Execute(GameObject* object, D& data, void (H::*method)(D&)) {
        return Execute<H>(object, [&](H& h) { (h.*method)(data); });
    }

    // Sends to the nearest handler up the hierarchy; returns the object that took it, or null.
    template <class H, class D>
    static GameObject* ExecuteHierarchy(GameObject* object, D& data, void (H::*method)(D&)) {
        GameObject* target = GetEventHandler<H>(object);
        if (target) Execute<H>(target, data, method);
        return target;
    }

private:
    template <class H>
    static bool Receives(Component* c) {
        if (dynamic_cast<H*>(c) == nullptr) return false;
        if (auto* b = dynamic_cast<Behaviour*>(c)) return b->IsActiveAndEnabled();
        return true;
    }
};

}  // namespace Engine
