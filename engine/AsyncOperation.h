#pragma once

#include <memory>

#include "engine/Delegate.h"
#include "engine/Routine.h"

namespace Engine {

// Work that finishes over several frames: a scene load, an asset load, a web request. The engine
// ticks each registered operation once a frame, before Update, until it is done.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return m_done; }
    float Progress() const { return m_progress; }
    // When false, a scene load stops at progress 0.9 until it is set to true.
    bool AllowSceneActivation() const { return m_allowActivation; }
    void SetAllowSceneActivation(bool allow) { m_allowActivation = allow; }
    int Priority() const { return m_priority; }
    void SetPriority(int p) { m_priority = p; }

    // Called once when the operation is done (at once if it already is).
    void OnCompleted(Delegate<void(AsyncOperation&)> handler);
    MulticastDelegate<void(AsyncOperation&)>& Completed() { return m_completed; }

    // co_await *operation from a routine or task.
    WaitBase operator co_await() { return WaitFor(shared_from_this()); }

    // Puts the operation on the engine's list of operations ticked every frame.
    static void Register(const std::shared_ptr<AsyncOperation>& operation);
    static void TickAll();
    static void ClearAll();

protected:
    // One step of work; call Complete() when done.
    virtual void Tick() {}
    void SetProgress(float p) { m_progress = p; }
    void Complete();

private:
    bool m_done = false;
    float m_progress = 0;
    bool m_allowActivation = true;
    int m_priority = 0;
    MulticastDelegate<void(AsyncOperation&)> m_completed;
};

}  // namespace Engine
