#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace Engine {

// A 2D shape in the world that takes pointer presses: the behaviours of a pressed collider's object
// get OnMouseDown, then OnMouseUp on release and OnMouseUpAsButton when released over it. Presses
// reach colliders whether or not UI lies above them.
class Collider2D : public Behaviour {
    PELLI_TYPE(Collider2D, "Engine.Collider2D")
public:
    // Whether a world point lies inside the shape.
    virtual bool OverlapPoint(Vector2 world) const = 0;

    // Enabled colliders on active objects that contain the point.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 world);
    // The collider a press at a screen point lands on: the cameras are tried from the top one
    // down; within one, the collider drawn on top (by its sprite's sorting, then nearest) wins.
    static Collider2D* PressTarget(Vector2 screen);

    // Pointer presses, fed by the input module.
    static void PointerPressed(Vector2 screen);
    // While set, presses reach no collider: a full-screen view of the phone (a video ad) covers
    // the world.
    static void SetPressesBlocked(bool blocked);
    static void PointerReleased(Vector2 screen);

    void OnEnable() override;
    void OnDisable() override;
};

// A rectangle of the object's own space, scaled and rotated with it.
class BoxCollider2D : public Collider2D {
    PELLI_COMPONENT(BoxCollider2D, "Engine.BoxCollider2D")
public:
    Vector2 Size() const { return m_size; }
    void SetSize(Vector2 s) { m_size = s; }
    Vector2 Offset() const { return m_offset; }
    void SetOffset(Vector2 o) { m_offset = o; }

    bool OverlapPoint(Vector2 world) const override;
    void Serialize(Archive& ar) override;

private:
    Vector2 m_size{1, 1};
    Vector2 m_offset;
};

}  // namespace Engine
