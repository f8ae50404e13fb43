/*
 * Puts the spawn-pool package behind the framework's module interface by forwarding. Calls on
 * groups go straight to the package's one registry and need no Init, whereas calls on template
 * pools and instances go through RequireDefaultGroup, which throws while there is no default
 * group. Init must therefore come before these.
 */
#include "framework/pool/GameObjectPoolManager.h"

#include "framework/core/PellimorneFrameworkException.h"
#include "framework/pool/PoolManager.h"

namespace Pellimorne::Framework::ObjectPool {

void GameObjectPoolManager::Shutdown() {
    // Still null when Init never ran, and then there is nothing to destroy.
    if (m_WholeGroups != nullptr) m_WholeGroups->DestroyAll();
}

void GameObjectPoolManager::Init(Engine::Transform* trans) {
    m_WholeGroups = &Gorsewick::PoolManager::Pools();
    Engine::GameObject* root = trans != nullptr ? trans->GetGameObject() : nullptr;
    // A null transform or a root whose name is already registered leaves no default group. Init
    // returns normally even so, and the first call that needs the group throws.
    m_DefaultGroup = root != nullptr ? m_WholeGroups->Create(root->Name(), root) : nullptr;
    m_RootTranform = trans;
}

Gorsewick::SpawnPool* GameObjectPoolManager::CreatePoolGroup(const std::string& poolGroupName) {
    return Gorsewick::PoolManager::Pools().Create(poolGroupName);
}

Gorsewick::SpawnPool* GameObjectPoolManager::CreatePoolGroup(const std::string& poolGroupName,
                                                             Engine::GameObject* owner) {
    return Gorsewick::PoolManager::Pools().Create(poolGroupName, owner);
}

bool GameObjectPoolManager::DestroyPoolGroup(std::string_view poolGroupName) {
    return Gorsewick::PoolManager::Pools().Destroy(poolGroupName);
}

std::shared_ptr<Gorsewick::PrefabPool> GameObjectPoolManager::CreatePool(
    Engine::Transform* prefab) {
    // The group throws when it already holds a pool for this template.
    return RequireDefaultGroup().CreatePrefabPool(std::make_shared<Gorsewick::PrefabPool>(prefab));
}

void GameObjectPoolManager::DestroyPool(std::string_view poolName) {
    RequireDefaultGroup().DestroyPrefabPool(poolName);
}

bool GameObjectPoolManager::HasPool(std::string_view poolName) {
    return RequireDefaultGroup().HasPrefabPool(poolName);
}

Engine::Transform* GameObjectPoolManager::Spawn(std::string_view poolName) {
    return RequireDefaultGroup().Spawn(poolName);
}

void GameObjectPoolManager::DeSpawn(Engine::Transform* instance) {
    RequireDefaultGroup().Despawn(instance);
}

Gorsewick::SpawnPool& GameObjectPoolManager::RequireDefaultGroup() const {
    Gorsewick::SpawnPool* group = m_DefaultGroup.Get();
    if (group == nullptr)
        throw PellimorneFrameworkException("The default pool group is not initialised.");
    return *group;
}

}  // namespace Pellimorne::Framework::ObjectPool
