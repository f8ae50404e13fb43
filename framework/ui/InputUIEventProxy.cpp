/*
 * Connects UI components to the input hub in both directions. The listener functions build
 * registrations that pair a key with a callback; the dispatch functions fill a pooled event and
 * send it through InputManager. Registrations for a button or an acceptor also hold a function
 * that calls the matching dispatch with the same window, component and parameter, so what the
 * component reports comes back under the key the callback listens on. Those still need AddListener
 * from the caller, while the ones made without a component are already added. Either sort ends
 * with RemoveAndRecycle.
 */
#include "framework/ui/InputUIEventProxy.h"

#include "framework/core/HeapObjectPool.h"

using Pellimorne::Framework::ObjectPool::HeapObjectPool;

namespace {

// Takes an event from its pool with a fresh key, fills it, dispatches it, and gives it back:
// handlers read it during the call only.
template <class T, class Fill>
void DispatchPooled(const std::string& UIName, const std::string& ComponentName,
                    const std::string& parm, Fill&& fill) {
    // Checked before the pool is touched, so with input off a dispatch costs nothing and no
    // handler runs.
    if (!IInputProxyBase::IsActive()) return;
    std::unique_ptr<T> e = HeapObjectPool<T>::GetObject();
    // A pooled event may still hold the key of its last use, so it is reset before the new names
    // go in.
    e->Reset();
    e->m_name = UIName;
    e->m_compName = ComponentName;
    e->m_pram = parm;
    // Runs after the common fields are set and before dispatch, so the values it writes, such as
    // the kind, are in place when the handlers are called.
    fill(*e);
    InputManager::Dispatch(std::string(T::StaticType().name), e.get());
    // Reached only when Dispatch returns. If it throws, for instance for a class without a
    // dispatcher, the event is destroyed instead of going back to the pool.
    HeapObjectPool<T>::PutObject(std::move(e));
}

// Copies position and delta into the event, so the handlers do not need the engine's pointer data.
// Capturing data by reference is enough here, because the fill runs before this call returns.
template <class T>
void DispatchDrag(const std::string& UIName, const std::string& ComponentName,
                  const std::string& parm, const Engine::PointerEventData& data) {
    DispatchPooled<T>(UIName, ComponentName, parm, [&data](T& e) {
        e.m_dragPosition = data.position;
        e.m_delta = data.delta;
    });
}

// Only fills in the key and the callback; nothing listens yet. R must be a registration class
// whose callBack takes T.
template <class R, class T>
std::unique_ptr<R> NewRegistration(const std::string& key, InputEventHandle<T> callback) {
    std::unique_ptr<R> info = HeapObjectPool<R>::GetObject();
    info->eventKey = key;
    info->callBack = std::move(callback);
    return info;
}

// Shared by the three drag kinds. R is named by the caller and T follows from the callback. The
// dispatch function must raise the same event class T, or the events would go to a dispatcher on
// which this callback is not registered.
template <class R, class T>
std::unique_ptr<R> DragRegistration(Pellimorne::Framework::UI::DragAcceptor* acceptor,
                                    const std::string& UIName, const std::string& ComponentName,
                                    const std::string& parm, InputEventHandle<T> callback,
                                    void (*dispatch)(const std::string&, const std::string&,
                                                     const std::string&,
                                                     const Engine::PointerEventData&)) {
    auto info =
        NewRegistration<R, T>(T::GetEventKey(UIName, ComponentName, parm), std::move(callback));
    info->m_acceptor = acceptor;
    // The names are captured by value, because the references passed in may be gone by the time a
    // drag happens. Only the pointer data is taken from the event itself.
    info->Handler() = [UIName, ComponentName, parm, dispatch](Engine::PointerEventData& data) {
        dispatch(UIName, ComponentName, parm, data);
    };
    return info;
}

// For events that are raised by a direct dispatch call, with no component to hook. It listens as
// soon as it is returned, so the caller must not add it again, only keep it and stop it later.
template <class T>
std::unique_ptr<InputEventRegisterInfo<T>> AddedRegistration(const std::string& key,
                                                             InputEventHandle<T> callback) {
    auto info = NewRegistration<InputEventRegisterInfo<T>, T>(key, std::move(callback));
    info->AddListener();
    return info;
}

}  // namespace

