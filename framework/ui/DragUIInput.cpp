/*
 * Connects an object's drag and press events to the shared input event proxy, in both directions.
 * InitEvent registers this object's handlers there, while the pointer callbacks send what happens
 * to the object into the proxy under its name. The registrations are kept as members so that they
 * can be taken back on a new InitEvent or on destruction.
 */
#include "framework/ui/DragUIInput.h"

#include "framework/ui/InputUIEventProxy.h"

namespace Pellimorne::Framework::UI {

void DragUIInput::InitEvent(const std::string& UIEventKey) {
    // Done first because the assignments below overwrite the handles. A second InitEvent would
    // otherwise leave the earlier listeners registered with no way to remove them.
    RemoveRegistrations();
    m_UIEventKey = UIEventKey;
    // The name is read once for the registrations but afresh for each dispatch, so rename the
    // object before InitEvent, not after.
    const std::string& name = GetGameObject()->Name();
    m_beginDrag = InputUIEventProxy::GetOnBeginDragListener(
        UIEventKey, name, name, Engine::MakeDelegate(this, &DragUIInput::OnBeginDragEvent));
    m_drag = InputUIEventProxy::GetOnDragListener(
        UIEventKey, name, name, Engine::MakeDelegate(this, &DragUIInput::OnDragEvent));
    m_endDrag = InputUIEventProxy::GetOnEndDragListener(
        UIEventKey, name, name, Engine::MakeDelegate(this, &DragUIInput::OnEndDragEvent));
    m_down = InputUIEventProxy::GetOnMouseListener(
        UIEventKey, name, name, true, Engine::MakeDelegate(this, &DragUIInput::OnMouseDownEvent));
    m_up = InputUIEventProxy::GetOnMouseListener(
        UIEventKey, name, name, false, Engine::MakeDelegate(this, &DragUIInput::OnMouseUpEvent));
}

void DragUIInput::OnBeginDrag(Engine::PointerEventData& e) {
    const std::string& name = GetGameObject()->Name();
    InputUIEventProxy::DispatchBeginDragEvent(name, name, "", e);
}

void DragUIInput::OnDrag(Engine::PointerEventData& e) {
    const std::string& name = GetGameObject()->Name();
    InputUIEventProxy::DispatchDragEvent(name, name, "", e);
}

void DragUIInput::OnEndDrag(Engine::PointerEventData& e) {
    const std::string& name = GetGameObject()->Name();
    InputUIEventProxy::DispatchEndDragEvent(name, name, "", e);
}

void DragUIInput::OnPointerDown(Engine::PointerEventData&) {
    const std::string& name = GetGameObject()->Name();
    InputUIEventProxy::DispatchMouseEvent(name, name, true, "");
}

void DragUIInput::OnPointerUp(Engine::PointerEventData&) {
    const std::string& name = GetGameObject()->Name();
    InputUIEventProxy::DispatchMouseEvent(name, name, false, "");
}

void DragUIInput::RemoveRegistrations() {
    RemoveAndRecycle(std::move(m_beginDrag));
    RemoveAndRecycle(std::move(m_drag));
    RemoveAndRecycle(std::move(m_endDrag));
    RemoveAndRecycle(std::move(m_down));
    RemoveAndRecycle(std::move(m_up));
}

void DragUIInput::OnDestroy() {
    // The delegates are bound to this object, so they have to leave the proxy before it is gone.
    RemoveRegistrations();
    UIWindowBase::OnDestroy();
}

}  // namespace Pellimorne::Framework::UI
