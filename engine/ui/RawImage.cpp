/*
 * Sizes a raw image to its texture and stores its settings.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

void RawImage::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!m_texture || !rt) return;
    // With the anchors together, size delta is the whole size: 256 pixels at UV width 0.5 give
    // 128.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({m_texture->Width() * m_uvRect.width, m_texture->Height() * m_uvRect.height});
}

void RawImage::Serialize(Archive& ar) {
    Graphic::Serialize(ar);
    ar.Value("texture", m_texture);
    ar.Value("uvRect", m_uvRect);
}

}  // namespace Engine
