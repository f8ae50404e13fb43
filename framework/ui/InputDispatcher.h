/*
 * Holds the listeners of one event class and calls them synchronously. Typed handlers go straight
 * into m_Listeners under their key; base-typed ones are wrapped first, and m_ListenerHash
 * remembers the wrapper so that it can be removed later. An event passed by its base type is cast
 * and forwarded to the typed Dispatch.
 */
#pragma once

#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Log.h"
#include "framework/core/PellimorneFrameworkException.h"
#include "framework/ui/IInputDispatcher.h"

// The dispatcher of event class T: handlers per event key, handlers for every event of T, then
// the callback for every event of every class. Each of the three stages is guarded on its own:
// a handler that throws skips the rest of its stage only.
template <class T>
class InputDispatcher : public IInputDispatcher {
public:
    using Handler = InputEventHandle<T>;
    using HandlerList = Engine::MulticastDelegate<void(T*)>;

    std::map<std::string, HandlerList> m_Listeners;
    HandlerList OnEventDispatch;
    // Each base-typed handler and the typed wrapper made for it.
    std::vector<std::pair<InputEventHandle<IInputEventBase>, Handler>> m_ListenerHash;
    std::string m_eventKey;
    HandlerList m_handle;

    void AddListener(const std::string& eventKey, Handler callBack) {
        m_Listeners[eventKey] += std::move(callBack);
    }
    void RemoveListener(const std::string& eventKey, const Handler& callBack) {
        auto it = m_Listeners.find(eventKey);
        if (it != m_Listeners.end()) it->second -= callBack;
    }

    void AddListener(const std::string& eventKey,
                     InputEventHandle<IInputEventBase> callBack) override {
        for (const auto& entry : m_ListenerHash) {
            // Compares the callback alone, so one already registered under some key is refused
            // under a different key too.
            if (entry.first == callBack)
                throw Pellimorne::Framework::PellimorneFrameworkException(
                    "An item with the same key has already been added. Key: " + eventKey);
        }
        Handler wrapper([callBack](T* e) { callBack(e); });
        // The same wrapper goes into both places, since RemoveListener needs it to take the
        // handler out of the key's list.
        m_ListenerHash.emplace_back(callBack, wrapper);
        AddListener(eventKey, wrapper);
    }

    // The entry is found by callback only, so eventKey must be the key it was added with.
    void RemoveListener(const std::string& eventKey,
                        const InputEventHandle<IInputEventBase>& callBack) override {
        for (auto it = m_ListenerHash.begin(); it != m_ListenerHash.end(); ++it) {
            if (it->first == callBack) {
                // Copied first, because erase destroys the entry that the iterator points to.
                Handler wrapper = it->second;
                m_ListenerHash.erase(it);
                RemoveListener(eventKey, wrapper);
                return;
            }
        }
        throw Pellimorne::Framework::PellimorneFrameworkException(
            "RemoveListener Exception: dont find Listener Hash ! eventKey: ->" + eventKey + "<-");
    }

    void Dispatch(IInputEventBase* inputEvent) override {
        // The cast yields null for an event of another class and for a null pointer, so both
        // throw.
        T* e = dynamic_cast<T*>(inputEvent);
        if (e == nullptr)
            throw Pellimorne::Framework::PellimorneFrameworkException(
                "Specified cast is not valid.");
        Dispatch(e);
    }

    void Dispatch(T* inputEvent) {
        m_eventKey = inputEvent->EventKey();
        // A handler may dispatch another event and so overwrite m_eventKey; the local copy keeps
        // this event's key for the later stages.
        const std::string key = m_eventKey;
        if (auto it = m_Listeners.find(key); it != m_Listeners.end()) {
            m_handle = it->second;
            Guarded(key, m_handle, inputEvent);
        }
        Guarded(key, OnEventDispatch, inputEvent);
        AllEventDispatch(key, inputEvent);
    }

private:
    // Catches only what derives from std::exception; anything else passes to the caller and ends
    // the dispatch.
    static void Guarded(const std::string& key, const HandlerList& handlers, T* inputEvent) {
        if (!handlers) return;
        try {
            handlers.Invoke(inputEvent);
        } catch (const std::exception& ex) {
            Pellimorne::Framework::Log::Error(
                "DispatchSingleEvent Name: " + std::string(T::StaticType().fullName) +
                " key: " + key + " Exception: " + ex.what());
        }
    }
};
