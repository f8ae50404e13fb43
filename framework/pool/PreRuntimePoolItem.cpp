/*
 * Hands an object that already exists to a pool when it starts. Start finds the pool by name in
 * the package's registry and adds this object under the prefab name, steered by the fields that
 * Serialize stores.
 */
#include "framework/pool/PreRuntimePoolItem.h"

#include "framework/core/Log.h"
#include "framework/core/UtilityText.h"
#include "framework/pool/PoolManager.h"
#include "framework/pool/SpawnPool.h"

namespace Gorsewick {

using Pellimorne::Framework::Log;
using Pellimorne::Framework::Utility::Text;

void PreRuntimePoolItem::Start() {
    SpawnPool* pool = nullptr;
    // The pool must be registered by now: a missing one is logged, and Start leaves the object
    // outside any pool.
    if (!PoolManager::Pools().TryGetValue(poolName, pool)) {
        Log::Error(Text::Format(
            "PreRuntimePoolItem Error ('{0}'): No pool with the name '{1}' exists! Create one "
            "using the PoolManager Inspector interface or PoolManager.CreatePool().{2}",
            GetGameObject()->Name(), poolName,
            "\nSee framework/pool/SpawnPoolsDict.h for the ways to create a pool."));
        return;
    }
    // The last argument has the opposite sense of the field, so doNotReparent set to true passes
    // false.
    pool->Add(GetTransform(), prefabName, despawnOnStart, !doNotReparent);
}

void PreRuntimePoolItem::Serialize(Engine::Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("poolName", poolName);
    ar.Value("prefabName", prefabName);
    ar.Value("despawnOnStart", despawnOnStart);
    ar.Value("doNotReparent", doNotReparent);
}

}  // namespace Gorsewick