std::unique_ptr<InputButtonClickRegisterInfo> InputUIEventProxy::GetOnClickListener(
    Engine::Button* button, const std::string& UIName, const std::string& ComponentName,
    const std::string& parm, InputEventHandle<InputUIOnClickEvent> callback) {
    auto info = NewRegistration<InputButtonClickRegisterInfo, InputUIOnClickEvent>(
        InputUIOnClickEvent::GetEventKey(UIName, ComponentName, parm), std::move(callback));
    info->m_button = button;
    info->m_OnClick = [UIName, ComponentName, parm] {
        DispatchOnClickEvent(UIName, ComponentName, parm);
    };
    return info;
}

// One registration covers the whole press. The acceptor passes a kind such as PressDown or Click,
// which reaches the callback in m_type, while the key keeps ending in LongPress.
std::unique_ptr<InputlongPressRegisterInfo> InputUIEventProxy::GetLongPressListener(
    LongPressAcceptor* acceptor, const std::string& UIName, const std::string& ComponentName,
    const std::string& parm, InputEventHandle<InputUILongPressEvent> callback) {
    auto info = NewRegistration<InputlongPressRegisterInfo, InputUILongPressEvent>(
        InputUILongPressEvent::GetEventKey(UIName, ComponentName, parm), std::move(callback));
    info->m_acceptor = acceptor;
    info->m_OnLongPress = [UIName, ComponentName, parm](InputUIEventType type) {
        DispatchLongPressEvent(UIName, ComponentName, parm, type);
    };
    return info;
}

// Returned without being added: the caller has to call AddListener before the acceptor's drag
// start reaches the callback.
std::unique_ptr<InputBeginDragRegisterInfo> InputUIEventProxy::GetOnBeginDragListener(
    DragAcceptor* acceptor, const std::string& UIName, const std::string& ComponentName,
    const std::string& parm, InputEventHandle<InputUIOnBeginDragEvent> callback) {
    return DragRegistration<InputBeginDragRegisterInfo>(
        acceptor, UIName, ComponentName, parm, std::move(callback), &DispatchBeginDragEvent);
}

// Same pattern as the begin kind. Each drag phase has its own event class and registration, so
// following a whole drag takes three of them.
std::unique_ptr<InputDragRegisterInfo> InputUIEventProxy::GetOnDragListener(
    DragAcceptor* acceptor, const std::string& UIName, const std::string& ComponentName,
    const std::string& parm, InputEventHandle<InputUIOnDragEvent> callback) {
    return DragRegistration<InputDragRegisterInfo>(acceptor, UIName, ComponentName, parm,
                                                   std::move(callback), &DispatchDragEvent);
}

// The end phase is paired with DispatchEndDragEvent, which raises the class this callback takes.
std::unique_ptr<InputEndDragRegisterInfo> InputUIEventProxy::GetOnEndDragListener(
    DragAcceptor* acceptor, const std::string& UIName, const std::string& ComponentName,
    const std::string& parm, InputEventHandle<InputUIOnEndDragEvent> callback) {
    return DragRegistration<InputEndDragRegisterInfo>(acceptor, UIName, ComponentName, parm,
                                                      std::move(callback), &DispatchEndDragEvent);
}

// The first argument is not used. The key is built without a parameter, so only events dispatched
// with an empty parm reach the callback. Unlike the overload with an acceptor, this one is already
// listening when it returns.
std::unique_ptr<InputEventRegisterInfo<InputUIOnBeginDragEvent>>
InputUIEventProxy::GetOnBeginDragListener(const std::string&, const std::string& UIName,
                                          const std::string& ComponentName,
                                          InputEventHandle<InputUIOnBeginDragEvent> callback) {
    return AddedRegistration(InputUIOnBeginDragEvent::GetEventKey(UIName, ComponentName),
                             std::move(callback));
}

std::unique_ptr<InputEventRegisterInfo<InputUIOnDragEvent>> InputUIEventProxy::GetOnDragListener(
    const std::string&, const std::string& UIName, const std::string& ComponentName,
    InputEventHandle<InputUIOnDragEvent> callback) {
    return AddedRegistration(InputUIOnDragEvent::GetEventKey(UIName, ComponentName),
                             std::move(callback));
}

