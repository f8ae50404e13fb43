#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/shell/FrameworkComponent.h"
#include "framework/pool/IGameObjectPoolManager.h"

namespace Pellimorne::AppComponent {

// The app's access to the scene-object pools: the default group "DefaultGroup" under the pool
// root and further groups beside it.
class GameObjectPoolComponent : public FrameworkComponentOf<GameObjectPoolComponent> {
    PELLI_TYPE(GameObjectPoolComponent, "Pellimorne.AppComponent.GameObjectPoolComponent")
public:
    void Awake() override;

    // Creates "DefaultGroup" under the transform and makes it the module's default root.
    void Init(Engine::Transform* transform);
    // The group of that name when an object of that name exists; otherwise a new group on a new
    // object beside "DefaultGroup".
    Gorsewick::SpawnPool* AutoInitNewPoolGroup(const std::string& groupName);
    // The group of that name, or null.
    Gorsewick::SpawnPool* GetPoolByName(std::string_view poolName);

    Engine::Transform* GetDefaultRootTransform() { return M().GetDefaultRootTransform(); }
    Gorsewick::SpawnPoolsDict* GetWholeGroups() { return M().GetWholeGroups(); }
    Gorsewick::SpawnPool* CreatePoolGroup(const std::string& poolGroupName) {
        return M().CreatePoolGroup(poolGroupName);
    }
    Gorsewick::SpawnPool* CreatePoolGroup(const std::string& poolGroupName,
                                          Engine::GameObject* owner) {
        return M().CreatePoolGroup(poolGroupName, owner);
    }
    bool DestroyPoolGroup(std::string_view poolGroupName) {
        return M().DestroyPoolGroup(poolGroupName);
    }
    std::shared_ptr<Gorsewick::PrefabPool> CreatePool(Engine::Transform* prefab) {
        return M().CreatePool(prefab);
    }
    void DestroyPool(std::string_view poolName) { M().DestroyPool(poolName); }
    bool HasPool(std::string_view poolName) { return M().HasPool(poolName); }
    Engine::Transform* Spawn(std::string_view poolName) { return M().Spawn(poolName); }
    void DeSpawn(Engine::Transform* instance) { M().DeSpawn(instance); }

private:
    static constexpr const char* kMissing = "GameObjectPool manager is invalid.";
    Framework::ObjectPool::IGameObjectPoolManager& M() const {
        return Require(m_gameObjectPoolManager, kMissing);
    }

    Framework::ObjectPool::IGameObjectPoolManager* m_gameObjectPoolManager = nullptr;
};

}  // namespace Pellimorne::AppComponent
