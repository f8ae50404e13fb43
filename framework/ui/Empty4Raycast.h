#pragma once

#include "engine/ui/Graphic.h"

namespace Pellimorne::Framework::UI {

// An invisible click area: a graphic that draws nothing but takes the pointer.
class Empty4Raycast : public Engine::Graphic {
    PELLI_COMPONENT(Empty4Raycast, "Pellimorne.Framework.UI.Empty4Raycast")
};

}  // namespace Pellimorne::Framework::UI
