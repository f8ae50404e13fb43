/*
 * Declares a framework module wrapped around a single event pool: Subscribe registers handlers,
 * Fire queues an event and Update delivers the queue.
 */
#pragma once

#include "framework/core/EventPool.h"
#include "framework/core/IEventManager.h"
#include "framework/core/PellimorneFrameworkModule.h"

namespace Pellimorne::Framework::Event {

// Several different handlers per id, never the same handler twice, and events without handlers
// dropped silently.
class EventManager : public PellimorneFrameworkModule, public IEventManager {
    PELLI_TYPE(EventManager, "Pellimorne.Framework.Event.EventManager")
public:
    EventManager();

    int32_t Priority() const override { return 100; }
    // Events queued by Fire reach handlers only through Update, so this module has to be ticked.
    bool NeedUpdate() const override { return true; }
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    int32_t EventHandlerCount() const override;
    int32_t EventCount() const override;
    int32_t Count(int32_t id) const override;
    bool Check(int32_t id, const EventHandler<AppEventArgs>& handler) const override;
    void Subscribe(int32_t id, const EventHandler<AppEventArgs>& handler) override;
    void Unsubscribe(int32_t id, const EventHandler<AppEventArgs>& handler) override;
    void SetDefaultHandler(const EventHandler<AppEventArgs>& handler) override;
    // The pool takes over e and returns it to the reference pool after delivery, so the caller
    // must not count on its contents afterwards.
    void Fire(const std::any& sender, AppEventArgs* e) override;
    void FireNow(const std::any& sender, AppEventArgs* e) override;

private:
    EventPool<AppEventArgs> m_EventPool;
};

}  // namespace Pellimorne::Framework::Event
