#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace Engine {

class Behaviour;
class Component;
class GameObject;

// The engine's live state: every awake behaviour in registration order, the behaviours waiting
// for Start, and the objects waiting to be destroyed at the end of the frame.
class World {
public:
    // Life cycle of objects entering or leaving the active hierarchy.
    static void OnObjectBecameActive(GameObject& object);
    static void OnObjectBecameInactive(GameObject& object);
    static void OnComponentAdded(Component& component);
    static void OnBehaviourEnabledChanged(Behaviour& behaviour);

    // Frame passes.
    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void RunOnGUI();
    static void RunDestroys();
    static void SendPause(bool paused);
    static void SendFocus(bool focused);
    static void SendQuit();

    static void MarkForDestroy(Object* object, float delaySeconds);
    static void DestroyNow(Object* object);

    // Runs a callback, logging what leaves it.
    static void Call(Behaviour& b, void (Behaviour::*fn)(), std::string_view what);
    static void LogCallbackError(Behaviour& b, std::string_view what, std::string_view message);

    static size_t BehaviourCount();

private:
    static void Register(Behaviour& b);
    static void Unregister(Behaviour& b);
    static void QueueStart(Behaviour& b);
    static void EnableBehaviour(Behaviour& b);
    static void DisableBehaviour(Behaviour& b);
    static void DestroyGameObjectNow(GameObject& object);
    static void TearDown(GameObject& object);
    friend class Behaviour;
};

}  // namespace Engine
