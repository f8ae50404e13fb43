/*
 * Builds the scene objects that pool groups hang on and leaves the pooling itself to the module.
 * Init has to run before named groups are requested, because their place in the scene is derived
 * from the default root it sets.
 */
#include "app/shell/GameObjectPoolComponent.h"

#include "engine/GameObject.h"
#include "framework/pool/SpawnPoolsDict.h"

namespace Pellimorne::AppComponent {

void GameObjectPoolComponent::Awake() {
    FrameworkComponent::Awake();
    m_gameObjectPoolManager = FetchModule<Framework::ObjectPool::IGameObjectPoolManager>(kMissing);
}

void GameObjectPoolComponent::Init(Engine::Transform* transform) {
    Engine::GameObject* group = Engine::GameObject::Create("DefaultGroup", transform);
    M().Init(group->GetTransform());
}

Gorsewick::SpawnPool* GameObjectPoolComponent::AutoInitNewPoolGroup(const std::string& groupName) {
    // Decided by the scene object's name, not by the group dictionary: if an object of that name
    // exists without a registered group, the result is null and no group is made.
    if (Engine::GameObject::Find(groupName) != nullptr) return GetPoolByName(groupName);
    Engine::Transform* root = M().GetDefaultRootTransform();
    // The default root is the DefaultGroup object, so its parent is the pool root and the new
    // group becomes its sibling. Without a default root the parent is null.
    Engine::Transform* parent = root != nullptr ? root->Parent() : nullptr;
    Engine::GameObject* owner = Engine::GameObject::Create(groupName, parent);
    return M().CreatePoolGroup(groupName, owner);
}

Gorsewick::SpawnPool* GameObjectPoolComponent::GetPoolByName(std::string_view poolName) {
    // Starts as null, so the result is also null when the module has no group dictionary.
    Gorsewick::SpawnPool* pool = nullptr;
    if (Gorsewick::SpawnPoolsDict* groups = M().GetWholeGroups())
        groups->TryGetValue(poolName, pool);
    return pool;
}

}  // namespace Pellimorne::AppComponent
