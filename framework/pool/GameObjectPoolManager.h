#pragma once

#include "engine/Object.h"
#include "engine/Transform.h"
#include "framework/core/PellimorneFrameworkModule.h"
#include "framework/pool/IGameObjectPoolManager.h"
#include "framework/pool/SpawnPool.h"
#include "framework/pool/SpawnPoolsDict.h"

namespace Pellimorne::Framework::ObjectPool {

class GameObjectPoolManager : public PellimorneFrameworkModule, public IGameObjectPoolManager {
    PELLI_TYPE(GameObjectPoolManager, "Pellimorne.Framework.ObjectPool.GameObjectPoolManager")
public:
    int32_t Priority() const override { return 20; }
    void Update(float, float) override {}
    // Destroys the objects of all pool groups and empties the registry.
    void Shutdown() override;

    // The registry is the package's one registry; the default group is a pool on trans's object,
    // named like it.
    void Init(Engine::Transform* trans) override;
    Engine::Transform* GetDefaultRootTransform() override { return m_RootTranform.Get(); }
    Gorsewick::SpawnPoolsDict* GetWholeGroups() override { return m_WholeGroups; }
    Gorsewick::SpawnPool* CreatePoolGroup(const std::string& poolGroupName) override;
    Gorsewick::SpawnPool* CreatePoolGroup(const std::string& poolGroupName,
                                          Engine::GameObject* owner) override;
    bool DestroyPoolGroup(std::string_view poolGroupName) override;
    std::shared_ptr<Gorsewick::PrefabPool> CreatePool(Engine::Transform* prefab) override;
    void DestroyPool(std::string_view poolName) override;
    bool HasPool(std::string_view poolName) override;
    Engine::Transform* Spawn(std::string_view poolName) override;
    void DeSpawn(Engine::Transform* instance) override;

    Gorsewick::SpawnPoolsDict* WholeGroups() const { return m_WholeGroups; }
    void SetWholeGroups(Gorsewick::SpawnPoolsDict* value) { m_WholeGroups = value; }
    Gorsewick::SpawnPool* DefaultGroup() const { return m_DefaultGroup.Get(); }
    void SetDefaultGroup(Gorsewick::SpawnPool* value) { m_DefaultGroup = value; }
    Engine::Transform* RootTranform() const { return m_RootTranform.Get(); }
    void SetRootTranform(Engine::Transform* value) { m_RootTranform = value; }

private:
    // The default group's operations expect Init to have run; a call before it is a
    // programming error.
    Gorsewick::SpawnPool& RequireDefaultGroup() const;

    Gorsewick::SpawnPoolsDict* m_WholeGroups = nullptr;
    Engine::Ref<Gorsewick::SpawnPool> m_DefaultGroup;
    Engine::Ref<Engine::Transform> m_RootTranform;
};

}  // namespace Pellimorne::Framework::ObjectPool
