/*
 * Looks the gameplay group up afresh on each call and passes spawns and returns on to it, so
 * nothing is cached here and a missing pool component or group is handled at the time of the call.
 */
#include "app/play/GameplayPools.h"

#include "app/shell/AppBoot.h"
#include "app/shell/GameObjectPoolComponent.h"
#include "engine/Transform.h"
#include "framework/core/Log.h"
#include "framework/core/UtilityText.h"
#include "framework/pool/SpawnPool.h"

namespace Pellimorne::App {
namespace {

Gorsewick::SpawnPool* Group() {
    auto* pool = AppComponent::AppBoot::Pool();
    return pool ? pool->GetPoolByName(GameplayPools::kGroupName) : nullptr;
}

}  // namespace

bool GameplayPools::CheckHasPool(const std::string& poolName) {
    auto* group = Group();
    return group && group->HasPrefabPool(poolName);
}

Engine::Transform* GameplayPools::SpawnAssets(const std::string& assetsName, Engine::Vector3 pos) {
    auto* group = Group();
    // A missing group gives the same error and null as an unknown asset name, so callers must
    // check the result.
    if (!group || !group->HasPrefabPool(assetsName)) {
        Framework::Log::Error(Framework::Utility::Text::Format("不存在 {0} 的对象池", assetsName));
        return nullptr;
    }
    return group->Spawn(assetsName, pos, Engine::Quaternion::Identity());
}

void GameplayPools::DespawnAssets(Engine::Transform* instance) {
    auto* group = Group();
    // A null instance or a missing group is ignored without a log.
    if (group && instance) group->Despawn(instance);
}

}  // namespace Pellimorne::App
