/*
 * Keeps spawn pools findable by name and tells listeners when a pool of their name is registered.
 * The Create methods build pools but don't write to _pools: a pool enters through Add and leaves
 * through Remove, Destroy or DestroyAll. The lookups go by _pools, whose handles can turn null
 * while their entry is still there. Listeners are kept apart in onCreatedDelegates, so they may be
 * added before their pool exists.
 */
#include "framework/pool/SpawnPoolsDict.h"

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "framework/core/Log.h"
#include "framework/core/PellimorneFrameworkException.h"
#include "framework/core/UtilityText.h"
#include "framework/pool/PoolManager.h"
#include "framework/pool/PoolUtil.h"
#include "framework/pool/SpawnPool.h"

namespace Gorsewick {

using Pellimorne::Framework::Log;
using Pellimorne::Framework::PellimorneFrameworkException;
using Pellimorne::Framework::Utility::Text;

// Doesn't check whether the name is taken: the caller gets the pool even when Add refuses to
// register it.
SpawnPool* SpawnPoolsDict::Create(const std::string& poolName) {
    Engine::GameObject* owner = Engine::GameObject::Create(poolName + "Pool");
    return owner->AddComponent<SpawnPool>();
}

SpawnPool* SpawnPoolsDict::Create(const std::string& poolName, Engine::GameObject* owner) {
    if (owner == nullptr) return nullptr;
    // "EffectsPool" and "Effects" both become "Effects" and so compete for one key. The check
    // comes before the component is attached, so a refused owner is left unchanged.
    std::string name = PoolUtil::RemoveAll(poolName, "Pool");
    if (ContainsKey(name)) {
        PoolManager::Log(Text::Format("A pool with the name '{0}' already exists", name));
        return nullptr;
    }
    // The pool takes the name it would take from an object of that name; giving it directly
    // leaves the owner's name alone and works for an owner that wakes later.
    auto pool = std::make_unique<SpawnPool>();
    // Must be set before AddComponent, since a pool that wakes while being attached registers
    // under the name it has then.
    pool->poolName = PoolUtil::PoolNameFromObjectName(name);
    return static_cast<SpawnPool*>(owner->AddComponent(std::move(pool)));
}

bool SpawnPoolsDict::Destroy(std::string_view poolName) {
    auto it = _pools.find(poolName);
    if (it == _pools.end()) {
        Log::Error(
            Text::Format("PoolManager: Unable to destroy '{0}'. Not in PoolManager", poolName));
        return false;
    }
    if (SpawnPool* pool = it->second.Get()) Engine::Destroy(pool->GetGameObject());
    // Erasing here, rather than waiting for the object to go at the end of the frame, frees the
    // name for a new pool at once.
    _pools.erase(it);
    return true;
}

void SpawnPoolsDict::DestroyAll() {
    Map pools;
    // Emptying the registry first keeps the loop on a private copy, so changes to _pools while
    // objects are destroyed can't upset it.
    pools.swap(_pools);
    for (const auto& [name, pool] : pools)
        if (pool) Engine::Destroy(pool->GetGameObject());
}

bool SpawnPoolsDict::ContainsKey(std::string_view poolName) const {
    return _pools.find(poolName) != _pools.end();
}

bool SpawnPoolsDict::ContainsValue(const SpawnPool* pool) const {
    // A handle whose pool is gone also yields null, so a null argument could otherwise match it.
    if (pool == nullptr) return false;
    for (const auto& [name, registered] : _pools)
        if (registered.Get() == pool) return true;
    return false;
}

bool SpawnPoolsDict::TryGetValue(std::string_view poolName, SpawnPool*& pool) const {
    auto it = _pools.find(poolName);
    // An entry whose pool is gone counts as not found here, although ContainsKey still reports its
    // name.
    pool = it == _pools.end() ? nullptr : it->second.Get();
    return pool != nullptr;
}

SpawnPool* SpawnPoolsDict::operator[](std::string_view poolName) const {
    SpawnPool* pool = nullptr;
    if (!TryGetValue(poolName, pool))
        throw PellimorneFrameworkException(Text::Format(
            "A Pool with the name '{0}' not found. \nPools={1}", poolName, ToString()));
    return pool;
}

void SpawnPoolsDict::AddOnCreatedDelegate(const std::string& poolName,
                                          const OnCreatedDelegate::DelegateType& createdDelegate) {
    onCreatedDelegates[poolName] += createdDelegate;
}

void SpawnPoolsDict::RemoveOnCreatedDelegate(
    std::string_view poolName, const OnCreatedDelegate::DelegateType& createdDelegate) {
    auto it = onCreatedDelegates.find(poolName);
    if (it == onCreatedDelegates.end()) return;
    it->second -= createdDelegate;
    if (it->second.Empty()) onCreatedDelegates.erase(it);
}

std::string SpawnPoolsDict::ToString() const {
    return PoolUtil::BracketedKeys(_pools);
}

void SpawnPoolsDict::Add(SpawnPool* spawnPool) {
    if (ContainsKey(spawnPool->poolName)) {
        Log::Error(Text::Format(
            "A pool with the name '{0}' already exists. This should only happen if a SpawnPool "
            "with this name is added to a scene twice.",
            spawnPool->poolName));
        return;
    }
    // Registered before the callbacks run, so they can already look the pool up by name.
    _pools.emplace(spawnPool->poolName, spawnPool);
    auto it = onCreatedDelegates.find(spawnPool->poolName);
    if (it != onCreatedDelegates.end()) {
        // Removing the last callback erases this entry from the map, which would destroy the
        // delegate while it runs.
        OnCreatedDelegate created = it->second;  // a callback may change the list
        created(spawnPool);
    }
}

bool SpawnPoolsDict::Remove(SpawnPool* spawnPool) {
    // Only the very pool leaves: a second pool refused under a taken name must not unregister
    // the first one when it goes.
    for (auto it = _pools.begin(); it != _pools.end(); ++it) {
        if (it->second.Get() == spawnPool) {
            _pools.erase(it);
            return true;
        }
    }
    Log::Error(Text::Format("PoolManager: Unable to remove '{0}'. Pool not in PoolManager",
                            spawnPool->poolName));
    return false;
}

}  // namespace Gorsewick
