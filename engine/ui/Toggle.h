#pragma once

#include "engine/Delegate.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// An on/off control: a click flips it; its graphic (the check mark) shows only while it is on.
// The value-changed listeners run only when the value changes.
class Toggle : public Selectable, public IPointerClickHandler {
    PELLI_COMPONENT(Toggle, "Engine.Toggle")
public:
    MulticastDelegate<void(bool)> onValueChanged;

    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* CheckGraphic() const { return m_graphic.Get(); }
    void SetCheckGraphic(Graphic* g);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void Serialize(Archive& ar) override;

private:
    void Set(bool on, bool notify);
    void ShowCheck();
    bool m_isOn = true;
    Ref<Graphic> m_graphic;
};

}  // namespace Engine
