#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "framework/ui/InputEventRegisterInfo.h"
#include "framework/ui/InputUIOnMouseEvent.h"

namespace Pellimorne::Framework::UI {

// Turns presses and releases on its object's collider into mouse input events named after the
// object, and listens to them through two overridable hooks.
class MouseDownUp : public Engine::Behaviour {
    PELLI_COMPONENT(MouseDownUp, "Pellimorne.Framework.UI.MouseDownUp")
public:
    std::string m_UIEventKey;
    std::unique_ptr<InputEventRegisterInfo<InputUIOnMouseEvent>> inputUIOnMouseEventDown;
    std::unique_ptr<InputEventRegisterInfo<InputUIOnMouseEvent>> inputUIOnMouseEventUp;

    void InitEvent(const std::string& UIEventKey);
    virtual void OnMouseDownEvent(InputUIOnMouseEvent* inputEvent) { (void)inputEvent; }
    virtual void OnMouseUpEvent(InputUIOnMouseEvent* inputEvent) { (void)inputEvent; }
    void DisposeEvent();

    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnDestroy() override { DisposeEvent(); }
};

}  // namespace Pellimorne::Framework::UI
