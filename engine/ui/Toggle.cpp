/*
 * Keeps an on/off value and mirrors it in the check graphic's alpha; clicks and both setters meet
 * in Set, which ignores an unchanged value.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace Engine {

void Toggle::Set(bool on, bool notify) {
    if (m_isOn == on) return;
    m_isOn = on;
    ShowCheck();
    // Runs last, so listeners already find the new value and check mark in place.
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::SetCheckGraphic(Graphic* g) {
    m_graphic = g;
    ShowCheck();
}

void Toggle::ShowCheck() {
    if (Graphic* g = m_graphic.Get()) g->SetRendererAlpha(m_isOn ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheck();
}

void Toggle::Serialize(Archive& ar) {
    Selectable::Serialize(ar);
    ar.Value("isOn", m_isOn);
    ar.Value("graphic", m_graphic);
    // Reading fills m_isOn without going through Set, so the graphic is refreshed here and no
    // listener runs.
    if (ar.IsReading()) ShowCheck();
}

}  // namespace Engine
