/*
 * Declares a control that holds a number and draws it as a fill and a handle. Public setters and
 * pointer events end in the private Set, which clamps, stores, redraws and notifies. The two
 * rectangles are optional, and the same value can run along either axis in either direction.
 */
#pragma once

#include "engine/Delegate.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between a minimum and a maximum, shown by a fill rectangle and a handle and set by
// pressing or dragging along it. The value-changed listeners run only when the value changes.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    PELLI_COMPONENT(Slider, "Engine.Slider")
public:
    // Runs after the value is stored, also when a changed limit or rounding moves it.
    MulticastDelegate<void(float)> onValueChanged;

    float Value() const { return m_value; }
    void SetValue(float v) { Set(v, true); }
    // Still clamps and redraws; only the listeners are skipped.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float v);
    float MinValue() const { return m_minValue; }
    void SetMinValue(float v);
    float MaxValue() const { return m_maxValue; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool v);
    SliderDirection Direction() const { return m_direction; }
    void SetDirection(SliderDirection d);
    RectTransform* FillRect() const { return m_fillRect.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* HandleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnEnable() override;
    void Serialize(Archive& ar) override;

private:
    // Does nothing when the clamped value equals the current one, which also stops a listener that
    // sets the same value again from looping.
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    bool Reversed() const;
    int Axis() const;

    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    float m_minValue = 0;
    float m_maxValue = 1;
    bool m_wholeNumbers = false;
    float m_value = 0;
};

}  // namespace Engine
