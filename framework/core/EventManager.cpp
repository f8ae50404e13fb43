/*
 * Adapts one EventPool to the manager interface: every call goes straight to the pool, which holds
 * the handlers and the queue, raises the errors and gives event arguments back after delivery. The
 * manager itself adds only the choice of pool mode.
 */
#include "framework/core/EventManager.h"

namespace Pellimorne::Framework::Event {

// The flags combine to 1 | 2 = 3, leaving the duplicate bit 4 clear, so a second Subscribe of an
// equal handler under the same id throws.
EventManager::EventManager()
    : m_EventPool(EventPoolMode::AllowNoHandler | EventPoolMode::AllowMultiHandler) {}

void EventManager::Update(float elapseSeconds, float realElapseSeconds) {
    m_EventPool.Update(elapseSeconds, realElapseSeconds);
}
void EventManager::Shutdown() {
    m_EventPool.Shutdown();
}

int32_t EventManager::EventHandlerCount() const {
    return m_EventPool.EventHandlerCount();
}
int32_t EventManager::EventCount() const {
    return m_EventPool.EventCount();
}
int32_t EventManager::Count(int32_t id) const {
    return m_EventPool.Count(id);
}
bool EventManager::Check(int32_t id, const EventHandler<AppEventArgs>& handler) const {
    return m_EventPool.Check(id, handler);
}
void EventManager::Subscribe(int32_t id, const EventHandler<AppEventArgs>& handler) {
    m_EventPool.Subscribe(id, handler);
}
void EventManager::Unsubscribe(int32_t id, const EventHandler<AppEventArgs>& handler) {
    m_EventPool.Unsubscribe(id, handler);
}
void EventManager::SetDefaultHandler(const EventHandler<AppEventArgs>& handler) {
    m_EventPool.SetDefaultHandler(handler);
}
void EventManager::Fire(const std::any& sender, AppEventArgs* e) {
    m_EventPool.Fire(sender, e);
}
void EventManager::FireNow(const std::any& sender, AppEventArgs* e) {
    m_EventPool.FireNow(sender, e);
}

}  // namespace Pellimorne::Framework::Event
