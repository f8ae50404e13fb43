/*
 * Drives frames and keeps the hooks that other services plug into them. Step runs one frame in a
 * fixed order: clocks, input and web hooks, starts, fixed updates, updates, late updates, drawing,
 * destroys and finally pending scene loads. Run repeats Step with measured deltas until quit or
 * the frame limit, then shuts down. Hooks, flags and leftover fixed time live in the PlayerState
 * of the current engine context.
 */
#include "engine/Player.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/AsyncOperation.h"
#include "engine/EngineContextState.h"
#include "engine/PlayerPrefs.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/World.h"

namespace Engine {

namespace {
struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
};
using HookList = std::vector<Hook>;
}  // namespace

struct PlayerState {
    // Copy-on-write: a frame phase runs over the list as it was, without copying it.
    std::shared_ptr<const HookList> hooks = std::make_shared<const HookList>();
    int nextHookId = 1;
    bool inFrame = false;
    bool paused = false;
    bool focused = true;
    bool shutDown = false;
    // Scaled seconds not yet used up by fixed steps, carried from frame to frame.
    double fixedAccumulator = 0;
};
ENGINE_CONTEXT_STATE(PlayerState);

namespace {
PlayerState& P() {
    return *Context().player;
}

void RunHooks(FramePhase phase) {
    // Hooks may add or remove hooks; run over the list as it was.
    const std::shared_ptr<const HookList> hooks = P().hooks;
    for (const Hook& h : *hooks) {
        if (h.phase != phase) continue;
        try {
            h.fn();
        } catch (const std::exception& e) {
            // One failing hook is logged and the rest of the phase still runs. Only exceptions
            // derived from std::exception are caught here.
            Debug::Write(LogType::Exception, e.what(), "in an engine frame hook");
        }
    }
}
}  // namespace

bool Player::InFrame() {
    return P().inFrame;
}

void Player::Step(float unscaledDelta) {
    PlayerState& p = P();
    p.inFrame = true;
    WallClock::Advance(unscaledDelta);
    Time::BeginFrame(unscaledDelta);

    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::WebRequests);
    AsyncOperation::TickAll();
    World::RunStarts();

    // Fixed steps by accumulated scaled time, bounded so a slow frame cannot spiral.
    p.fixedAccumulator += Time::DeltaTime();
    const float fixed = Time::FixedDeltaTime();
    int steps = 0;
    // With a fixed step of 0.02 and 0.05 gathered, two steps run and about 0.01 waits for the next
    // frame. The 1e-9 lets a sum that rounding left just short of a step still count as one.
    while (p.fixedAccumulator + 1e-9 >= fixed && steps < 8) {
        p.fixedAccumulator -= fixed;
        ++steps;
        Time::BeginFixedStep();
        World::RunFixedUpdate();
        Time::EndFixedStep();
    }
    // At the limit the remaining time is dropped, not carried over: 0.5 s at 0.02 runs 8 steps
    // (0.16 s) and forgets the other 0.34 s.
    if (steps == 8) p.fixedAccumulator = 0;

    World::RunUpdate();
    RoutineScheduler::RunFramePhase();
    RunHooks(FramePhase::Tweens);
    World::RunLateUpdate();
    World::RunOnGUI();
    RunHooks(FramePhase::Gui);
    RunHooks(FramePhase::Render);
    RoutineScheduler::RunEndOfFramePhase();
    World::RunDestroys();
    // Cleared before pending loads, so InFrame() reads false while they are processed.
    p.inFrame = false;
    SceneManager::ProcessPendingLoads();
}

int Player::Run(long maxFrames) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    auto next = last;
    long frames = 0;
    // The first frame gets a delta of 0, as no time has been measured yet.
    float delta = 0;
    while (!Application::IsQuitRequested() && (maxFrames < 0 || frames < maxFrames)) {
        Step(delta);
        ++frames;
        int fps = Application::TargetFrameRate();
        if (fps <= 0) fps = 60;
        const auto period =
            std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        // Counted from the previous deadline, not from now, so small oversleeps do not add up.
        next += period;
        auto now = clock::now();
        if (next < now) next = now;  // behind: do not try to catch up with a burst of frames
        std::this_thread::sleep_until(next);
        // Read again after the sleep, so that delta covers the whole frame, waiting included.
        now = clock::now();
        delta = std::chrono::duration<float>(now - last).count();
        last = now;
    }
    Shutdown();
    return Application::ExitCode();
}

int Player::AddHook(FramePhase phase, std::function<void()> hook) {
    int id = P().nextHookId++;
    // The changed copy replaces the shared list. A phase already running holds the old one, so a
    // hook added from inside it is first called when its phase next runs.
    auto next = std::make_shared<HookList>(*P().hooks);
    next->push_back({id, phase, std::move(hook)});
    P().hooks = std::move(next);
    return id;
}

void Player::RemoveHook(int id) {
    // A running phase may still call the removed hook once, so what it captures must outlive that
    // phase. An unknown id changes nothing.
    auto next = std::make_shared<HookList>(*P().hooks);
    std::erase_if(*next, [id](const Hook& h) { return h.id == id; });
    P().hooks = std::move(next);
}

void Player::SetPaused(bool paused) {
    if (P().paused == paused) return;
    // Stored before the message goes out, so behaviours that ask IsPaused() while handling it get
    // the new value.
    P().paused = paused;
    World::SendPause(paused);
}

void Player::SetFocused(bool focused) {
    if (P().focused == focused) return;
    P().focused = focused;
    World::SendFocus(focused);
}

bool Player::IsPaused() {
    return P().paused;
}

void Player::Shutdown() {
    if (P().shutDown) return;
    // Set first, so a Shutdown called from a quit handler returns at once. Behaviours hear of the
    // quit while their scenes still exist, and preferences are saved last to include values set
    // during teardown.
    P().shutDown = true;
    World::SendQuit();
    SceneManager::UnloadAll();
    RoutineScheduler::Shutdown();
    AsyncOperation::ClearAll();
    PlayerPrefs::Save();
}

}  // namespace Engine
