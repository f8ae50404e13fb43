#pragma once

#include "engine/ui/Image.h"

namespace Pellimorne::Framework::UI {

// An image drawn with the sprite-effects shader. The renderer has no shaders, so it draws as
// a plain image; the shader it would ask for is named here.
class MaterialImage : public Engine::Image {
    PELLI_COMPONENT(MaterialImage, "Pellimorne.Framework.UI.MaterialImage")
public:
    static constexpr const char* kShaderName = "Sprites/Effects";
};

}  // namespace Pellimorne::Framework::UI
