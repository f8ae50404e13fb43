#pragma once

#include <memory>

#include "engine/Asset.h"
#include "engine/SceneChanges.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

// A sprite drawn over its rectangle: stretched, nine-sliced, tiled or partly filled.
class Image : public Graphic {
    PELLI_COMPONENT(Image, "Engine.Image")
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) {
        SceneChanges::Set(m_sprite, std::move(sprite));
    }
    // Shown instead of the sprite while set (not saved).
    const std::shared_ptr<Sprite>& OverrideSprite() const { return m_override; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
        SceneChanges::Set(m_override, std::move(sprite));
    }
    const std::shared_ptr<Sprite>& ActiveSprite() const {
        return m_override ? m_override : m_sprite;
    }

    ImageType Type() const { return m_type; }
    void SetType(ImageType t) { SceneChanges::Set(m_type, t); }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) { SceneChanges::Set(m_fillMethod, m); }
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float v) { SceneChanges::Set(m_fillAmount, Mathf::Clamp01(v)); }
    // Where the fill starts: for horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial the
    // corner or edge counted from the bottom (0) anticlockwise.
    int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int o) { SceneChanges::Set(m_fillOrigin, o); }
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool v) { SceneChanges::Set(m_fillClockwise, v); }
    bool FillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool v) { SceneChanges::Set(m_fillCenter, v); }
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool v) { SceneChanges::Set(m_preserveAspect, v); }

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void Serialize(Archive& ar) override;

private:
    std::shared_ptr<Sprite> m_sprite;
    std::shared_ptr<Sprite> m_override;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    bool m_fillCenter = true;
    bool m_preserveAspect = false;
};
}  // namespace Engine
