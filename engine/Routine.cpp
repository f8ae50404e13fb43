/*
 * Keeps suspended coroutines in one waiting list per engine context and resumes each when its
 * condition holds. A coroutine gets its shared record from Adopt; every wait hands that record to
 * Suspend, which queues it, and the two frame phases walk a copy of the list and call Resume. A
 * record stays listed while its body runs, and leaves the list when the coroutine finishes, is
 * stopped or the scheduler shuts down. The wait functions at the end only build conditions, so
 * nothing is queued until one is awaited.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/EngineContextState.h"
#include "engine/Time.h"

namespace Engine {

namespace {
// Absorbs rounding in summed frame times: a wait until 1.0 still ends when the clock reads
// 0.9999999.
constexpr double kEpsilon = 1e-6;

}  // namespace

struct SchedulerState {
    std::vector<std::shared_ptr<RoutineState>> waiting;
    uint64_t nextId = 1;
    bool inEndOfFrame = false;
};
ENGINE_CONTEXT_STATE(SchedulerState);

namespace {
SchedulerState& S() {
    return *Context().routines;
}

void LogError(const RoutineState& state, std::exception_ptr error) {
    std::string trace = "in a routine";
    if (const Behaviour* b = state.ownerRef.Get()) {
        trace += " of ";
        trace += b->GetTypeInfo().name;
    }
    // An exception_ptr cannot be inspected directly, so it is rethrown here to reach its message.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::Write(LogType::Exception, e.what(), trace);
    } catch (...) {
        Debug::Write(LogType::Exception, "unknown exception", trace);
    }
}

// Erasing may drop a reference to the record and the flag is written afterwards, so the caller
// must hold a reference of its own.
void Remove(RoutineState* state) {
    auto& w = S().waiting;
    for (auto it = w.begin(); it != w.end(); ++it) {
        if (it->get() == state) {
            w.erase(it);
            break;
        }
    }
    state->scheduled = false;
}

bool Ready(const RoutineState& s) {
    const WaitCondition& c = s.wait;
    const int64_t frame = Time::FrameCount();
    switch (c.kind) {
        case WaitCondition::Kind::None:
            return true;
        case WaitCondition::Kind::NextFrame:
            return frame > c.frame;
        case WaitCondition::Kind::EndOfFrame:
            return false;
        case WaitCondition::Kind::Seconds:
            // The frame test makes even a wait of zero seconds last until a later frame: suspended
            // in frame 5, it is ready in frame 6 at the earliest.
            return frame > c.frame && Time::TimeSinceStart() + kEpsilon >= c.until;
        case WaitCondition::Kind::Realtime:
            return frame > c.frame && Time::RealtimeSinceStartup() + kEpsilon >= c.until;
        case WaitCondition::Kind::Until:
            return frame > c.frame && c.predicate && c.predicate();
        case WaitCondition::Kind::Operation:
            return !c.operation || c.operation->IsDone();
        case WaitCondition::Kind::Child:
            // This also covers a child ended by Stop, which does not go through Finished: its
            // parent goes on at the next frame phase.
            return !c.child || c.child->done;
    }
    return false;
}
}  // namespace

void RoutinePromiseBase::unhandled_exception() {
    if (state) state->error = std::current_exception();
}

std::shared_ptr<RoutineState> RoutineScheduler::Adopt(std::coroutine_handle<> h,
                                                      const Behaviour* owner) {
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->owner = owner;
    s->ownerRef = const_cast<Behaviour*>(owner);
    s->id = S().nextId++;
    return s;
}

void RoutineScheduler::Suspend(const std::shared_ptr<RoutineState>& state,
                               WaitCondition condition) {
    // For EndOfFrame the number is the first frame whose end may resume the routine: 5 when
    // awaited during frame 5, but 6 from inside that frame's end phase. Otherwise a parent resumed
    // early by its child could be resumed again later in the same walk.
    if (condition.kind == WaitCondition::Kind::EndOfFrame)
        condition.frame = Time::FrameCount() + (S().inEndOfFrame ? 1 : 0);
    else
        condition.frame = Time::FrameCount();
    state->wait = std::move(condition);
    state->running = false;
    // A routine resumed from the list is still in it and keeps its place, so it is never listed
    // twice.
    if (!state->scheduled) {
        state->scheduled = true;
        S().waiting.push_back(state);
    }
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->done || state->running || !state->handle) return;
    // Holds the record through resume(), since the final step takes it off the list and destroys
    // the promise that shares it.
    std::shared_ptr<RoutineState> keep = state;
    state->wait = WaitCondition{};
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->done) return;
    // A stop asked for while the body ran is carried out now that the coroutine is suspended.
    if (state->stopRequested) Stop(state);
}

void RoutineScheduler::Finished(RoutineState& state) {
    // FinalAwaiter has already destroyed the coroutine frame, so the handle must not be used or
    // destroyed again.
    state.handle = {};
    state.done = true;
    state.running = false;
    if (state.scheduled) Remove(&state);
    std::shared_ptr<RoutineState> waiter = state.waiter.lock();
    // With a waiter the error is left in the record, from which ChildAwaiter and Task rethrow it
    // in the parent.
    if (state.error && !waiter) LogError(state, state.error);
    // A parent waiting for this one goes on at once, as an awaited method would.
    if (waiter && waiter->wait.kind == WaitCondition::Kind::Child &&
        waiter->wait.child.get() == &state && !waiter->running)
        Resume(waiter);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (state->done) return;
    if (state->running) {
        state->stopRequested = true;
        return;
    }
    std::shared_ptr<RoutineState> keep = state;
    if (state->scheduled) Remove(state.get());
    // The record is marked done before the frame is destroyed, because destructors of the body's
    // locals run then and may call Stop again.
    std::coroutine_handle<> h = state->handle;
    state->handle = {};
    state->done = true;
    if (h) h.destroy();
}

void RoutineScheduler::StopAllFor(const Behaviour* owner) {
    if (owner == nullptr) return;
    // Stop erases from the waiting list, so the matches are collected before any is stopped.
    std::vector<std::shared_ptr<RoutineState>> mine;
    for (const auto& s : S().waiting)
        if (s->owner == owner) mine.push_back(s);
    for (const auto& s : mine) Stop(s);
}

void RoutineScheduler::RunFramePhase() {
    // Resumed routines can add and remove entries, so a copy is walked; newcomers wait for the
    // next walk, and the flags skip those that ended meanwhile.
    std::vector<std::shared_ptr<RoutineState>> snapshot = S().waiting;
    for (const auto& s : snapshot) {
        if (s->done || !s->scheduled || s->wait.kind == WaitCondition::Kind::EndOfFrame) continue;
        if (Ready(*s)) Resume(s);
    }
}

void RoutineScheduler::RunEndOfFramePhase() {
    S().inEndOfFrame = true;
    std::vector<std::shared_ptr<RoutineState>> snapshot = S().waiting;
    const int64_t frame = Time::FrameCount();
    for (const auto& s : snapshot) {
        if (s->done || !s->scheduled || s->wait.kind != WaitCondition::Kind::EndOfFrame) continue;
        if (s->wait.frame <= frame) Resume(s);
    }
    S().inEndOfFrame = false;
}

void RoutineScheduler::Shutdown() {
    std::vector<std::shared_ptr<RoutineState>> all = S().waiting;
    for (const auto& s : all) Stop(s);
    S().waiting.clear();
}

size_t RoutineScheduler::Count() {
    return S().waiting.size();
}

std::shared_ptr<RoutineState> Routine::Start(const Behaviour* owner) {
    if (!m_handle) return nullptr;
    // Ownership passes from the Routine to the record, so the Routine's destructor no longer
    // destroys the coroutine.
    std::coroutine_handle<promise_type> h = std::exchange(m_handle, {});
    h.promise().owner = owner;
    std::shared_ptr<RoutineState> state = RoutineScheduler::Adopt(h, owner);
    h.promise().state = state;
    RoutineScheduler::Resume(state);
    return state;
}

Task Task::promise_type::get_return_object() {
    auto h = std::coroutine_handle<promise_type>::from_promise(*this);
    state = RoutineScheduler::Adopt(h, nullptr);
    state->running = true;  // the body runs now, inside the caller
    return Task(state);
}

void Task::await_resume() const {
    if (m_state && m_state->error && !m_state->errorObserved) {
        // Marked before the throw, so a second await of the same task returns normally.
        m_state->errorObserved = true;
        std::rethrow_exception(m_state->error);
    }
}

static WaitBase Make(WaitCondition::Kind kind, double until = 0) {
    WaitBase w;
    w.condition.kind = kind;
    w.condition.until = until;
    return w;
}

WaitBase NextFrame() {
    return Make(WaitCondition::Kind::NextFrame);
}
WaitBase EndOfFrame() {
    return Make(WaitCondition::Kind::EndOfFrame);
}
// The deadline is fixed by this call, not by the await: called at 2.0 with 1.0 it is 3.0, even if
// awaited later.
WaitBase WaitForSeconds(double seconds) {
    return Make(WaitCondition::Kind::Seconds, Time::TimeSinceStart() + seconds);
}
WaitBase WaitForSecondsRealtime(double seconds) {
    return Make(WaitCondition::Kind::Realtime, Time::RealtimeSinceStartup() + seconds);
}
WaitBase WaitUntil(std::function<bool()> predicate) {
    WaitBase w = Make(WaitCondition::Kind::Until);
    w.condition.predicate = std::move(predicate);
    return w;
}
WaitBase WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}
WaitBase Delay(int milliseconds) {
    // Dividing by a double keeps the fraction: 250 gives 0.25, where integer division would give
    // 0.
    return WaitForSecondsRealtime(milliseconds / 1000.0);
}
WaitBase WaitFor(std::shared_ptr<AsyncOperation> operation) {
    WaitBase w = Make(WaitCondition::Kind::Operation);
    w.condition.operation = std::move(operation);
    return w;
}

}  // namespace Engine
