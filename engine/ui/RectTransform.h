#pragma once

#include "engine/Transform.h"

namespace Engine {

// The layout rectangle of a UI object, placed in its parent's rectangle by anchors (fractions of
// the parent's size, a corner each), a pivot (the fraction of its own size that its position
// names), an anchored position (the pivot's offset from the anchor point) and a size delta (its
// size beyond the anchors' span). When the parent's rectangle changes, the children keep their
// anchored positions and size deltas, so stretched children stretch with it.
class RectTransform : public Transform {
    PELLI_COMPONENT(RectTransform, "Engine.RectTransform")
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    Vector2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 Pivot() const { return m_pivot; }
    // Keeps the anchored position, so the rectangle moves around the new pivot point.
    void SetPivot(Vector2 v);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 v);
    // The lower-left and upper-right corners' offsets from their anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The rectangle in its own space (the pivot is the origin).
    struct Rect GetRect() const;
    // Bottom left, top left, top right, bottom right; in its own space or in the world.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Sets anchors, pivot, size delta and anchored position in one layout pass.
    void SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                   Vector2 anchoredPosition);

    void Serialize(Archive& ar) override;
    void OnParentChanged() override;

protected:
    void OnAttached() override;

private:
    // The parent's rectangle in the parent's space (empty when the parent has no rectangle).
    struct Rect ParentRect() const;
    Vector2 AnchorReference() const;
    // Takes over a position written through the Transform calls since the last layout.
    void Adopt();
    void AdoptSubtree();
    void LayoutSubtree();
    template <class F>
    void Change(F&& mutate);

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchored;
    Vector2 m_sizeDelta{100, 100};
    Vector2 m_laidOut;  // the local x, y this rectangle last put itself at
};

}  // namespace Engine
