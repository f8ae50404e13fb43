/*
 * Runs a small press state machine: pointer down starts the timer, Update reports one long press,
 * and pointer up reports and resets.
 */
#include "framework/ui/LongPressAcceptor.h"

#include "engine/Time.h"

namespace Pellimorne::Framework::UI {

void LongPressAcceptor::ResetAcceptor() {
    isPress = false;
    isDispatch = false;
    m_Timer = 0;
}

void LongPressAcceptor::OnEnable() {
    ResetAcceptor();
}

void LongPressAcceptor::Update() {
    if (!isPress || isDispatch) return;
    m_Timer += Engine::Time::DeltaTime();
    // The comparison is strict and isDispatch stops repeats. With LongPressTime 1 and frames of
    // 0.4 s, the timer reads 0.4, 0.8, 1.2, and the third frame reports.
    if (m_Timer > LongPressTime) {
        isClick = true;
        isDispatch = true;
        Report(InputUIEventType::LongPress);
    }
}

void LongPressAcceptor::OnPointerDown(Engine::PointerEventData&) {
    isClick = false;
    isPress = true;
    Report(InputUIEventType::PressDown);
}

void LongPressAcceptor::OnPointerUp(Engine::PointerEventData&) {
    // Reported before the reset, so listeners still see this press's timer and flags.
    Report(InputUIEventType::PressUp);
    ResetAcceptor();
}

void LongPressAcceptor::OnPointerClick(Engine::PointerEventData&) {
    Report(InputUIEventType::Click);
    isClick = false;
}

void LongPressAcceptor::Report(InputUIEventType type) {
    OnLongPress.Invoke(type);
}

void LongPressAcceptor::Serialize(Engine::Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("LongPressTime", LongPressTime);
}

}  // namespace Pellimorne::Framework::UI
