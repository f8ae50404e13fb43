/*
 * Keeps the pressed, hovered and selected flags of a control up to date from pointer and selection
 * events and shows them as one tint on a graphic. Handlers change their flag first and then call
 * RefreshTransition, which works out the colour afresh from all the flags, so the order of events
 * does not matter to the tint. Selection itself belongs to the event system; the flag here follows
 * its select and deselect events.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void ColorBlock::Serialize(Archive& ar) {
    ar.Value("normalColor", normalColor);
    ar.Value("highlightedColor", highlightedColor);
    ar.Value("pressedColor", pressedColor);
    ar.Value("selectedColor", selectedColor);
    ar.Value("disabledColor", disabledColor);
    ar.Value("colorMultiplier", colorMultiplier);
}

void Selectable::OnAttached() {
    RequireRectTransform(*this);
}

// Switching off also ends a press and gives up the selection if this object holds it.
// AlreadySelecting is checked first so that a selection change under way is not entered a second
// time.
void Selectable::SetInteractable(bool v) {
    if (m_interactable == v) return;
    m_interactable = v;
    if (!v) {
        m_pressed = false;
        if (EventSystem* es = EventSystem::Current();
            es && es->CurrentSelectedGameObject() == GetGameObject() && !es->AlreadySelecting())
            es->SetSelectedGameObject(nullptr);
    }
    RefreshTransition();
}

bool Selectable::IsInteractable() const {
    return m_interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = m_targetGraphic.Get()) return g;
    // Falls back to the object's own graphic only if no target was ever set; a target that was set
    // and no longer resolves gives null, and nothing is tinted.
    return m_targetGraphic.WasSet() ? nullptr : GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    m_targetGraphic = g;
    RefreshTransition();
}

void Selectable::SetTransition(Transition t) {
    m_transition = t;
    RefreshTransition();
}

void Selectable::SetColors(const ColorBlock& c) {
    m_colors = c;
    RefreshTransition();
}

void Selectable::Select() {
    EventSystem* es = EventSystem::Current();
    if (es && !es->AlreadySelecting()) es->SetSelectedGameObject(GetGameObject());
}

void Selectable::RefreshTransition() {
    Graphic* g = TargetGraphic();
    if (g == nullptr) return;
    // White replaces any tint left over from the time when the colour transition was in use.
    if (m_transition != Transition::ColorTint) {
        g->SetTint(Color::White());
        return;
    }
    // The first matching state wins: disabled, pressed, hovered, selected, normal. A control that
    // is both hovered and selected shows the highlighted colour.
    Color c = m_colors.normalColor;
    if (!IsInteractable())
        c = m_colors.disabledColor;
    else if (m_pressed)
        c = m_colors.pressedColor;
    else if (m_hovered)
        c = m_colors.highlightedColor;
    else if (m_selected)
        c = m_colors.selectedColor;
    // The multiplier scales alpha too, so 0.5 makes a control darker and more transparent.
    float k = m_colors.colorMultiplier;
    g->SetTint({c.r * k, c.g * k, c.b * k, c.a * k});
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (IsInteractable()) Select();
    m_pressed = true;
    RefreshTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    m_pressed = false;
    RefreshTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_hovered = true;
    RefreshTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_hovered = false;
    RefreshTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    m_selected = true;
    RefreshTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    m_selected = false;
    RefreshTransition();
}

void Selectable::OnEnable() {
    RefreshTransition();
}

void Selectable::OnDisable() {
    // A disabled control may not get the matching up or exit event, so both flags are cleared here
    // to avoid coming back pressed or hovered.
    m_pressed = m_hovered = false;
    RefreshTransition();
}

void Selectable::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("interactable", m_interactable);
    ar.Value("transition", m_transition);
    ar.Value("colors", m_colors);
    ar.Value("targetGraphic", m_targetGraphic);
}

}  // namespace Engine
