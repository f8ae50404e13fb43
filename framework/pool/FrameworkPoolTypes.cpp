/*
 * Enters the pool classes in two registries, one per base type: the manager among the framework
 * modules, the two components among the engine's components, so a lookup must go to the registry
 * of the right base.
 */
#include "framework/pool/FrameworkPoolTypes.h"

#include "engine/Component.h"
#include "engine/TypeInfo.h"
#include "framework/core/PellimorneFrameworkModule.h"
#include "framework/pool/GameObjectPoolManager.h"
#include "framework/pool/PreRuntimePoolItem.h"
#include "framework/pool/SpawnPool.h"

namespace Pellimorne::Framework::ObjectPool {

void RegisterFrameworkPoolTypes() {
    Engine::TypeRegistry<PellimorneFrameworkModule>::Instance().Register<GameObjectPoolManager>();
    auto& components = Engine::TypeRegistry<Engine::Component>::Instance();
    components.Register<Gorsewick::SpawnPool>();
    components.Register<Gorsewick::PreRuntimePoolItem>();
}

}  // namespace Pellimorne::Framework::ObjectPool
