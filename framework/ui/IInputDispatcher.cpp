/*
 * Passes an event and its key to the all-event callbacks and logs a std::exception they throw, so
 * that it does not reach the caller.
 */
#include "framework/ui/IInputDispatcher.h"

#include <exception>

#include "framework/core/Log.h"

using Pellimorne::Framework::Log;

void IInputDispatcher::AllEventDispatch(const std::string& eventName, IInputEventBase* inputEvent) {
    if (!m_OnAllEventDispatch) return;
    try {
        m_OnAllEventDispatch.Invoke(eventName, inputEvent);
    } catch (const std::exception& e) {
        Log::Error("AllEventDispatch name: " + eventName + " key: " + eventName +
                   " Exception:" + e.what());
    }
}
