#pragma once

#include <string>

#include "engine/Delegate.h"
#include "framework/ui/IInputEventBase.h"

// A handler of one input event class.
template <class T>
using InputEventHandle = Engine::Delegate<void(T* inputEvent)>;
// The callback for every event of every class: the event key and the event.
using InputEventCallBack =
    Engine::Delegate<void(const std::string& eventType, IInputEventBase* inputEvent)>;
using InputEventCallBackList =
    Engine::MulticastDelegate<void(const std::string& eventType, IInputEventBase* inputEvent)>;

// Delivers the events of one input event class to their handlers.
class IInputDispatcher {
public:
    virtual ~IInputDispatcher() = default;

    InputEventCallBackList m_OnAllEventDispatch;

    virtual void AddListener(const std::string& eventKey,
                             InputEventHandle<IInputEventBase> callBack) = 0;
    virtual void RemoveListener(const std::string& eventKey,
                                const InputEventHandle<IInputEventBase>& callBack) = 0;
    virtual void Dispatch(IInputEventBase* inputEvent) = 0;

    void AllEventDispatch(const std::string& eventName, IInputEventBase* inputEvent);
};
