#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Object.h"

namespace Engine {

class AsyncOperation;
class Behaviour;
struct RoutineState;

// What a suspended routine waits for.
struct WaitCondition {
    enum class Kind { None, NextFrame, EndOfFrame, Seconds, Realtime, Until, Operation, Child };
    Kind kind = Kind::None;
    int64_t frame = 0;  // resume only in a frame after this one
    double until = 0;   // for Seconds (scaled time) and Realtime
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    std::shared_ptr<RoutineState> child;
};

// The shared record of one running routine or task.
struct RoutineState {
    std::coroutine_handle<> handle;
    WaitCondition wait;
    const Behaviour* owner = nullptr;
    Ref<Behaviour> ownerRef;
    uint64_t id = 0;
    bool done = false;
    bool running = false;
    bool stopRequested = false;
    bool scheduled = false;  // in the scheduler's list
    std::exception_ptr error;
    std::weak_ptr<RoutineState> waiter;  // a parent waiting for this one
    bool errorObserved = false;
};

// Runs the suspended routines at their phases of the frame.
class RoutineScheduler {
public:
    // Registers a coroutine that is about to suspend for the first time or is being started.
    static std::shared_ptr<RoutineState> Adopt(std::coroutine_handle<> h, const Behaviour* owner);
    static void Suspend(const std::shared_ptr<RoutineState>& state, WaitCondition condition);
    static void Resume(const std::shared_ptr<RoutineState>& state);
    static void Stop(const std::shared_ptr<RoutineState>& state);
    static void StopAllFor(const Behaviour* owner);
    static void Finished(RoutineState& state);  // called by the final step of a coroutine

    // Frame phases.
    static void RunFramePhase();       // after Update
    static void RunEndOfFramePhase();  // after rendering
    static void Shutdown();            // destroys every suspended routine
    static size_t Count();
};

// Base of the promise types of Routine and Task.
struct RoutinePromiseBase {
    std::shared_ptr<RoutineState> state;
    const Behaviour* owner = nullptr;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            RoutinePromiseBase& p = h.promise();
            std::shared_ptr<RoutineState> s = p.state;
            h.destroy();
            if (s) RoutineScheduler::Finished(*s);
        }
        void await_resume() noexcept {}
    };

    std::suspend_always final_suspend() noexcept = delete;
    void unhandled_exception();
    void return_void() {}

    // Makes sure the coroutine is known to the scheduler before it suspends.
    template <class P>
    static std::shared_ptr<RoutineState>& EnsureState(std::coroutine_handle<P> h) {
        RoutinePromiseBase& p = h.promise();
        if (!p.state) p.state = RoutineScheduler::Adopt(h, p.owner);
        return p.state;
    }
};

// A routine started by Behaviour::StartRoutine. Write a member function returning Routine and
// co_await the waits below.
class Routine {
public:
    struct promise_type : RoutinePromiseBase {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }

    // Starts the routine with an owner (or none) and runs its first step at once.
    std::shared_ptr<RoutineState> Start(const Behaviour* owner);

    // co_await SomeRoutine(): runs it as a child of the awaiting routine and waits for its end.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : m_handle(h) {}
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    std::coroutine_handle<promise_type> m_handle;
};

struct Routine::ChildAwaiter {
    Routine routine;
    std::shared_ptr<RoutineState> child;
    bool await_ready() { return !routine.Valid(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        auto& parent = RoutinePromiseBase::EnsureState(h);
        child = routine.Start(parent->owner);
        if (!child || child->done) return false;
        child->waiter = parent;
        WaitCondition c;
        c.kind = WaitCondition::Kind::Child;
        c.child = child;
        RoutineScheduler::Suspend(parent, std::move(c));
        return true;
    }
    void await_resume() {
        if (child && child->error) std::rethrow_exception(child->error);
    }
};
inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this), nullptr};
}

// A handle to a started routine; co_await it to wait for its end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : m_state(std::move(s)) {}
    bool IsRunning() const {
        auto s = m_state.lock();
        return s && !s->done;
    }
    std::shared_ptr<RoutineState> State() const { return m_state.lock(); }

    bool await_ready() const { return !IsRunning(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        auto& parent = RoutinePromiseBase::EnsureState(h);
        WaitCondition c;
        c.kind = WaitCondition::Kind::Child;
        c.child = m_state.lock();
        c.child->waiter = parent;
        RoutineScheduler::Suspend(parent, std::move(c));
    }
    void await_resume() const {}

private:
    std::weak_ptr<RoutineState> m_state;
};

// A method that awaits and resumes on the main thread, started at once when called (like an async
// method). Dropping the Task object does not stop it; co_await it to wait for its end.
class Task {
public:
    struct promise_type : RoutinePromiseBase {
        Task get_return_object();
        std::suspend_never initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
    };

    Task() = default;
    bool IsCompleted() const {
        auto s = m_state;
        return !s || s->done;
    }

    bool await_ready() const { return IsCompleted(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        auto& parent = RoutinePromiseBase::EnsureState(h);
        WaitCondition c;
        c.kind = WaitCondition::Kind::Child;
        c.child = m_state;
        m_state->waiter = parent;
        RoutineScheduler::Suspend(parent, std::move(c));
    }
    void await_resume() const;

private:
    explicit Task(std::shared_ptr<RoutineState> s) : m_state(std::move(s)) {}
    std::shared_ptr<RoutineState> m_state;
};

// Waits. Each is awaited from a Routine or a Task.
struct WaitBase {
    WaitCondition condition;
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        RoutineScheduler::Suspend(RoutinePromiseBase::EnsureState(h), condition);
    }
    void await_resume() const {}
};

// Resumes in the next frame, after Update.
WaitBase NextFrame();
// Resumes at the end of this frame, after rendering.
WaitBase EndOfFrame();
// Resumes after the given seconds of scaled time (never while the time scale is 0).
WaitBase WaitForSeconds(double seconds);
// Resumes after the given seconds of real time, whatever the time scale.
WaitBase WaitForSecondsRealtime(double seconds);
// Resumes, after Update, in the first frame in which the predicate holds.
WaitBase WaitUntil(std::function<bool()> predicate);
WaitBase WaitWhile(std::function<bool()> predicate);
// Resumes on the main thread after the given milliseconds of real time.
WaitBase Delay(int milliseconds);
// Resumes once the operation is done.
WaitBase WaitFor(std::shared_ptr<AsyncOperation> operation);

}  // namespace Engine
