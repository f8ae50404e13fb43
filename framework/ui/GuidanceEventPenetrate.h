#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace Engine {
class Camera;
class RectTransform;
}  // namespace Engine

namespace Pellimorne::Framework::UI {

// The tap filter of a spotlight mask: the mask takes every tap except those on its target, which
// reach what lies below it. With no target the mask takes every tap.
class GuidanceEventPenetrate : public Engine::Behaviour {
    PELLI_COMPONENT(GuidanceEventPenetrate, "Pellimorne.Framework.UI.GuidanceEventPenetrate")
public:
    void SetTarget(Engine::RectTransform* target);
    // True when the mask takes a tap at the screen point.
    bool IsRaycastLocationValid(Engine::Vector2 screenPoint,
                                const Engine::Camera* eventCamera) const;

    Engine::Ref<Engine::RectTransform> mTagrget;
};

}  // namespace Pellimorne::Framework::UI
