#pragma once

#include <cstdint>

#include "engine/ui/Image.h"

namespace Pellimorne::Framework::UI {

// How a graphic's pixels are tested against the stencil the masks above it write.
struct StencilState {
    bool enabled = false;   // false: the base material, drawn normally
    bool notEqual = false;  // passes where the stencil is not the reference
    int32_t reference = 0;
    int32_t readMask = 0;
    int32_t writeMask = 0;
};

// An image drawn only outside the mask that contains it. The renderer asks it for its stencil
// state; under no mask it draws normally.
class HoleImage : public Engine::Image {
    PELLI_COMPONENT(HoleImage, "Pellimorne.Framework.UI.HoleImage")
public:
    // The number of enabled masks above it (0 when it is not maskable).
    int32_t StencilDepth() const;
    StencilState GetModifiedMaterial() const;
    static StencilState StencilFor(int32_t depth, bool ownMask);
};

}  // namespace Pellimorne::Framework::UI
