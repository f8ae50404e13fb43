/*
 * Gives a mask the rectangle it needs and tests screen points against it for the pointer.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

void Mask::OnAttached() {
    RequireRectTransform(*this);
}

// Without a RectTransform no point is valid; points on the edge are.
bool Mask::IsRaycastLocationValid(Vector2 screen, const Camera* eventCamera) const {
    auto* rt = dynamic_cast<const RectTransform*>(GetTransform());
    return rt && RectTransformUtility::RectangleContainsScreenPoint(*rt, screen, eventCamera);
}

void Mask::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("showMaskGraphic", m_showMaskGraphic);
}

}  // namespace Engine