std::unique_ptr<InputEventRegisterInfo<InputUIOnEndDragEvent>>
InputUIEventProxy::GetOnEndDragListener(const std::string&, const std::string& UIName,
                                        const std::string& ComponentName,
                                        InputEventHandle<InputUIOnEndDragEvent> callback) {
    return AddedRegistration(InputUIOnEndDragEvent::GetEventKey(UIName, ComponentName),
                             std::move(callback));
}

// isDown becomes part of the key: Cube.Cube..PressDown for true, Cube.Cube..PressUp for false. A
// caller that wants both needs two registrations.
std::unique_ptr<InputEventRegisterInfo<InputUIOnMouseEvent>> InputUIEventProxy::GetOnMouseListener(
    const std::string&, const std::string& UIName, const std::string& ComponentName, bool isDown,
    InputEventHandle<InputUIOnMouseEvent> callback) {
    return AddedRegistration(InputUIOnMouseEvent::GetEventKey(UIName, ComponentName, isDown),
                             std::move(callback));
}

std::unique_ptr<InputEventRegisterInfo<InputUIOnScrollEvent>>
InputUIEventProxy::GetOnScrollListener(const std::string& UIName, const std::string& ComponentName,
                                       InputEventHandle<InputUIOnScrollEvent> callback) {
    return AddedRegistration(InputUIOnScrollEvent::GetEventKey(UIName, ComponentName),
                             std::move(callback));
}

// Nothing to fill in: a click has no data beyond its names, and its kind is set when the event is
// constructed.
void InputUIEventProxy::DispatchOnClickEvent(const std::string& UIName,
                                             const std::string& ComponentName,
                                             const std::string& parm) {
    DispatchPooled<InputUIOnClickEvent>(UIName, ComponentName, parm, [](InputUIOnClickEvent&) {});
}

// The kind is written on each dispatch, since a pooled event may carry the kind of an earlier
// press. It does not change the key.
void InputUIEventProxy::DispatchLongPressEvent(const std::string& UIName,
                                               const std::string& ComponentName,
                                               const std::string& parm, InputUIEventType type) {
    DispatchPooled<InputUILongPressEvent>(UIName, ComponentName, parm,
                                          [type](InputUILongPressEvent& e) { e.m_type = type; });
}

// The three drag dispatchers differ only in the event class, which decides both the dispatcher and
// the kind in the key.
void InputUIEventProxy::DispatchBeginDragEvent(const std::string& UIName,
                                               const std::string& ComponentName,
                                               const std::string& parm,
                                               const Engine::PointerEventData& data) {
    DispatchDrag<InputUIOnBeginDragEvent>(UIName, ComponentName, parm, data);
}

void InputUIEventProxy::DispatchDragEvent(const std::string& UIName,
                                          const std::string& ComponentName, const std::string& parm,
                                          const Engine::PointerEventData& data) {
    DispatchDrag<InputUIOnDragEvent>(UIName, ComponentName, parm, data);
}

void InputUIEventProxy::DispatchEndDragEvent(const std::string& UIName,
                                             const std::string& ComponentName,
                                             const std::string& parm,
                                             const Engine::PointerEventData& data) {
    DispatchDrag<InputUIOnEndDragEvent>(UIName, ComponentName, parm, data);
}

void InputUIEventProxy::DispatchMouseEvent(const std::string& UIName,
                                           const std::string& ComponentName, bool isDown,
                                           const std::string& parm) {
    DispatchPooled<InputUIOnMouseEvent>(
        UIName, ComponentName, parm, [isDown](InputUIOnMouseEvent& e) {
            // Both fields are set together on each dispatch, so they agree with each other
            // whatever the pooled event held before.
            e.m_isDown = isDown;
            e.m_type = isDown ? InputUIEventType::PressDown : InputUIEventType::PressUp;
        });
}

// The position is handed to handlers in m_pos, exactly as the caller gave it.
void InputUIEventProxy::DispatchScrollEvent(const std::string& UIName,
                                            const std::string& ComponentName,
                                            const std::string& parm, Engine::Vector2 position) {
    DispatchPooled<InputUIOnScrollEvent>(
        UIName, ComponentName, parm, [position](InputUIOnScrollEvent& e) { e.m_pos = position; });
}
