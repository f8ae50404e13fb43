#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/ui/IInputDispatcher.h"
#include "framework/ui/InputDispatcher.h"

// The hub of UI input: one dispatcher per input event class, created on first use by the class's
// name. Only the input event classes of the framework can be named.
class InputManager {
public:
    static IInputDispatcher* GetDispatcher(const std::string& DispatcherName);
    template <class T>
    static InputDispatcher<T>* GetDispatcher() {
        return static_cast<InputDispatcher<T>*>(GetDispatcher(std::string(T::StaticType().name)));
    }
    static IInputDispatcher* LoadDispatcher(const std::string& DispatcherName);
    static void RemoveDispatcher(const std::string& DispatcherName);

    static void Dispatch(const std::string& eventName, IInputEventBase* inputEvent);
    template <class T>
    static void Dispatch(T* inputEvent) {
        GetDispatcher<T>()->Dispatch(inputEvent);
    }

    static void AddListener(const std::string& eventName, const std::string& eventKey,
                            InputEventHandle<IInputEventBase> callback);
    static void RemoveListener(const std::string& eventName, const std::string& eventKey,
                               const InputEventHandle<IInputEventBase>& callback);
    template <class T>
    static void AddListener(const std::string& eventKey, InputEventHandle<T> callback) {
        GetDispatcher<T>()->AddListener(eventKey, std::move(callback));
    }
    template <class T>
    static void RemoveListener(const std::string& eventKey, const InputEventHandle<T>& callback) {
        GetDispatcher<T>()->RemoveListener(eventKey, callback);
    }

    static void AddAllEventListener(const std::string& eventName, InputEventCallBack callback);
    static void RemoveAllEventListener(const std::string& eventName,
                                       const InputEventCallBack& callback);
    template <class T>
    static void AddAllEventListener(InputEventHandle<T> callback) {
        GetDispatcher<T>()->OnEventDispatch += std::move(callback);
    }
    template <class T>
    static void RemoveAllEventListener(const InputEventHandle<T>& callback) {
        GetDispatcher<T>()->OnEventDispatch -= callback;
    }

    // The callback handed to each dispatcher when it is created (later changes do not reach
    // dispatchers that exist already).
    static InputEventCallBackList& OnEveryEventDispatch();
    static void SetOnEveryEventDispatch(InputEventCallBackList callback);

    // Starts the operation-event proxy.
    static void Init();

private:
    static std::map<std::string, std::unique_ptr<IInputDispatcher>>& s_dispatcher();
};
