/*
 * Sizes an image to its sprite and saves or loads its settings.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

void Image::SetNativeSize() {
    const std::shared_ptr<Sprite>& s = ActiveSprite();
    RectTransform* rt = GetRectTransform();
    if (!s || !rt) return;
    // With both anchors at one point the size delta is the full size, independent of the parent.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({s->rect.width, s->rect.height});
}

void Image::Serialize(Archive& ar) {
    Graphic::Serialize(ar);
    ar.Value("sprite", m_sprite);
    ar.Value("imageType", m_type);
    ar.Value("fillMethod", m_fillMethod);
    ar.Value("fillAmount", m_fillAmount);
    ar.Value("fillOrigin", m_fillOrigin);
    ar.Value("fillClockwise", m_fillClockwise);
    ar.Value("fillCenter", m_fillCenter);
    ar.Value("preserveAspect", m_preserveAspect);
    // Loading bypasses the clamping setter, so a stored 1.5 becomes 1 here.
    if (ar.IsReading()) m_fillAmount = Mathf::Clamp01(m_fillAmount);
}

}  // namespace Engine
