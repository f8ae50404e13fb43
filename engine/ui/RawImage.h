#pragma once

#include <memory>

#include "engine/Asset.h"
#include "engine/SceneChanges.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A texture drawn over its rectangle, showing the part given by the UV rectangle.
class RawImage : public Graphic {
    PELLI_COMPONENT(RawImage, "Engine.RawImage")
public:
    const std::shared_ptr<Texture2D>& GetTexture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture2D> t) { SceneChanges::Set(m_texture, std::move(t)); }
    struct Rect UvRect() const {
        return m_uvRect;
    }
    void SetUvRect(struct Rect r) { SceneChanges::Set(m_uvRect, r); }
    void SetNativeSize();
    void Serialize(Archive& ar) override;

private:
    std::shared_ptr<Texture2D> m_texture;
    struct Rect m_uvRect {
        0, 0, 1, 1
    };
};

}  // namespace Engine
