/*
 * Lets one rectangle through a mask: the target stored by the setter is looked up at each tap, and
 * the answer is the reverse of a point-in-rectangle test in screen space.
 */
#include "framework/ui/GuidanceEventPenetrate.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Pellimorne::Framework::UI {

void GuidanceEventPenetrate::SetTarget(Engine::RectTransform* target) {
    mTagrget = target;
}

bool GuidanceEventPenetrate::IsRaycastLocationValid(Engine::Vector2 screenPoint,
                                                    const Engine::Camera* eventCamera) const {
    const Engine::RectTransform* target = mTagrget.Get();
    if (target == nullptr) return true;
    return !Engine::RectTransformUtility::RectangleContainsScreenPoint(*target, screenPoint,
                                                                       eventCamera);
}

}  // namespace Pellimorne::Framework::UI
