#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace Engine {
class Transform;
}

namespace Pellimorne::Framework::UI {

// Instantiates item templates outside the UI pool.
class UITools : public Engine::Behaviour {
    PELLI_COMPONENT(UITools, "Pellimorne.Framework.UI.UITools")
public:
    // Loads the item template of that name and, once loaded, puts a copy named like it under
    // l_parent (at scale 1) or at the top of the scene.
    static void CreateUiItem(const std::string& l_gameObjectName, Engine::Transform* l_parent);
};

}  // namespace Pellimorne::Framework::UI
