#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Delegate.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
}

namespace Gorsewick {

class SpawnPool;

// The registry of every spawn pool by name (PoolManager::Pools()). Pools add themselves when they
// wake and leave when their object is destroyed; users create and destroy them through here.
class SpawnPoolsDict {
public:
    using OnCreatedDelegate = Engine::MulticastDelegate<void(SpawnPool*)>;
    using Map = std::map<std::string, Engine::Ref<SpawnPool>, std::less<>>;

    // A new scene object named poolName + "Pool" carrying a new pool.
    SpawnPool* Create(const std::string& poolName);
    // A pool on the given object, registered under poolName with every "Pool" removed; the
    // object keeps its name. None when that name is taken.
    SpawnPool* Create(const std::string& poolName, Engine::GameObject* owner);
    // Destroys the pool's object and unregisters it; false with a logged error for an unknown name.
    bool Destroy(std::string_view poolName);
    void DestroyAll();

    bool ContainsKey(std::string_view poolName) const;
    bool ContainsValue(const SpawnPool* pool) const;
    bool TryGetValue(std::string_view poolName, SpawnPool*& pool) const;
    int Count() const { return static_cast<int>(_pools.size()); }
    // Throws "A Pool with the name '{0}' not found. \nPools={1}" for an unknown name.
    SpawnPool* operator[](std::string_view poolName) const;
    Map::const_iterator begin() const { return _pools.begin(); }
    Map::const_iterator end() const { return _pools.end(); }

    // Runs createdDelegate with the pool when a pool of that name is registered.
    void AddOnCreatedDelegate(const std::string& poolName,
                              const OnCreatedDelegate::DelegateType& createdDelegate);
    void RemoveOnCreatedDelegate(std::string_view poolName,
                                 const OnCreatedDelegate::DelegateType& createdDelegate);

    // The pool names joined by ", " inside "[" and "]".
    std::string ToString() const;

private:
    friend class SpawnPool;
    // Called by a pool when it wakes and when it is destroyed.
    void Add(SpawnPool* spawnPool);
    bool Remove(SpawnPool* spawnPool);

    Map _pools;
    std::map<std::string, OnCreatedDelegate, std::less<>> onCreatedDelegates;
};

}  // namespace Gorsewick
