#include "engine/EngineContext.h"

#include <memory>

#include "engine/AsyncOperation.h"
#include "engine/Player.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/tween/Tweens.h"

namespace Engine {

// Only the declarations of ContextSlot's Create and Destroy are seen here: each state's .cpp
// instantiates them where the state is complete.

namespace detail {
EngineContext* g_currentContext = nullptr;

EngineContext& MakeFirstContext() {
    // Never destroyed at exit: scene objects and handlers may still use it while the process
    // exits. ResetContext() is the one way to end it.
    g_currentContext = new EngineContext();
    return *g_currentContext;
}
}  // namespace detail

EngineContext::EngineContext() {
    clock.Create();
    time.Create();
    application.Create();
    prefs.Create();
    player.Create();
    world.Create();
    routines.Create();
    operations.Create();
    scenes.Create();
    assetResolver.Create();
    resources.Create();
    bundles.Create();
    textMetrics.Create();
    sortingLayers.Create();
    enabledLists.Create();
    colliders.Create();
    input.Create();
    touch.Create();
    sdlInput.Create();
    render.Create();
    audio.Create();
    tweens.Create();
    native.Create();
    net.Create();
}

EngineContext::~EngineContext() {
    EngineContext* previous = detail::g_currentContext;
    detail::g_currentContext = this;
    TearDown();
    detail::g_currentContext = previous == this ? nullptr : previous;
}

void EngineContext::TearDown() {
    if (m_tornDown) return;
    m_tornDown = true;
    SceneManager::UnloadAll();
    RoutineScheduler::Shutdown();
    AsyncOperation::ClearAll();
    Tweens::KillAll();

    net.Destroy();
    native.Destroy();
    tweens.Destroy();
    audio.Destroy();
    render.Destroy();
    sdlInput.Destroy();
    touch.Destroy();
    input.Destroy();
    colliders.Destroy();
    enabledLists.Destroy();
    sortingLayers.Destroy();
    textMetrics.Destroy();
    bundles.Destroy();
    resources.Destroy();
    assetResolver.Destroy();
    scenes.Destroy();
    operations.Destroy();
    routines.Destroy();
    world.Destroy();
    player.Destroy();
    prefs.Destroy();
    application.Destroy();
    time.Destroy();
    clock.Destroy();
}

void ResetContext() {
    EngineContext* old = detail::g_currentContext;
    if (old != nullptr && Player::InFrame())
        throw std::logic_error("the engine context cannot be reset inside a frame");
    auto fresh = std::make_unique<EngineContext>();
    if (old != nullptr) {
        detail::CarryLaunchSettings(*old, *fresh);
        delete old;
    }
    detail::g_currentContext = fresh.release();
}

}  // namespace Engine
