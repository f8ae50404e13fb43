/*
 * Joins the two ends of UI input: builders that make listener registrations, and Dispatch methods
 * that raise the matching events. A registration built for a button or an acceptor hooks that
 * component when it is added, and the component's callbacks then come back through the Dispatch
 * method of their kind. Listener and event meet by UI name, component name, parameter and event
 * kind, so both ends have to use the same strings. All methods are static and the class declares
 * no data, so the returned registration is the caller's only handle on a listener.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "framework/ui/DragAcceptor.h"
#include "framework/ui/IInputProxyBase.h"
#include "framework/ui/InputButtonClickRegisterInfo.h"
#include "framework/ui/InputDragRegisterInfos.h"
#include "framework/ui/InputEventRegisterInfo.h"
#include "framework/ui/InputUILongPressEvent.h"
#include "framework/ui/InputUIOnClickEvent.h"
#include "framework/ui/InputUIOnDragEvents.h"
#include "framework/ui/InputUIOnMouseEvent.h"
#include "framework/ui/InputUIOnScrollEvent.h"
#include "framework/ui/InputlongPressRegisterInfo.h"
#include "framework/ui/LongPressAcceptor.h"

// Builds listener registrations for UI components and turns component callbacks into dispatched
// input events. Builders that take a component return the registration without adding it; the
// caller adds it (which wires the component) and keeps it to remove it later.
class InputUIEventProxy : public IInputProxyBase {
public:
    using LongPressAcceptor = Pellimorne::Framework::UI::LongPressAcceptor;
    using DragAcceptor = Pellimorne::Framework::UI::DragAcceptor;

    // The three strings share one type, so swapping two of them still compiles but registers the
    // listener under other names.
    static std::unique_ptr<InputButtonClickRegisterInfo> GetOnClickListener(
        Engine::Button* button, const std::string& UIName, const std::string& ComponentName,
        const std::string& parm, InputEventHandle<InputUIOnClickEvent> callback);
    // One registration receives all four reports of the acceptor, not just LongPress, so the
    // callback has to look at the event's type before it acts.
    static std::unique_ptr<InputlongPressRegisterInfo> GetLongPressListener(
        LongPressAcceptor* acceptor, const std::string& UIName, const std::string& ComponentName,
        const std::string& parm, InputEventHandle<InputUILongPressEvent> callback);
    // Differs from the string-only overload below in who adds the listener: this result still
    // needs AddListener, that one has already had it.
    static std::unique_ptr<InputBeginDragRegisterInfo> GetOnBeginDragListener(
        DragAcceptor* acceptor, const std::string& UIName, const std::string& ComponentName,
        const std::string& parm, InputEventHandle<InputUIOnBeginDragEvent> callback);
    // Each phase of a drag has its own registration. Following a whole gesture takes three of them
    // on the same acceptor, and each is removed separately.
    static std::unique_ptr<InputDragRegisterInfo> GetOnDragListener(
        DragAcceptor* acceptor, const std::string& UIName, const std::string& ComponentName,
        const std::string& parm, InputEventHandle<InputUIOnDragEvent> callback);
    static std::unique_ptr<InputEndDragRegisterInfo> GetOnEndDragListener(
        DragAcceptor* acceptor, const std::string& UIName, const std::string& ComponentName,
        const std::string& parm, InputEventHandle<InputUIOnEndDragEvent> callback);

    // Listeners on (UIName, ComponentName) without a parameter, already added.
    static std::unique_ptr<InputEventRegisterInfo<InputUIOnBeginDragEvent>> GetOnBeginDragListener(
        const std::string& m_UIEventKey, const std::string& UIName,
        const std::string& ComponentName, InputEventHandle<InputUIOnBeginDragEvent> callback);
    // The result must be kept even though it is already added, because RemoveListener is called on
    // it.
    static std::unique_ptr<InputEventRegisterInfo<InputUIOnDragEvent>> GetOnDragListener(
        const std::string& m_UIEventKey, const std::string& UIName,
        const std::string& ComponentName, InputEventHandle<InputUIOnDragEvent> callback);
    static std::unique_ptr<InputEventRegisterInfo<InputUIOnEndDragEvent>> GetOnEndDragListener(
        const std::string& m_UIEventKey, const std::string& UIName,
        const std::string& ComponentName, InputEventHandle<InputUIOnEndDragEvent> callback);
    // One listener hears one half of a press: isDown true selects PressDown and false selects
    // PressUp. A caller that needs both registers twice.
    static std::unique_ptr<InputEventRegisterInfo<InputUIOnMouseEvent>> GetOnMouseListener(
        const std::string& m_UIEventKey, const std::string& UIName,
        const std::string& ComponentName, bool isDown,
        InputEventHandle<InputUIOnMouseEvent> callback);
    // Takes no component, so no scroll view is hooked here; the callback depends on calls to
    // DispatchScrollEvent.
    static std::unique_ptr<InputEventRegisterInfo<InputUIOnScrollEvent>> GetOnScrollListener(
        const std::string& UIName, const std::string& ComponentName,
        InputEventHandle<InputUIOnScrollEvent> callback);

    // Each does nothing while input is switched off.
    static void DispatchOnClickEvent(const std::string& UIName, const std::string& ComponentName,
                                     const std::string& parm);
    // The type tells the listener which report this is and does not choose the key. A PressUp sent
    // here goes to long-press listeners, not to those from GetOnMouseListener.
    static void DispatchLongPressEvent(const std::string& UIName, const std::string& ComponentName,
                                       const std::string& parm, InputUIEventType type);
    static void DispatchBeginDragEvent(const std::string& UIName, const std::string& ComponentName,
                                       const std::string& parm,
                                       const Engine::PointerEventData& data);
    static void DispatchDragEvent(const std::string& UIName, const std::string& ComponentName,
                                  const std::string& parm, const Engine::PointerEventData& data);
    static void DispatchEndDragEvent(const std::string& UIName, const std::string& ComponentName,
                                     const std::string& parm, const Engine::PointerEventData& data);
    // isDown chooses between two keys, so a press does not reach a listener registered for the
    // release.
    static void DispatchMouseEvent(const std::string& UIName, const std::string& ComponentName,
                                   bool isDown, const std::string& parm);
    static void DispatchScrollEvent(const std::string& UIName, const std::string& ComponentName,
                                    const std::string& parm, Engine::Vector2 position);
};
