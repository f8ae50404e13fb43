/*
 * Turns the three drag callbacks an object receives into lists that other code can subscribe to.
 * The UI event system calls the handler, which passes the event on to its list at once. Listeners
 * get the same event object by reference, so what one changes in it is seen by whoever reads it
 * afterwards.
 */
#pragma once

#include "engine/Behaviour.h"
#include "engine/Delegate.h"
#include "engine/ui/EventData.h"

namespace Pellimorne::Framework::UI {

using InputUIEventDragCallBack = Engine::Delegate<void(Engine::PointerEventData& data)>;

// Hands the UI event system's drag callbacks of its object to whoever listens.
class DragAcceptor : public Engine::Behaviour,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
    PELLI_COMPONENT(DragAcceptor, "Pellimorne.Framework.UI.DragAcceptor")
public:
    using DragCallBackList = Engine::MulticastDelegate<void(Engine::PointerEventData& data)>;
    DragCallBackList m_OnBeginDrag;
    DragCallBackList m_OnDrag;
    DragCallBackList m_OnEndDrag;

    void OnBeginDrag(Engine::PointerEventData& e) override { m_OnBeginDrag.Invoke(e); }
    void OnDrag(Engine::PointerEventData& e) override { m_OnDrag.Invoke(e); }
    void OnEndDrag(Engine::PointerEventData& e) override { m_OnEndDrag.Invoke(e); }
};

}  // namespace Pellimorne::Framework::UI
