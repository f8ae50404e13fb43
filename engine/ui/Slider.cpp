/*
 * Maps a pointer position along a track to a value, and the value back to the anchors of a fill
 * and a handle. Input goes through UpdateDrag to a fraction from 0 to 1, then to
 * SetNormalizedValue and on to Set, which stores the value, redraws and notifies. The direction
 * matters only where a fraction meets the screen, so the stored value knows nothing of reversal.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

bool Slider::Reversed() const {
    return m_direction == SliderDirection::RightToLeft ||
           m_direction == SliderDirection::TopToBottom;
}

int Slider::Axis() const {
    return m_direction == SliderDirection::LeftToRight ||
                   m_direction == SliderDirection::RightToLeft
               ? 0
               : 1;
}

float Slider::ClampValue(float v) const {
    // The limits may be given in either order, so they are sorted before clamping; a NaN becomes
    // the lower one instead of passing through the clamp.
    float lo = std::fmin(m_minValue, m_maxValue), hi = std::fmax(m_minValue, m_maxValue);
    if (std::isnan(v)) v = lo;
    v = Mathf::Clamp(v, lo, hi);
    if (m_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    float next = ClampValue(v);
    if (next == m_value) return;
    // Stored and drawn before the listeners run, so a listener that reads the slider sees the new
    // state.
    m_value = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(next);
}

float Slider::NormalizedValue() const {
    // Avoids dividing by zero. A reversed range works as well: from 10 to 0, a value of 7.5 gives
    // -2.5 / -10 = 0.25.
    if (m_minValue == m_maxValue) return 0;
    return Mathf::Clamp01((m_value - m_minValue) / (m_maxValue - m_minValue));
}

void Slider::SetNormalizedValue(float v) {
    SetValue(m_minValue + (m_maxValue - m_minValue) * Mathf::Clamp01(v));
}

void Slider::SetMinValue(float v) {
    m_minValue = v;
    // The new limit may push the value and notify listeners. From 0 to 1 at value 0, setting the
    // minimum to 5 and then the maximum to 10 reports 1 and then 5.
    Set(m_value, true);
    // Needed even when the value stays the same, as Set then returns early although its place
    // within the range has changed.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    m_maxValue = v;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    m_wholeNumbers = v;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection d) {
    m_direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    m_fillRect = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    m_handleRect = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = Axis();
    // Works on a copy and replaces one axis, leaving the anchors across the slider as they were
    // laid out.
    auto setAxis = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = m_fillRect.Get()) {
        Vector2 aMin = fill->AnchorMin(), aMax = fill->AnchorMax();
        auto* image = fill->GetComponent<Image>();
        if (image && image->Type() == ImageType::Filled) {
            image->SetFillAmount(n);
        } else if (Reversed()) {
            // A reversed fill grows from the far end: at 0.25 it spans 0.75 to 1, where a forward
            // one spans 0 to 0.25.
            aMin = setAxis(aMin, 1 - n);
            aMax = setAxis(aMax, 1);
        } else {
            aMin = setAxis(aMin, 0);
            aMax = setAxis(aMax, n);
        }
        fill->SetLayout(aMin, aMax, fill->Pivot(), fill->SizeDelta(), fill->AnchoredPosition());
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        // Both anchors share one point, so the handle keeps its size along the track and only
        // moves.
        float at = Reversed() ? 1 - n : n;
        Vector2 aMin = setAxis(handle->AnchorMin(), at), aMax = setAxis(handle->AnchorMax(), at);
        handle->SetLayout(aMin, aMax, handle->Pivot(), handle->SizeDelta(),
                          handle->AnchoredPosition());
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The track is the rectangle the handle's anchors refer to, its parent; then the fill's
    // parent, then the slider itself.
    RectTransform* area = nullptr;
    if (RectTransform* h = m_handleRect.Get()) area = dynamic_cast<RectTransform*>(h->Parent());
    if (!area)
        if (RectTransform* f = m_fillRect.Get()) area = dynamic_cast<RectTransform*>(f->Parent());
    if (!area) area = dynamic_cast<RectTransform*>(GetTransform());
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position,
                                                                  e.pressEventCamera(), local))
        return;
    struct Rect r = area->GetRect();
    float size = Axis() == 0 ? r.width : r.height;
    if (size <= 0) return;
    // Subtracting the rectangle's origin makes the pivot irrelevant: with x = -100 and a width of
    // 200, a local x of 50 gives 0.75, or 0.25 when reversed.
    float t = Axis() == 0 ? (local.x - r.x) / size : (local.y - r.y) / size;
    t = Mathf::Clamp01(t);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == PointerButton::Left && IsActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    // Checked on each event, since the slider can be switched off in the middle of a drag.
    if (e.button == PointerButton::Left && IsActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::Serialize(Archive& ar) {
    Selectable::Serialize(ar);
    ar.Value("fillRect", m_fillRect);
    ar.Value("handleRect", m_handleRect);
    ar.Value("direction", m_direction);
    ar.Value("minValue", m_minValue);
    ar.Value("maxValue", m_maxValue);
    ar.Value("wholeNumbers", m_wholeNumbers);
    ar.Value("value", m_value);
    // Runs last because clamping needs the limits and the whole-number setting read above.
    // Listeners are not told, and OnEnable brings the visuals into line.
    if (ar.IsReading()) m_value = ClampValue(m_value);
}

}  // namespace Engine
