/*
 * Turns drags, wheel scrolls and left-over speed into the anchored position of a content rectangle
 * seen through a viewport. The drag handlers and the wheel move the content at once, while
 * LateUpdate springs it back or glides it on and then reports the movement. Limits come from
 * comparing two boxes in the viewport's own space: CalculateOffset gives the correction, and each
 * movement type decides how much of it is applied. The velocity, in units per second, links the
 * two halves: it is measured during a drag and spent after the release.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

namespace {
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Softens a pull past the edge, so that the content follows the pointer ever more slowly and the
// result stays below viewSize. With a view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about
// 35; the sign of the pull is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when the elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step reached or passed the target from either side; it lands exactly there
    // with no speed, so the spring does not swing past.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}
}  // namespace

void ScrollRect::OnAttached() {
    RequireRectTransform(*this);
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = m_viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(GetTransform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* v = Viewport();
    if (!v) return {};
    struct Rect r = v->GetRect();
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

// Measures the content in the viewport's local space by converting its four world corners and
// boxing them, which makes the result directly comparable with ViewBounds. Without a content or a
// viewport the box is empty.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = m_content.Get();
    RectTransform* v = Viewport();
    if (!c || !v) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Bounds b;
    for (int i = 0; i < 4; ++i) {
        Vector3 p = v->InverseTransformPoint(corners[i]);
        if (i == 0) b.min = b.max = {p.x, p.y};
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // A content smaller than the view counts as the view's size, placed by its pivot.
    Vector2 view = ViewBounds().Size(), size = b.Size(), pivot = c->Pivot();
    // For example, a view of 100 and a content of 60 leave an excess of 40: a pivot of 0.5 widens
    // the box by 20 on both sides, a pivot of 1 by 40 below the minimum. Content that fits
    // therefore has one resting place.
    for (int a = 0; a < 2; ++a) {
        float excess = At(view, a) - At(size, a);
        if (excess > 0) {
            At(b.min, a) -= excess * At(pivot, a);
            At(b.max, a) += excess * (1 - At(pivot, a));
        }
    }
    return b;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (m_movementType == MovementType::Unrestricted) return offset;
    Bounds v = ViewBounds(), c = ContentBounds();
    c.min = c.min + delta;
    c.max = c.max + delta;
    // The minimum edge is tested first. With a view of 0 to 100 and a content moved to 10 to 210,
    // the offset is -10, closing the gap at the low edge. An axis that is switched off gets no
    // correction.
    for (int a = 0; a < 2; ++a) {
        if (a == 0 ? !m_horizontal : !m_vertical) continue;
        if (At(c.min, a) > At(v.min, a))
            At(offset, a) = At(v.min, a) - At(c.min, a);
        else if (At(c.max, a) < At(v.max, a))
            At(offset, a) = At(v.max, a) - At(c.max, a);
    }
    return offset;
}

// Dragging, the wheel and LateUpdate write through here, so an axis that is switched off keeps its
// present position whatever they worked out.
void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = m_content.Get();
    if (!c) return;
    Vector2 now = c->AnchoredPosition();
    if (!m_horizontal) p.x = now.x;
    if (!m_vertical) p.y = now.y;
    if (p != now) c->SetAnchoredPosition(p);
}

Vector2 ScrollRect::NormalizedPosition() const {
    Bounds v = ViewBounds(), c = ContentBounds();
    Vector2 n;
    for (int a = 0; a < 2; ++a) {
        float hidden = At(c.Size(), a) - At(v.Size(), a);
        // With nothing hidden the division has no meaning, so the answer is only 0 or 1. Otherwise
        // a content of 300 in a view of 100 hides 200, and a content minimum 50 below the view's
        // gives 0.25.
        if (hidden <= 0.0001f)
            At(n, a) = At(v.min, a) > At(c.min, a) + 0.001f ? 1.0f : 0.0f;
        else
            At(n, a) = (At(v.min, a) - At(c.min, a)) / hidden;
    }
    return n;
}

// Moves the content by the gap between its present minimum edge and the wanted one. With 200
// hidden, a view minimum of 0 and a value of 0.5, the edge belongs at -100; from -50 that is a
// move of -50. The value is not clamped, and the axis switches are not consulted.
void ScrollRect::SetNormalizedAxis(int axis, float value) {
    RectTransform* content = m_content.Get();
    if (!content) return;
    Bounds v = ViewBounds(), c = ContentBounds();
    float hidden = At(c.Size(), axis) - At(v.Size(), axis);
    float targetMin = At(v.min, axis) - value * hidden;
    Vector2 p = content->AnchoredPosition();
    At(p, axis) += targetMin - At(c.min, axis);
    if (p != content->AnchoredPosition()) content->SetAnchoredPosition(p);
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) m_velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = Viewport();
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !v || !m_content) return;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *v, e.position, e.pressEventCamera(), m_pointerStart))
        return;
    // The drag is measured from this pair of starting points, not from event to event, so rounding
    // does not pile up and softened movement does not shift the grip.
    m_contentStart = m_content->AnchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = Viewport();
    if (!m_dragging || e.button != PointerButton::Left || !IsActiveAndEnabled() || !v || !m_content)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, e.position,
                                                                  e.pressEventCamera(), local))
        return;
    Vector2 position = m_contentStart + (local - m_pointerStart);
    // CalculateOffset expects a movement from where the content stands now, hence the subtraction.
    // Adding the offset puts the content at its edge, which is the final place for a clamped drag.
    Vector2 offset = CalculateOffset(position - m_content->AnchoredPosition());
    position = position + offset;
    // Gives back part of the overshoot: pulled 100 past the edge of a view of 100, the content
    // stays about 35 past it.
    if (m_movementType == MovementType::Elastic) {
        Vector2 view = ViewBounds().Size();
        for (int a = 0; a < 2; ++a)
            if (At(offset, a) != 0) At(position, a) -= RubberDelta(At(offset, a), At(view, a));
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* content = m_content.Get();
    if (!IsActiveAndEnabled() || !content) return;
    Vector2 delta = e.scrollDelta;
    delta.y = -delta.y;
    // With a single axis open, the stronger of the two wheel directions drives it, so a sideways
    // wheel also scrolls a vertical list.
    if (m_vertical && !m_horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (m_horizontal && !m_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->AnchoredPosition() + delta * m_scrollSensitivity;
    if (m_movementType == MovementType::Clamped)
        position = position + CalculateOffset(position - content->AnchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = m_content.Get();
    if (!content) return;
    const float dt = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!m_dragging && dt > 0 && (offset != Vector2{} || m_velocity != Vector2{})) {
        Vector2 position = content->AnchoredPosition();
        for (int a = 0; a < 2; ++a) {
            float& v = At(m_velocity, a);
            // The spring takes over an axis as long as it is out of bounds, even with inertia off;
            // gliding applies only once the offset is zero.
            if (m_movementType == MovementType::Elastic && At(offset, a) != 0) {
                At(position, a) = SmoothDamp(At(position, a), At(position, a) + At(offset, a), v,
                                             m_elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (m_inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.135, a speed of 1000 falls to 135. Below 1 it is cut to zero, as decay
                // alone would hardly end.
                v *= std::pow(m_decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                At(position, a) += v * dt;
            } else {
                v = 0;
            }
        }
        if (m_movementType == MovementType::Clamped)
            position = position + CalculateOffset(position - content->AnchoredPosition());
        SetContentPosition(position);
    }
    // Blends the measured speed in gradually, so one jerky frame does not set the throw: a frame
    // of 0.02 seconds counts for a fifth. This must run before NotifyIfMoved, which overwrites
    // m_lastPosition.
    if (m_dragging && m_inertia && dt > 0 && m_hasLastPosition) {
        Vector2 now = (content->AnchoredPosition() - m_lastPosition) / dt;
        float k = std::min(1.0f, dt * 10);
        m_velocity = m_velocity + (now - m_velocity) * k;
    }
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    RectTransform* content = m_content.Get();
    if (!content) return;
    Vector2 now = content->AnchoredPosition();
    bool moved = !m_hasLastPosition || now != m_lastPosition;
    m_lastPosition = now;
    bool first = !m_hasLastPosition;
    m_hasLastPosition = true;
    // The first look after enabling only records the position, so listeners do not hear of a
    // movement that never took place.
    if (moved && !first) onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnEnable() {
    m_hasLastPosition = false;
    m_dragging = false;
    m_velocity = {};
}

void ScrollRect::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("content", m_content);
    ar.Value("viewport", m_viewport);
    ar.Value("horizontal", m_horizontal);
    ar.Value("vertical", m_vertical);
    ar.Value("movementType", m_movementType);
    ar.Value("elasticity", m_elasticity);
    ar.Value("inertia", m_inertia);
    ar.Value("decelerationRate", m_decelerationRate);
    ar.Value("scrollSensitivity", m_scrollSensitivity);
}

}  // namespace Engine
