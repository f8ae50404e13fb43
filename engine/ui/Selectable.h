#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/EventData.h"

namespace Engine {

class Graphic;

enum class Transition { None = 0, ColorTint = 1 };

// The tints of a selectable's target graphic in each state.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    Color selectedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
    float colorMultiplier = 1;
    void Serialize(Archive& ar);
};

// Base of the controls the pointer works: interactable or not (also through the canvas groups
// above it), selected by a press, and tinting its target graphic by state.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    PELLI_COMPONENT(Selectable, "Engine.Selectable")
public:
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool v);
    // Interactable itself and allowed by every canvas group above it.
    bool IsInteractable() const;
    // The graphic it tints; the graphic on its own object when none is set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    Transition GetTransition() const { return m_transition; }
    void SetTransition(Transition t);
    const ColorBlock& Colors() const { return m_colors; }
    void SetColors(const ColorBlock& c);

    bool IsPressed() const { return m_pressed; }
    bool IsHighlighted() const { return m_hovered; }
    // Makes it the event system's selected object.
    void Select();
    // Applies the tint of the current state again.
    void RefreshTransition();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Archive& ar) override;

protected:
    void OnAttached() override;

private:
    bool m_interactable = true;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    Ref<Graphic> m_targetGraphic;
    bool m_pressed = false;
    bool m_hovered = false;
    bool m_selected = false;
};

}  // namespace Engine
