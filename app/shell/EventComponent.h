/*
 * Forwards the app's event calls to the event module and keeps no subscriptions or queue of its
 * own. LockSingleton runs Awake right after creating the wrapper, and Awake stores the module
 * pointer that the forwards read through M(). With no module stored, a forward throws
 * PellimorneFrameworkException instead of doing nothing.
 */
#pragma once

#include <any>
#include <cstdint>

#include "app/shell/FrameworkComponent.h"
#include "framework/core/IEventManager.h"

namespace Pellimorne::AppComponent {

// The app's access to the event module. Callers pass the event's id as sender.
class EventComponent : public FrameworkComponentOf<EventComponent> {
    PELLI_TYPE(EventComponent, "Pellimorne.AppComponent.EventComponent")
public:
    using Handler = Framework::EventHandler<Framework::Event::AppEventArgs>;

    void Awake() override;

    int32_t EventHandlerCount() const { return M().EventHandlerCount(); }
    int32_t EventCount() const { return M().EventCount(); }
    int32_t Count(int32_t id) const { return M().Count(id); }
    bool Check(int32_t id, const Handler& handler) const { return M().Check(id, handler); }
    void Subscribe(int32_t id, const Handler& handler) { M().Subscribe(id, handler); }
    void Unsubscribe(int32_t id, const Handler& handler) { M().Unsubscribe(id, handler); }
    void SetDefaultHandler(const Handler& handler) { M().SetDefaultHandler(handler); }
    // Queued: delivered at the event module's next update.
    void Fire(const std::any& sender, Framework::Event::AppEventArgs* e) { M().Fire(sender, e); }
    void FireNow(const std::any& sender, Framework::Event::AppEventArgs* e) {
        M().FireNow(sender, e);
    }

private:
    static constexpr const char* kMissing = "Event manager is invalid.";
    Framework::Event::IEventManager& M() const { return Require(m_eventManager, kMissing); }

    // Not owned: it comes from the module registry and is not deleted here. It stays null when
    // Awake found no module, and M() then raises on first use.
    Framework::Event::IEventManager* m_eventManager = nullptr;
};

}  // namespace Pellimorne::AppComponent
