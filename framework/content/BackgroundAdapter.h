#pragma once

#include "engine/Behaviour.h"
#include "engine/ui/CanvasScaler.h"

namespace vaxo {

// Scales a background image so that it covers the canvas scaler's reference size: every frame
// its local scale becomes s x (1, 1, 1), s the larger of width / reference width and height /
// reference height of its rectangle.
class BackgroundAdapter : public Engine::Behaviour {
    PELLI_COMPONENT(BackgroundAdapter, "vaxo.BackgroundAdapter")
public:
    void Start() override { Adapt(); }
    void Update() override { Adapt(); }

private:
    void Adapt();
    Engine::Ref<Engine::CanvasScaler> m_scaler;
    bool m_searched = false;
};

}  // namespace vaxo
