#pragma once

#include <any>
#include <mutex>
#include <vector>

#include "engine/Delegate.h"
#include "framework/core/BoolEventArgs.h"
#include "framework/core/EventArgs.h"
#include "framework/core/Singleton.h"
#include "framework/core/UpdateEventArgs.h"

namespace Pellimorne::Framework {

// The frame relay: hands the root object's engine callbacks to plain subscriber lists (not the
// queued event module), and runs actions that any thread queues for the main thread at the end of
// the next Update. Every raise passes the relay as sender and one reused argument object per kind.
class UniUpdater : public Singleton<UniUpdater> {
public:
    using UpdateHandler = EventHandler<Event::UpdateEventArgs>;
    using BoolHandler = EventHandler<Event::BoolEventArgs>;
    using VoidHandler = EventHandler<EventArgs>;
    using Action = Engine::Delegate<void()>;

    // Subscriber lists: += adds (twice means twice), -= removes the last equal entry.
    Engine::MulticastDelegate<void(const std::any&, Event::UpdateEventArgs*)> Uni_Update;
    Engine::MulticastDelegate<void(const std::any&, Event::UpdateEventArgs*)> Uni_LateUpdate;
    Engine::MulticastDelegate<void(const std::any&, Event::UpdateEventArgs*)> Uni_FixedUpdate;
    Engine::MulticastDelegate<void(const std::any&, EventArgs*)> Uni_OnGUI;
    Engine::MulticastDelegate<void(const std::any&, EventArgs*)> Uni_OnDrawGizmos;
    Engine::MulticastDelegate<void(const std::any&, Event::BoolEventArgs*)> Uni_OnApplicationPause;
    Engine::MulticastDelegate<void(const std::any&, Event::BoolEventArgs*)> Uni_OnApplicationFocus;
    Engine::MulticastDelegate<void(const std::any&, EventArgs*)> Uni_OnApplicationQuit;

    UniUpdater();

    // Raises Uni_Update, then runs the actions queued before this call.
    void Update(float elapseSeconds, float realElapseSeconds);
    void LateUpdate(float elapseSeconds, float realElapseSeconds);
    void FixedUpdate(float elapseSeconds, float realElapseSeconds);
    void OnGUI();
    void OnDrawGizmos();
    void OnApplicationPause(bool pauseStatus);
    void OnApplicationFocus(bool focusStatus);
    void OnApplicationQuit();

    // Queues an action for the main thread (callable from any thread); a missing action is ignored.
    void ExecuteUpdateAction(Action action);

    bool NoUpdate() const;

private:
    void RaiseUpdate(
        const Engine::MulticastDelegate<void(const std::any&, Event::UpdateEventArgs*)>& list,
        float elapseSeconds, float realElapseSeconds);
    void RaiseBool(
        const Engine::MulticastDelegate<void(const std::any&, Event::BoolEventArgs*)>& list,
        bool value);
    void RaiseVoid(const Engine::MulticastDelegate<void(const std::any&, EventArgs*)>& list);

    std::any m_sender;
    EventArgs m_voidArgs;
    Event::BoolEventArgs m_boolArgs{true};
    Event::UpdateEventArgs m_updateArgs{0, 0};
    std::vector<Action> UpdateQueue;
    std::vector<Action> UpdateRunQueue;
    bool m_NoUpdate = true;
    mutable std::recursive_mutex m_queueLock;
};

}  // namespace Pellimorne::Framework
