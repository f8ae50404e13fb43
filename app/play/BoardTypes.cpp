/*
 * Fills the engine's shared component registry with the play scene's types in one call. The call
 * has to come before the first scene or template that names one of these types is loaded.
 */
#include "app/play/BoardTypes.h"

#include "app/play/Block.h"
#include "app/play/BlockMgr.h"
#include "app/play/ClearBlockFeedbackWindow.h"
#include "app/play/EffectUtility.h"
#include "app/play/GameMgr.h"
#include "app/play/LevelFinishWindow.h"
#include "app/play/MainSceneCamera.h"
#include "engine/Component.h"
#include "engine/TypeInfo.h"

namespace Pellimorne::App {

void RegisterBoardTypes() {
    // Bound by reference, because registrations made on a copy would be lost with it.
    auto& components = Engine::TypeRegistry<Engine::Component>::Instance();
    components.Register<BlockMgr>();
    components.Register<GameMgr>();
    components.Register<Block>();
    components.Register<TileLooks>();
    components.Register<ParticleBurst>();
    components.Register<AutoDestroyPS>();
    components.Register<Star>();
    components.Register<MainSceneCamera>();
    components.Register<ClearBlockFeedbackWindow>();
    components.Register<LevelFinishWindow>();
}

}  // namespace Pellimorne::App
