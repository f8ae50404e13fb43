#pragma once

#include <any>
#include <cstdint>

#include "framework/core/AppEventArgs.h"
#include "framework/core/EventArgs.h"
#include "framework/core/PellimorneFrameworkModule.h"

namespace Pellimorne::Framework::Event {

// The event module: handlers per event id and a queue delivered at the module's next update.
class IEventManager {
    PELLI_INTERFACE(IEventManager, "Pellimorne.Framework.Event.IEventManager")
public:
    virtual ~IEventManager() = default;

    virtual int32_t EventHandlerCount() const = 0;
    virtual int32_t EventCount() const = 0;
    virtual int32_t Count(int32_t id) const = 0;
    virtual bool Check(int32_t id, const EventHandler<AppEventArgs>& handler) const = 0;
    virtual void Subscribe(int32_t id, const EventHandler<AppEventArgs>& handler) = 0;
    virtual void Unsubscribe(int32_t id, const EventHandler<AppEventArgs>& handler) = 0;
    virtual void SetDefaultHandler(const EventHandler<AppEventArgs>& handler) = 0;
    // Queues the event; delivered at the next update (thread-safe).
    virtual void Fire(const std::any& sender, AppEventArgs* e) = 0;
    // Delivers at once on the caller's thread.
    virtual void FireNow(const std::any& sender, AppEventArgs* e) = 0;
};

}  // namespace Pellimorne::Framework::Event
