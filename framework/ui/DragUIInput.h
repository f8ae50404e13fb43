/*
 * Declares a window that takes five pointer callbacks from the engine's handler interfaces and
 * pairs them with five virtual hooks. Drag begin, move and end have event types of their own,
 * while press and release share one. The window holds the key string and owns the registration
 * records for its hooks.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/ui/EventData.h"
#include "framework/ui/InputEventRegisterInfo.h"
#include "framework/ui/InputUIOnDragEvents.h"
#include "framework/ui/InputUIOnMouseEvent.h"
#include "framework/ui/UIWindowBase.h"

namespace Pellimorne::Framework::UI {

// A window that turns its own pointer callbacks into dispatched drag and press events and
// listens to them through overridable hooks.
class DragUIInput : public UIWindowBase,
                    public Engine::IBeginDragHandler,
                    public Engine::IDragHandler,
                    public Engine::IEndDragHandler,
                    public Engine::IPointerDownHandler,
                    public Engine::IPointerUpHandler {
    PELLI_COMPONENT(DragUIInput, "Pellimorne.Framework.UI.DragUIInput")
public:
    std::string m_UIEventKey;

    void InitEvent(const std::string& UIEventKey);
    // The hooks do nothing by default, so a subclass overrides just those it needs. The cast marks
    // the parameter as used.
    virtual void OnBeginDragEvent(InputUIOnBeginDragEvent* e) { (void)e; }
    virtual void OnDragEvent(InputUIOnDragEvent* e) { (void)e; }
    virtual void OnEndDragEvent(InputUIOnEndDragEvent* e) { (void)e; }
    virtual void OnMouseDownEvent(InputUIOnMouseEvent* e) { (void)e; }
    virtual void OnMouseUpEvent(InputUIOnMouseEvent* e) { (void)e; }

    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnDestroy() override;

private:
    void RemoveRegistrations();

    // A record pointer is null until one is made, and its record dies with the window at the
    // latest. Press and release have the same event type, so only the separate members tell them
    // apart.
    std::unique_ptr<InputEventRegisterInfo<InputUIOnBeginDragEvent>> m_beginDrag;
    std::unique_ptr<InputEventRegisterInfo<InputUIOnDragEvent>> m_drag;
    std::unique_ptr<InputEventRegisterInfo<InputUIOnEndDragEvent>> m_endDrag;
    std::unique_ptr<InputEventRegisterInfo<InputUIOnMouseEvent>> m_down;
    std::unique_ptr<InputEventRegisterInfo<InputUIOnMouseEvent>> m_up;
};

}  // namespace Pellimorne::Framework::UI
