#pragma once

#include <memory>

#include "engine/Asset.h"
#include "engine/SceneChanges.h"
#include "engine/world/Renderer.h"

namespace Engine {

// Draws a sprite in the world: one world unit is the sprite's pixels-per-unit pixels, placed by
// its pivot.
class SpriteRenderer : public Renderer {
    PELLI_COMPONENT(SpriteRenderer, "Engine.SpriteRenderer")
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) {
        SceneChanges::Set(m_sprite, std::move(sprite));
    }
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { SceneChanges::Set(m_color, c); }
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool v) { SceneChanges::Set(m_flipX, v); }
    bool FlipY() const { return m_flipY; }
    void SetFlipY(bool v) { SceneChanges::Set(m_flipY, v); }

    // The sprite's rectangle in the object's own units (empty without a sprite).
    struct Rect LocalBounds() const;
    // Its corners in the world: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 corners[4]) const;

    void Serialize(Archive& ar) override;

private:
    std::shared_ptr<Sprite> m_sprite;
    Color m_color;
    bool m_flipX = false;
    bool m_flipY = false;
};

}  // namespace Engine
