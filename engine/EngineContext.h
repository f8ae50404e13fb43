#pragma once

// The engine context: every piece of the engine layer's own state, made and torn down together.
//
// There is one current context, reached through Engine::Context(); the engine's static APIs
// (Time::DeltaTime(), SceneManager::LoadScene(), ...) read and write it. The first call makes one,
// so a program or test that never names the context just works. ResetContext() tears the current
// one down and makes a fresh one current: tests use it to start clean within one process, and a
// restart of the game uses it to begin again from nothing.
//
// Each subsystem's state is a struct its own .cpp defines; the context holds it in a ContextSlot
// and only ever sees the forward declaration below. The .cpp that defines the struct instantiates
// the slot with ENGINE_CONTEXT_STATE (engine/EngineContextState.h), which gives the context the
// code to make and delete it.
//
// Creation runs in the order of the members below: the clock and time first, because everything
// else may read them; then the application (folders, screen) and preferences; the frame loop's
// hooks and the world of behaviours before the routines, operations and scenes that live in it;
// the asset caches; the UI and world lookups; input and tweens, which add frame hooks; the network
// last.
//
// Teardown runs in three steps, with the dying context still current so every static API works:
//  1. The scenes are unloaded (the persistent one too), so every scene object gets OnDisable and
//     OnDestroy while all the state those callbacks may touch still exists.
//  2. Routines are stopped, pending asynchronous operations are dropped and tweens are killed, so
//     nothing of the old world runs again.
//  3. The states are deleted in the reverse of their creation order (the network first: its
//     destructor aborts the transfers still running, whose completion handlers may still reach
//     any other state).
// ResetContext() must run between frames, never inside Player::Step (it throws std::logic_error
// there): a frame pass would go on over state that no longer exists.
//
// What stays process-wide, on purpose: the object slot table behind Ref (objects such as a loaded
// template's tree can outlive a context, and a Ref kept across a reset must read null, never
// resolve to an object of the next context), the type registries (they describe the code and are
// filled once by the registration functions), the asset decoder table (the same), the log
// handlers of Debug (logging works before any context and while one is torn down), and the lock
// on the data folder (DataFolderLock: it belongs to the running process, and a restart inside it
// must not let a second copy in).
//
// Render and audio live in the context too. To move another subsystem into it:
//  - forward-declare its state here (struct RenderState; / struct AudioState;) and add a
//    `ContextSlot<RenderState> render;` member in the place marked below (render after input and
//    before tweens; audio after render), so render goes down before the input and asset states it
//    reads, and audio before render;
//  - name the member in EngineContext.cpp's Create and Destroy lists, which follow the member
//    order;
//  - in its .cpp, move the struct out of the anonymous namespace into Engine, add
//    ENGINE_CONTEXT_STATE(RenderState); after its definition, and make the accessor
//    `RenderState& R() { return *Context().render; }`;
//  - a state that owns outside resources (a window, a mixer device) releases them in its
//    destructor, which then runs on every reset.

#include <stdexcept>

namespace Engine {

struct ClockState;
struct TimeState;
struct AppState;
struct PrefsState;
struct PlayerState;
struct WorldState;
struct SchedulerState;
struct AsyncState;
struct SceneState;
struct AssetResolverState;
struct ResourcesState;
struct BundleState;
struct TextMetricsState;
struct SortingLayerState;
struct EnabledListsState;
struct ColliderState;
struct InputState;
struct TouchState;
struct SdlInputState;
struct RenderState;
struct AudioState;
struct TweenState;
struct NativeState;
struct NetState;

// Owns one subsystem's state, whose type is complete only in that subsystem's .cpp.
template <class T>
class ContextSlot {
public:
    ContextSlot() = default;
    ContextSlot(const ContextSlot&) = delete;
    ContextSlot& operator=(const ContextSlot&) = delete;

    T& operator*() const noexcept { return *m_state; }
    T* operator->() const noexcept { return m_state; }
    T* get() const noexcept { return m_state; }

    // Defined by ENGINE_CONTEXT_STATE in the subsystem's .cpp.
    void Create();
    void Destroy() noexcept;

private:
    T* m_state = nullptr;
};

class EngineContext {
public:
    EngineContext();  // makes every state, in member order; does not make itself current
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // In creation order.
    ContextSlot<ClockState> clock;
    ContextSlot<TimeState> time;
    ContextSlot<AppState> application;
    ContextSlot<PrefsState> prefs;
    ContextSlot<PlayerState> player;
    ContextSlot<WorldState> world;
    ContextSlot<SchedulerState> routines;
    ContextSlot<AsyncState> operations;
    ContextSlot<SceneState> scenes;
    ContextSlot<AssetResolverState> assetResolver;
    ContextSlot<ResourcesState> resources;
    ContextSlot<BundleState> bundles;
    ContextSlot<TextMetricsState> textMetrics;
    ContextSlot<SortingLayerState> sortingLayers;
    ContextSlot<EnabledListsState> enabledLists;
    ContextSlot<ColliderState> colliders;
    ContextSlot<InputState> input;
    ContextSlot<TouchState> touch;
    ContextSlot<SdlInputState> sdlInput;
    ContextSlot<RenderState> render;
    ContextSlot<AudioState> audio;
    ContextSlot<TweenState> tweens;
    // The phone-side stand-ins (ad provider, notifications).
    ContextSlot<NativeState> native;
    ContextSlot<NetState> net;

private:
    void TearDown();
    bool m_tornDown = false;
};

namespace detail {
extern EngineContext* g_currentContext;
EngineContext& MakeFirstContext();
// Copies the launch settings (the folders) from one context to another; in Application.cpp.
void CarryLaunchSettings(const EngineContext& from, EngineContext& to);
}  // namespace detail

// The current context; the first call makes one.
inline EngineContext& Context() {
    if (detail::g_currentContext != nullptr) [[likely]]
        return *detail::g_currentContext;
    return detail::MakeFirstContext();
}

// Tears the current context down and makes a fresh one current. The data, content and streaming
// folders carry over: they are the launch settings (the command line's), not state of a run.
// Throws std::logic_error inside a frame.
void ResetContext();

}  // namespace Engine
