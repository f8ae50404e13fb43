#pragma once

#include "engine/Behaviour.h"

namespace Engine {

// Lets the event system hit the graphics of the canvas it sits on, and of the canvases below that
// canvas. A canvas with no raycaster on it or above it takes no pointer events.
class GraphicRaycaster : public Behaviour {
    PELLI_COMPONENT(GraphicRaycaster, "Engine.GraphicRaycaster")
};

}  // namespace Engine
