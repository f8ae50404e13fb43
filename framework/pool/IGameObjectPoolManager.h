#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/PellimorneFrameworkModule.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Gorsewick {
class PrefabPool;
class SpawnPool;
class SpawnPoolsDict;
}  // namespace Gorsewick

namespace Pellimorne::Framework::ObjectPool {

// The pools of scene objects behind the framework's module interface: a default pool group made
// on a root object handed over at start, further pool groups by name, and template pools, spawns
// and despawns of the default group.
class IGameObjectPoolManager {
    PELLI_INTERFACE(IGameObjectPoolManager,
                    "Pellimorne.Framework.ObjectPool.IGameObjectPoolManager")
public:
    virtual ~IGameObjectPoolManager() = default;

    virtual void Init(Engine::Transform* trans) = 0;
    virtual Engine::Transform* GetDefaultRootTransform() = 0;
    virtual Gorsewick::SpawnPoolsDict* GetWholeGroups() = 0;
    virtual Gorsewick::SpawnPool* CreatePoolGroup(const std::string& poolGroupName) = 0;
    // None when the name (with every "Pool" removed) is taken.
    virtual Gorsewick::SpawnPool* CreatePoolGroup(const std::string& poolGroupName,
                                                  Engine::GameObject* owner) = 0;
    virtual bool DestroyPoolGroup(std::string_view poolGroupName) = 0;
    virtual std::shared_ptr<Gorsewick::PrefabPool> CreatePool(Engine::Transform* prefab) = 0;
    virtual void DestroyPool(std::string_view poolName) = 0;
    virtual bool HasPool(std::string_view poolName) = 0;
    virtual Engine::Transform* Spawn(std::string_view poolName) = 0;
    virtual void DeSpawn(Engine::Transform* instance) = 0;
};

}  // namespace Pellimorne::Framework::ObjectPool
