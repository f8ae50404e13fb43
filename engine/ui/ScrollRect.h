#pragma once

#include "engine/Behaviour.h"
#include "engine/Delegate.h"
#include "engine/Object.h"
#include "engine/ui/EventData.h"

namespace Engine {

class RectTransform;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

// Lets the player drag a content rectangle inside a viewport (the content is a child of the
// viewport). When the content is dragged past its edges it springs back (elastic) or stops
// (clamped); released, it glides on and slows down. Normalized positions run from 0 (left,
// bottom) to 1 (right, top). Time runs on real time, as the UI does.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    PELLI_COMPONENT(ScrollRect, "Engine.ScrollRect")
public:
    MulticastDelegate<void(Vector2)> onValueChanged;

    RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* r) { m_content = r; }
    // The viewport; its own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* r) { m_viewport = r; }
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool v) { m_horizontal = v; }
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool v) { m_vertical = v; }
    MovementType GetMovementType() const { return m_movementType; }
    void SetMovementType(MovementType m) { m_movementType = m; }
    float Elasticity() const { return m_elasticity; }
    void SetElasticity(float v) { m_elasticity = v; }
    bool Inertia() const { return m_inertia; }
    void SetInertia(bool v) { m_inertia = v; }
    float DecelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float v) { m_decelerationRate = v; }
    float ScrollSensitivity() const { return m_scrollSensitivity; }
    void SetScrollSensitivity(float v) { m_scrollSensitivity = v; }
    Vector2 Velocity() const { return m_velocity; }
    void SetVelocity(Vector2 v) { m_velocity = v; }
    bool IsDragging() const { return m_dragging; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }
    void StopMovement() { m_velocity = {}; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnEnable() override;
    void Serialize(Archive& ar) override;

protected:
    void OnAttached() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move to come back inside the view after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 anchored);
    void SetNormalizedAxis(int axis, float value);
    void NotifyIfMoved();

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_scrollSensitivity = 1;

    Vector2 m_velocity;
    bool m_dragging = false;
    Vector2 m_pointerStart;
    Vector2 m_contentStart;
    Vector2 m_lastPosition;
    bool m_hasLastPosition = false;
};

}  // namespace Engine
