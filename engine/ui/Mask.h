#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/SceneChanges.h"

namespace Engine {

class Camera;

// Clips what lies below it to its rectangle, for drawing and for the pointer. Its own graphic is
// drawn only with show-mask-graphic.
class Mask : public Behaviour {
    PELLI_COMPONENT(Mask, "Engine.Mask")
public:
    bool ShowMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool v) { SceneChanges::Set(m_showMaskGraphic, v); }

    // Whether a screen point lies inside the mask.
    bool IsRaycastLocationValid(Vector2 screen, const Camera* eventCamera) const;

    void Serialize(Archive& ar) override;

protected:
    void OnAttached() override;

private:
    bool m_showMaskGraphic = true;
};

}  // namespace Engine
