#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/SceneChanges.h"

namespace Engine {

class Camera;
class Canvas;
class Graphic;
class RectTransform;

// One graphic to draw, as the renderer needs it.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the canvas whose sorting it follows
    Camera* camera = nullptr;  // null for an overlay canvas
    // The rectangle's corners on the screen (pixels, origin bottom left): bottom left, top left,
    // top right, bottom right.
    Vector2 corners[4];
    // The graphic's colour with its tint; alpha also multiplied by its canvas groups.
    Color color;
    // The screen rectangle it is clipped to by the masks above it, when clipped is set.
    bool clipped = false;
    struct Rect clipRect;
};

// Base of everything a canvas draws: a colour over a layout rectangle, and whether the pointer
// hits it.
class Graphic : public Behaviour {
    PELLI_TYPE(Graphic, "Engine.Graphic")
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { SceneChanges::Set(m_color, c); }
    float Alpha() const { return m_color.a; }
    void SetAlpha(float a) { SceneChanges::Set(m_color.a, a); }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool v) { SceneChanges::Set(m_raycastTarget, v); }

    // A multiplier set by a selectable's colour transition.
    Color Tint() const { return m_tint; }
    void SetTint(Color c) { SceneChanges::Set(m_tint, c); }
    // A second alpha of its own (a toggle's check mark fades with it).
    float RendererAlpha() const { return m_rendererAlpha; }
    void SetRendererAlpha(float a) { SceneChanges::Set(m_rendererAlpha, a); }

    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas on its object or above.
    Canvas* GetCanvas() const;
    // Colour times tint, alpha also times the renderer alpha and the canvas groups above.
    Color DrawColor() const;

    // Whether a pointer at the screen point hits this graphic: inside its rectangle and let
    // through by every mask above it.
    virtual bool Raycast(Vector2 screen, const Camera* eventCamera) const;

    // Every enabled graphic of every active canvas, in draw order (first drawn first).
    static void CollectDrawList(std::vector<UiDrawItem>& out);
    static std::vector<UiDrawItem> DrawList();

    void Serialize(Archive& ar) override;

protected:
    void OnAttached() override;

private:
    Color m_color;
    bool m_raycastTarget = true;
    Color m_tint;
    float m_rendererAlpha = 1;
};

}  // namespace Engine
