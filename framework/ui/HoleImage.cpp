/*
 * Counts the enabled masks from the image's own object up to the nearest canvas that sorts by
 * itself, and turns that depth into a stencil test.
 */
#include "framework/ui/HoleImage.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"

namespace Pellimorne::Framework::UI {

namespace {

bool HasEnabledMask(const Engine::GameObject* go) {
    for (Engine::Mask* m : go->GetComponents<Engine::Mask>())
        if (m->IsActiveAndEnabled()) return true;
    return false;
}

}  // namespace

int32_t HoleImage::StencilDepth() const {
    int32_t depth = 0;
    for (const Engine::GameObject* g = GetGameObject(); g != nullptr; g = g->Parent()) {
        if (HasEnabledMask(g)) ++depth;
        // Masks stop at a canvas that sorts on its own.
        if (auto* canvas = g->GetComponent<Engine::Canvas>();
            canvas != nullptr && (canvas->IsRootCanvas() || canvas->OverrideSorting()))
            break;
    }
    return depth;
}

StencilState HoleImage::StencilFor(int32_t depth, bool ownMask) {
    StencilState s;
    if (depth < 1 || ownMask) return s;
    // Each mask level takes one stencil bit: depth 2 gives reference and read mask 3, so a pixel
    // is rejected only where both bits are set. Write mask 0 leaves the masks' stencil values
    // unchanged.
    s.enabled = true;
    s.notEqual = true;
    s.reference = (1 << depth) - 1;
    s.readMask = (1 << depth) - 1;
    s.writeMask = 0;
    return s;
}

StencilState HoleImage::GetModifiedMaterial() const {
    return StencilFor(StencilDepth(), HasEnabledMask(GetGameObject()));
}

}  // namespace Pellimorne::Framework::UI
