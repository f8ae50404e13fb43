/*
 * Publishes presses and releases on the object as mouse events under its name, and routes matching
 * events back to its hooks. InitEvent makes the two registrations, which stay until DisposeEvent
 * gives them back.
 */
#include "framework/ui/MouseDownUp.h"

#include "engine/GameObject.h"
#include "framework/ui/InputUIEventProxy.h"

namespace Pellimorne::Framework::UI {

void MouseDownUp::OnMouseDown() {
    const std::string& name = GetGameObject()->Name();
    InputUIEventProxy::DispatchMouseEvent(name, name, true, "");
}

void MouseDownUp::OnMouseUp() {
    const std::string& name = GetGameObject()->Name();
    InputUIEventProxy::DispatchMouseEvent(name, name, false, "");
}

void MouseDownUp::InitEvent(const std::string& UIEventKey) {
    // On a second InitEvent the earlier registrations are recycled here; overwriting the pointers
    // alone would destroy them without RemoveAndRecycle. On the first call both pointers are still
    // null.
    DisposeEvent();
    m_UIEventKey = UIEventKey;
    const std::string& name = GetGameObject()->Name();
    inputUIOnMouseEventDown = InputUIEventProxy::GetOnMouseListener(
        UIEventKey, name, name, true, Engine::MakeDelegate(this, &MouseDownUp::OnMouseDownEvent));
    inputUIOnMouseEventUp = InputUIEventProxy::GetOnMouseListener(
        UIEventKey, name, name, false, Engine::MakeDelegate(this, &MouseDownUp::OnMouseUpEvent));
}

void MouseDownUp::DisposeEvent() {
    RemoveAndRecycle(std::move(inputUIOnMouseEventDown));
    RemoveAndRecycle(std::move(inputUIOnMouseEventUp));
    inputUIOnMouseEventDown = nullptr;
    inputUIOnMouseEventUp = nullptr;
}

}  // namespace Pellimorne::Framework::UI
