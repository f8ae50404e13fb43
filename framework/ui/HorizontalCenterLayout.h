#pragma once

#include "engine/Behaviour.h"

namespace Pellimorne::Framework::UI {

// Lines up the active children of its object side by side, centred, with a gap between them, so
// a row of buttons stays centred whichever of them a template shows.
class HorizontalCenterLayout : public Engine::Behaviour {
    PELLI_COMPONENT(HorizontalCenterLayout, "Pellimorne.Framework.UI.HorizontalCenterLayout")
public:
    float spacing = 40;

    // Places the children now (it also does so every frame).
    void Arrange();

    void OnEnable() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
    void Serialize(Engine::Archive& ar) override;
};

}  // namespace Pellimorne::Framework::UI
