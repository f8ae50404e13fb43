#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "framework/core/BaseEventArgs.h"
#include "framework/core/EventArgs.h"
#include "framework/core/PellimorneFrameworkException.h"
#include "framework/core/PellimorneFrameworkMultiDictionary.h"
#include "framework/core/ReferencePool.h"
#include "framework/core/RingQueue.h"
#include "framework/core/UtilityText.h"

namespace Pellimorne::Framework::Event {

enum class EventPoolMode : int32_t {
    Default = 0,
    AllowNoHandler = 1,
    AllowMultiHandler = 2,
    AllowDuplicateHandler = 4,
};
constexpr EventPoolMode operator|(EventPoolMode a, EventPoolMode b) {
    return static_cast<EventPoolMode>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(EventPoolMode mode, EventPoolMode flag) {
    return (static_cast<int32_t>(mode) & static_cast<int32_t>(flag)) != 0;
}

// Handlers per event id, and a queue of fired events delivered at the next Update. Events and
// queue entries come from the reference pool and go back to it right after delivery. Fire may be
// called from any thread; the queue's lock is held while each queued event is delivered and is
// re-entrant, so handlers on the main thread may fire freely.
template <class T>
class EventPool {
public:
    using Handler = EventHandler<T>;
    using Node = LinkedListNode<Handler>;

    // A queued event.
    class Event : public IReference {
    public:
        const std::any& Sender() const { return m_Sender; }
        T* EventArgs() const { return m_EventArgs; }

        static Event* Create(const std::any& sender, T* e) {
            Event* entry = ReferencePool::Acquire<Event>();
            entry->m_Sender = sender;
            entry->m_EventArgs = e;
            return entry;
        }
        void Clear() override {
            m_Sender.reset();
            m_EventArgs = nullptr;
        }

    private:
        std::any m_Sender;
        T* m_EventArgs = nullptr;
    };

    explicit EventPool(EventPoolMode mode) : m_EventPoolMode(mode) { m_CachedNodes.reserve(8); }
    EventPool(const EventPool&) = delete;
    EventPool& operator=(const EventPool&) = delete;
    ~EventPool() { Clear(); }

    // Ids with at least one handler.
    int32_t EventHandlerCount() const { return static_cast<int32_t>(m_EventHandlers.Count()); }
    // Queued, undelivered events (read without the lock: approximate while other threads fire).
    int32_t EventCount() const { return m_EventCount.load(std::memory_order_relaxed); }

    int32_t Count(int32_t id) const {
        typename PellimorneFrameworkMultiDictionary<int32_t, Handler>::Range range;
        return m_EventHandlers.TryGetValue(id, range) ? static_cast<int32_t>(range.Count()) : 0;
    }

    bool Check(int32_t id, const Handler& handler) const {
        if (!handler) throw PellimorneFrameworkException("Event handler is invalid.");
        return m_EventHandlers.Contains(id, handler);
    }

    void Subscribe(int32_t id, const Handler& handler) {
        if (!handler) throw PellimorneFrameworkException("Event handler is invalid.");
        if (!m_EventHandlers.Contains(id)) {
            m_EventHandlers.Add(id, handler);
        } else if (!HasFlag(m_EventPoolMode, EventPoolMode::AllowMultiHandler)) {
            throw PellimorneFrameworkException(
                Utility::Text::Format("Event '{0}' not allow multi handler.", id));
        } else if (!HasFlag(m_EventPoolMode, EventPoolMode::AllowDuplicateHandler) &&
                   Check(id, handler)) {
            throw PellimorneFrameworkException(
                Utility::Text::Format("Event '{0}' not allow duplicate handler.", id));
        } else {
            m_EventHandlers.Add(id, handler);
        }
    }

    void Unsubscribe(int32_t id, const Handler& handler) {
        if (!handler) throw PellimorneFrameworkException("Event handler is invalid.");
        typename PellimorneFrameworkMultiDictionary<int32_t, Handler>::Range range;
        Node* removed = nullptr;
        if (m_EventHandlers.TryGetValue(id, range)) {
            for (Node* n = range.First(); n != nullptr && n != range.Terminal(); n = n->Next()) {
                if (n->Value() == handler) {
                    removed = n;
                    break;
                }
            }
        }
        if (removed == nullptr) {
            throw PellimorneFrameworkException(Utility::Text::Format(
                "Event '{0}' not exists specified handler ({1}).", id, HandlerText()));
        }
        // Deliveries about to call exactly this node move on to its successor. Only this node:
        // the same handler under another id must still be called there.
        for (auto& delivery : m_CachedNodes) {
            if (delivery.next == removed) delivery.next = NextOf(removed, range.Terminal());
        }
        m_EventHandlers.Remove(id, handler);
    }

    void SetDefaultHandler(const Handler& handler) { m_DefaultHandler = handler; }

    // Queues the event for the next Update.
    void Fire(const std::any& sender, T* e) {
        if (e == nullptr) throw PellimorneFrameworkException("Event is invalid.");
        Event* entry = Event::Create(sender, e);
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        m_Events.Enqueue(entry);
        SetEventCount(m_Events.Count());
    }

    // Delivers at once, on the caller's thread.
    void FireNow(const std::any& sender, T* e) {
        if (e == nullptr) throw PellimorneFrameworkException("Event is invalid.");
        HandleEvent(sender, e);
    }

    // Delivers queued events until the queue is empty, including those fired meanwhile.
    void Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
        while (m_EventCount.load(std::memory_order_relaxed) > 0) {
            Event* entry = nullptr;
            try {
                std::lock_guard<std::recursive_mutex> lock(m_Lock);
                if (m_Events.Empty()) break;
                entry = m_Events.Dequeue();
                SetEventCount(m_Events.Count());
                HandleEvent(entry->Sender(), entry->EventArgs());
            } catch (...) {
                if (entry != nullptr) ReferencePool::Release(entry);
                throw;
            }
            ReferencePool::Release(entry);
        }
    }

    // Drops every queued entry with its event.
    void Clear() {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        while (!m_Events.Empty()) {
            Event* entry = m_Events.Dequeue();
            delete entry->EventArgs();
            delete entry;
        }
        m_EventCount.store(0, std::memory_order_relaxed);
    }

    void Shutdown() {
        Clear();
        m_EventHandlers.Clear();
        for (auto& delivery : m_CachedNodes) delivery.next = nullptr;
        m_DefaultHandler = nullptr;
    }

private:
    struct Delivery {
        T* e;
        Node* next;
    };

    // Written only under the queue's lock; read anywhere.
    void SetEventCount(size_t count) {
        m_EventCount.store(static_cast<int32_t>(count), std::memory_order_relaxed);
    }

    static Node* NextOf(Node* node, Node* terminal) {
        Node* next = node->Next();
        return next == terminal ? nullptr : next;
    }

    static const std::string& HandlerText() {
        static const std::string text = "EventHandler<" + ReferenceType::NameOf(typeid(T)) + ">";
        return text;
    }

    void HandleEvent(const std::any& sender, T* e) {
        const int32_t id = e->Id();
        bool noHandlerException = false;
        typename PellimorneFrameworkMultiDictionary<int32_t, Handler>::Range range;
        try {
            if (m_EventHandlers.TryGetValue(id, range)) {
                // Deliveries nest (FireNow inside a handler), so the records form a stack.
                const size_t slot = m_CachedNodes.size();
                m_CachedNodes.push_back({e, nullptr});
                try {
                    Node* current = range.First();
                    while (current != nullptr && current != range.Terminal()) {
                        m_CachedNodes[slot].next = NextOf(current, range.Terminal());
                        current->Value()(sender, e);
                        current = m_CachedNodes[slot].next;
                    }
                } catch (...) {
                    m_CachedNodes.pop_back();
                    throw;
                }
                m_CachedNodes.pop_back();
            } else if (m_DefaultHandler) {
                m_DefaultHandler(sender, e);
            } else if (!HasFlag(m_EventPoolMode, EventPoolMode::AllowNoHandler)) {
                noHandlerException = true;
            }
        } catch (...) {
            // The delivery ended early; the event is done all the same.
            ReferencePool::Release(e);
            throw;
        }
        ReferencePool::Release(e);
        if (noHandlerException)
            throw PellimorneFrameworkException(
                Utility::Text::Format("Event '{0}' not allow no handler.", id));
    }

    PellimorneFrameworkMultiDictionary<int32_t, Handler> m_EventHandlers;
    RingQueue<Event*> m_Events;
    std::atomic<int32_t> m_EventCount{0};
    std::recursive_mutex m_Lock;
    std::vector<Delivery> m_CachedNodes;
    EventPoolMode m_EventPoolMode;
    Handler m_DefaultHandler;
};

}  // namespace Pellimorne::Framework::Event
