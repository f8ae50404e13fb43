/*
 * Turns a sprite's pixel rectangle and pivot into object units, and through the transform into
 * world corners; a missing sprite collapses all four corners onto the object's origin.
 */
#include "engine/world/SpriteRenderer.h"

#include "engine/Transform.h"

namespace Engine {

struct Rect SpriteRenderer::LocalBounds() const {
    if (!m_sprite || m_sprite->pixelsPerUnit <= 0) return {};
    float w = m_sprite->rect.width / m_sprite->pixelsPerUnit;
    float h = m_sprite->rect.height / m_sprite->pixelsPerUnit;
    // The pivot is a fraction of the size: 200 by 100 pixels at 100 per unit with pivot (0.5, 0.5)
    // gives {-1, -0.5, 2, 1}.
    return {-m_sprite->pivot.x * w, -m_sprite->pivot.y * h, w, h};
}

void SpriteRenderer::GetWorldCorners(Vector3 corners[4]) const {
    struct Rect r = LocalBounds();
    const Transform* t = GetTransform();
    corners[0] = t->TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = t->TransformPoint({r.xMin(), r.yMax(), 0});
    corners[2] = t->TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = t->TransformPoint({r.xMax(), r.yMin(), 0});
}

void SpriteRenderer::Serialize(Archive& ar) {
    Renderer::Serialize(ar);
    ar.Value("sprite", m_sprite);
    ar.Value("color", m_color);
    ar.Value("flipX", m_flipX);
    ar.Value("flipY", m_flipY);
}

}  // namespace Engine
