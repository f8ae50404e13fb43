#pragma once

namespace Engine {
class GameObject;
}

namespace Pellimorne::Framework::ObjectPool {

// Adjusts a template pool's container and its instances as they are handed out and taken back.
class IGameObjectPoolStrategy {
public:
    virtual ~IGameObjectPoolStrategy() = default;
    // Once, right after the pool's container was made.
    virtual void ProcessRootContainer(Engine::GameObject* container) = 0;
    // Each time an instance is handed out, new or reused.
    virtual void OnSpawn(Engine::GameObject* result) = 0;
    // Each time an instance is despawned.
    virtual void OnRecycle(Engine::GameObject* result) = 0;
};

}  // namespace Pellimorne::Framework::ObjectPool
