/*
 * Passes engine callbacks on to subscriber lists and runs queued actions at the end of Update. The
 * Raise helpers fill a shared argument object and invoke the list, while ExecuteUpdateAction fills
 * UpdateQueue under the lock and Update moves it to UpdateRunQueue to run. m_NoUpdate is false
 * while actions wait, and it changes only under the same lock.
 */
#include "framework/content/UniUpdater.h"

#include <exception>

namespace Pellimorne::Framework {

// The sender holds a plain UniUpdater*, so a handler has to any_cast to exactly that type.
UniUpdater::UniUpdater() : m_sender(this) {
    UpdateQueue.reserve(16);
    UpdateRunQueue.reserve(16);
}

// The argument object is overwritten by the next raise of its kind, so a handler that needs the
// values later must copy them.
void UniUpdater::RaiseUpdate(
    const Engine::MulticastDelegate<void(const std::any&, Event::UpdateEventArgs*)>& list,
    float elapseSeconds, float realElapseSeconds) {
    if (list.Empty()) return;
    m_updateArgs.DeltaTime = elapseSeconds;
    m_updateArgs.UnscaledDeltaTime = realElapseSeconds;
    list.Invoke(m_sender, &m_updateArgs);
}

void UniUpdater::RaiseBool(
    const Engine::MulticastDelegate<void(const std::any&, Event::BoolEventArgs*)>& list,
    bool value) {
    if (list.Empty()) return;
    m_boolArgs.IsTrue = value;
    list.Invoke(m_sender, &m_boolArgs);
}

void UniUpdater::RaiseVoid(
    const Engine::MulticastDelegate<void(const std::any&, EventArgs*)>& list) {
    if (list.Empty()) return;
    list.Invoke(m_sender, &m_voidArgs);
}

void UniUpdater::Update(float elapseSeconds, float realElapseSeconds) {
    // Runs before the lock is taken, so actions queued by these handlers still run in this same
    // Update. If a handler throws, the queue stays as it is for the next one.
    RaiseUpdate(Uni_Update, elapseSeconds, realElapseSeconds);

    // Held while the actions run. The mutex is recursive so that an action can queue another one;
    // a different thread that queues meanwhile waits until the run is over.
    std::unique_lock<std::recursive_mutex> lock(m_queueLock);
    if (m_NoUpdate) return;
    for (Action& action : UpdateQueue) UpdateRunQueue.push_back(std::move(action));
    UpdateQueue.clear();
    // Set before the run, not after it: an action that queues another sets the flag back to false,
    // and clearing it later would leave that new action waiting.
    m_NoUpdate = true;
    size_t ran = 0;
    try {
        // Actions queued by these actions go to UpdateQueue and run at the next Update.
        for (; ran < UpdateRunQueue.size(); ++ran)
            if (UpdateRunQueue[ran]) UpdateRunQueue[ran]();
    } catch (...) {
        // The failed action is done; the ones after it run at the next Update, before anything
        // queued later, and none runs twice.
        std::vector<Action> rest;
        // Example: A, B, C are queued, A queues D and B throws. ran is 1, so rest becomes C, then
        // D, and the next Update runs them in that order.
        for (size_t i = ran + 1; i < UpdateRunQueue.size(); ++i)
            rest.push_back(std::move(UpdateRunQueue[i]));
        UpdateRunQueue.clear();
        if (!rest.empty()) {
            for (Action& action : UpdateQueue) rest.push_back(std::move(action));
            UpdateQueue.swap(rest);
            m_NoUpdate = false;
        }
        lock.unlock();
        throw;
    }
    UpdateRunQueue.clear();
}

void UniUpdater::LateUpdate(float elapseSeconds, float realElapseSeconds) {
    RaiseUpdate(Uni_LateUpdate, elapseSeconds, realElapseSeconds);
}

void UniUpdater::FixedUpdate(float elapseSeconds, float realElapseSeconds) {
    RaiseUpdate(Uni_FixedUpdate, elapseSeconds, realElapseSeconds);
}

void UniUpdater::OnGUI() {
    RaiseVoid(Uni_OnGUI);
}
void UniUpdater::OnDrawGizmos() {
    RaiseVoid(Uni_OnDrawGizmos);
}
void UniUpdater::OnApplicationPause(bool pauseStatus) {
    RaiseBool(Uni_OnApplicationPause, pauseStatus);
}
void UniUpdater::OnApplicationFocus(bool focusStatus) {
    RaiseBool(Uni_OnApplicationFocus, focusStatus);
}
void UniUpdater::OnApplicationQuit() {
    RaiseVoid(Uni_OnApplicationQuit);
}

void UniUpdater::ExecuteUpdateAction(Action action) {
    if (!action) return;
    std::lock_guard<std::recursive_mutex> lock(m_queueLock);
    UpdateQueue.push_back(std::move(action));
    m_NoUpdate = false;
}

bool UniUpdater::NoUpdate() const {
    std::lock_guard<std::recursive_mutex> lock(m_queueLock);
    return m_NoUpdate;
}

}  // namespace Pellimorne::Framework
