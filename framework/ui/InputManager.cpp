/*
 * Keeps one dispatcher per input event class in a map that lives for the whole process, and passes
 * listener and dispatch calls on to the dispatcher with the given name. A name seen for the first
 * time is looked up in a fixed table of event classes and its dispatcher is built from there;
 * other names throw. Each new dispatcher takes over the shared every-event callbacks as they stand
 * at that moment, so those must be set before the first call that names the class.
 */
#include "framework/ui/InputManager.h"

#include <functional>

#include "framework/core/PellimorneFrameworkException.h"
#include "framework/ui/InputOperationEventProxy.h"
#include "framework/ui/InputUILongPressEvent.h"
#include "framework/ui/InputUIOnClickEvent.h"
#include "framework/ui/InputUIOnDragEvents.h"
#include "framework/ui/InputUIOnMouseEvent.h"
#include "framework/ui/InputUIOnScrollEvent.h"

using Pellimorne::Framework::PellimorneFrameworkException;

namespace {

// The name is only a view, so the text behind it must outlive the table.
struct EventClass {
    std::string_view name;
    std::function<std::unique_ptr<IInputDispatcher>()> create;
};

// The name comes from T::StaticType, just as in the typed GetDispatcher of the header, so the
// static_cast there meets a dispatcher made for the same T.
template <class T>
EventClass ClassOf() {
    return {T::StaticType().name, [] { return std::make_unique<InputDispatcher<T>>(); }};
}

// The input event classes that dispatchers can be made for, by class name.
const std::vector<EventClass>& EventClasses() {
    static const std::vector<EventClass> classes = {
        ClassOf<InputUIOnClickEvent>(),     ClassOf<InputUILongPressEvent>(),
        ClassOf<InputUIOnBeginDragEvent>(), ClassOf<InputUIOnDragEvent>(),
        ClassOf<InputUIOnEndDragEvent>(),   ClassOf<InputUIOnMouseEvent>(),
        ClassOf<InputUIOnScrollEvent>(),
    };
    return classes;
}

// Names of the dispatcher classes themselves, which cannot serve as event classes.
bool IsDispatcherClassName(std::string_view name) {
    return name == "IInputDispatcher" || name == "InputDispatcher";
}

// Allocated once and not deleted, so the list can still be used while other statics are destroyed
// at exit.
InputEventCallBackList& EveryEventCallback() {
    static InputEventCallBackList& s_OnEventDispatch = *new InputEventCallBackList();
    return s_OnEventDispatch;
}

}  // namespace

std::map<std::string, std::unique_ptr<IInputDispatcher>>& InputManager::s_dispatcher() {
    static auto& map = *new std::map<std::string, std::unique_ptr<IInputDispatcher>>();
    return map;
}

// Finds or creates, so even removing a listener or dispatching with no listeners creates the
// dispatcher.
IInputDispatcher* InputManager::GetDispatcher(const std::string& DispatcherName) {
    auto& map = s_dispatcher();
    if (auto it = map.find(DispatcherName); it != map.end()) return it->second.get();
    return LoadDispatcher(DispatcherName);
}

// Creates only: a name already in the map throws. The map is changed after all checks have passed,
// so a failed load leaves no empty entry behind.
IInputDispatcher* InputManager::LoadDispatcher(const std::string& DispatcherName) {
    auto& map = s_dispatcher();
    if (map.count(DispatcherName) != 0)
        throw PellimorneFrameworkException(DispatcherName + " Dispatcher has exist!");
    if (IsDispatcherClassName(DispatcherName))
        throw PellimorneFrameworkException(DispatcherName + " is not IInputDispatcher subclass!");
    const EventClass* found = nullptr;
    for (const EventClass& c : EventClasses())
        if (c.name == DispatcherName) found = &c;
    if (found == nullptr)
        throw PellimorneFrameworkException(DispatcherName + " is not dont have class!");
    std::unique_ptr<IInputDispatcher> dispatcher = found->create();
    dispatcher->m_OnAllEventDispatch = EveryEventCallback();
    IInputDispatcher* raw = dispatcher.get();
    map[DispatcherName] = std::move(dispatcher);
    return raw;
}

// Destroys the dispatcher with its listeners, so pointers from GetDispatcher must not be kept
// across this call. The next use of the name starts with a new one.
void InputManager::RemoveDispatcher(const std::string& DispatcherName) {
    s_dispatcher().erase(DispatcherName);
}

void InputManager::Dispatch(const std::string& eventName, IInputEventBase* inputEvent) {
    GetDispatcher(eventName)->Dispatch(inputEvent);
}

void InputManager::AddListener(const std::string& eventName, const std::string& eventKey,
                               InputEventHandle<IInputEventBase> callback) {
    GetDispatcher(eventName)->AddListener(eventKey, std::move(callback));
}

void InputManager::RemoveListener(const std::string& eventName, const std::string& eventKey,
                                  const InputEventHandle<IInputEventBase>& callback) {
    GetDispatcher(eventName)->RemoveListener(eventKey, callback);
}

void InputManager::AddAllEventListener(const std::string& eventName, InputEventCallBack callback) {
    GetDispatcher(eventName)->m_OnAllEventDispatch += std::move(callback);
}

void InputManager::RemoveAllEventListener(const std::string& eventName,
                                          const InputEventCallBack& callback) {
    GetDispatcher(eventName)->m_OnAllEventDispatch -= callback;
}

InputEventCallBackList& InputManager::OnEveryEventDispatch() {
    return EveryEventCallback();
}

void InputManager::SetOnEveryEventDispatch(InputEventCallBackList callback) {
    EveryEventCallback() = std::move(callback);
}

void InputManager::Init() {
    InputOperationEventProxy::Init();
}
