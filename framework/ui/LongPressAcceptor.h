#pragma once

#include "engine/Behaviour.h"
#include "engine/Delegate.h"
#include "engine/ui/EventData.h"
#include "framework/ui/InputUIEventType.h"

namespace Pellimorne::Framework::UI {

using InputUIEventLongPressCallBack = Engine::Delegate<void(InputUIEventType type)>;

// Turns presses on its object into PressDown, LongPress (once the press has lasted longer than
// LongPressTime seconds of scaled time), PressUp and Click reports.
class LongPressAcceptor : public Engine::Behaviour,
                          public Engine::IPointerDownHandler,
                          public Engine::IPointerUpHandler,
                          public Engine::IPointerClickHandler {
    PELLI_COMPONENT(LongPressAcceptor, "Pellimorne.Framework.UI.LongPressAcceptor")
public:
    float LongPressTime = 1;
    float m_Timer = 0;
    bool isPress = false;
    bool isDispatch = false;
    bool isClick = false;
    Engine::MulticastDelegate<void(InputUIEventType type)> OnLongPress;

    void ResetAcceptor();

    void OnEnable() override;
    void Update() override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnPointerClick(Engine::PointerEventData& e) override;
    void Serialize(Engine::Archive& ar) override;

private:
    void Report(InputUIEventType type);
};

}  // namespace Pellimorne::Framework::UI
