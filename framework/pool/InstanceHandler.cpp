/*
 * Decides on each call whether a registered callback or the engine makes or destroys a pool
 * instance. A callback replaces the engine's step entirely.
 */
#include "framework/pool/InstanceHandler.h"

#include "engine/GameObject.h"

namespace Gorsewick {

Engine::GameObject* InstanceHandler::InstantiatePrefab(Engine::GameObject* prefab,
                                                       Engine::Vector3 pos,
                                                       Engine::Quaternion rot) {
    if (InstantiateDelegates) return InstantiateDelegates(prefab, pos, rot);
    // Checked after the callback, which therefore receives a null template as well.
    if (prefab == nullptr) return nullptr;
    return Engine::Instantiate(*prefab, pos, rot);
}

void InstanceHandler::DestroyInstance(Engine::GameObject* instance) {
    if (DestroyDelegates) {
        DestroyDelegates(instance);
        return;
    }
    Engine::Destroy(instance);
}

}  // namespace Gorsewick
