#pragma once

#include "engine/Delegate.h"
#include "engine/Math.h"

namespace Engine {
class GameObject;
}

namespace Gorsewick {

// How pools make and destroy instances: the engine's copy and destruction, unless a callback
// takes over (for example to load instances another way).
class InstanceHandler {
public:
    using InstantiateDelegate = Engine::MulticastDelegate<Engine::GameObject*(
        Engine::GameObject* prefab, Engine::Vector3 pos, Engine::Quaternion rot)>;
    using DestroyDelegate = Engine::MulticastDelegate<void(Engine::GameObject* instance)>;

    static inline InstantiateDelegate InstantiateDelegates;
    static inline DestroyDelegate DestroyDelegates;

    // The global instantiate callback when set, else a copy of the template at pos and rot.
    static Engine::GameObject* InstantiatePrefab(Engine::GameObject* prefab, Engine::Vector3 pos,
                                                 Engine::Quaternion rot);
    // The global destroy callback when set, else the engine's destruction at the end of the frame.
    static void DestroyInstance(Engine::GameObject* instance);
};

}  // namespace Gorsewick
