#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace Engine {
class Canvas;
class GraphicRaycaster;
}  // namespace Engine

namespace Pellimorne::Framework::UI {

// What a highlight changed on its object, so that clearing it can put it back.
struct GuideChangeData {
    bool isCreateCanvas = false;
    bool isCreateGraphic = false;
    std::string oldSortingLayerName;
    int32_t OldSortingOrder = 0;
    bool OldOverrideSorting = false;
};

// Lifts one object of a window above the guide's dimming layer: one frame after it is enabled,
// the object's canvas (added when missing, with a raycaster) sorts on its own, at `order` on the
// sorting layer "Guide".
class GuideHeightLightComponent : public Engine::Behaviour {
    PELLI_COMPONENT(GuideHeightLightComponent, "Pellimorne.Framework.UI.GuideHeightLightComponent")
public:
    static constexpr const char* kSortingLayer = "Guide";

    void OnEnable() override;
    void Update() override;
    void SetHeightLight();
    void ClearGuide();
    bool IsApplied() const { return m_applied; }

    int32_t order = 1;
    bool RunGuide = false;
    GuideChangeData status;

private:
    Engine::Ref<Engine::Canvas> m_canvas;
    Engine::Ref<Engine::GraphicRaycaster> m_raycaster;
    bool m_applied = false;
};

}  // namespace Pellimorne::Framework::UI
