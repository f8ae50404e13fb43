#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/SceneChanges.h"

namespace Engine {

namespace {
RectTransform* ChildRect(const std::unique_ptr<GameObject>& child) {
    return dynamic_cast<RectTransform*>(child->GetTransform());
}
}  // namespace

struct Rect RectTransform::ParentRect() const {
    auto* parent = dynamic_cast<RectTransform*>(Parent());
    return parent ? parent->GetRect() : Rect{};
}

struct Rect RectTransform::GetRect() const {
    struct Rect p = ParentRect();
    float w = p.width * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x;
    float h = p.height * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y;
    return {-m_pivot.x * w, -m_pivot.y * h, w, h};
}

Vector2 RectTransform::AnchorReference() const {
    struct Rect p = ParentRect();
    float minX = p.x + p.width * m_anchorMin.x, maxX = p.x + p.width * m_anchorMax.x;
    float minY = p.y + p.height * m_anchorMin.y, maxY = p.y + p.height * m_anchorMax.y;
    return {minX + (maxX - minX) * m_pivot.x, minY + (maxY - minY) * m_pivot.y};
}

Vector2 RectTransform::AnchoredPosition() const {
    Vector2 local{m_localPosition.x, m_localPosition.y};
    if (local != m_laidOut) return local - AnchorReference();
    return m_anchored;
}

void RectTransform::Adopt() {
    Vector2 local{m_localPosition.x, m_localPosition.y};
    if (local != m_laidOut) {
        m_anchored = local - AnchorReference();
        m_laidOut = local;
    }
}

void RectTransform::AdoptSubtree() {
    Adopt();
    if (GameObject* g = GetGameObject())
        for (const auto& child : g->Children())
            if (RectTransform* r = ChildRect(child)) r->AdoptSubtree();
}

void RectTransform::LayoutSubtree() {
    Vector2 p = AnchorReference() + m_anchored;
    if (m_localPosition.x != p.x || m_localPosition.y != p.y) SceneChanges::Mark();
    m_localPosition.x = p.x;
    m_localPosition.y = p.y;
    m_laidOut = p;
    if (GameObject* g = GetGameObject())
        for (const auto& child : g->Children())
            if (RectTransform* r = ChildRect(child)) r->LayoutSubtree();
}

// Every change goes through here: the subtree takes over positions written directly, the values
// change, and the subtree is laid out again from its anchored positions.
template <class F>
void RectTransform::Change(F&& mutate) {
    AdoptSubtree();
    const Vector2 before[5] = {m_anchorMin, m_anchorMax, m_pivot, m_anchored, m_sizeDelta};
    mutate();
    // A new size moves no child that keeps its place, yet stretches them.
    const Vector2 after[5] = {m_anchorMin, m_anchorMax, m_pivot, m_anchored, m_sizeDelta};
    if (!std::equal(before, before + 5, after)) SceneChanges::Mark();
    LayoutSubtree();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Change([&] { m_anchorMin = v; });
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Change([&] { m_anchorMax = v; });
}

void RectTransform::SetPivot(Vector2 v) {
    Change([&] { m_pivot = v; });
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Change([&] { m_anchored = v; });
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Change([&] { m_sizeDelta = v; });
}

void RectTransform::SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                              Vector2 sizeDelta, Vector2 anchoredPosition) {
    Change([&] {
        m_anchorMin = anchorMin;
        m_anchorMax = anchorMax;
        m_pivot = pivot;
        m_sizeDelta = sizeDelta;
        m_anchored = anchoredPosition;
    });
}

Vector2 RectTransform::OffsetMin() const {
    Vector2 a = AnchoredPosition();
    return {a.x - m_sizeDelta.x * m_pivot.x, a.y - m_sizeDelta.y * m_pivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    Vector2 a = AnchoredPosition();
    return {a.x + m_sizeDelta.x * (1 - m_pivot.x), a.y + m_sizeDelta.y * (1 - m_pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Change([&] {
        Vector2 d = v - Vector2{m_anchored.x - m_sizeDelta.x * m_pivot.x,
                                m_anchored.y - m_sizeDelta.y * m_pivot.y};
        m_sizeDelta = m_sizeDelta - d;
        m_anchored = m_anchored + Vector2{d.x * (1 - m_pivot.x), d.y * (1 - m_pivot.y)};
    });
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Change([&] {
        Vector2 d = v - Vector2{m_anchored.x + m_sizeDelta.x * (1 - m_pivot.x),
                                m_anchored.y + m_sizeDelta.y * (1 - m_pivot.y)};
        m_sizeDelta = m_sizeDelta + d;
        m_anchored = m_anchored + Vector2{d.x * m_pivot.x, d.y * m_pivot.y};
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Change([&] {
        struct Rect p = ParentRect();
        if (axis == Axis::Horizontal)
            m_sizeDelta.x = size - p.width * (m_anchorMax.x - m_anchorMin.x);
        else
            m_sizeDelta.y = size - p.height * (m_anchorMax.y - m_anchorMin.y);
    });
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Change([&] {
        bool vertical = edge == Edge::Top || edge == Edge::Bottom;
        bool fromEnd = edge == Edge::Top || edge == Edge::Right;
        float anchor = fromEnd ? 1.0f : 0.0f;
        float& aMin = vertical ? m_anchorMin.y : m_anchorMin.x;
        float& aMax = vertical ? m_anchorMax.y : m_anchorMax.x;
        float& delta = vertical ? m_sizeDelta.y : m_sizeDelta.x;
        float& pos = vertical ? m_anchored.y : m_anchored.x;
        float pivot = vertical ? m_pivot.y : m_pivot.x;
        aMin = aMax = anchor;
        delta = size;
        pos = fromEnd ? -inset - size * (1 - pivot) : inset + size * pivot;
    });
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    struct Rect r = GetRect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = TransformPoint(corners[i]);
}

void RectTransform::OnAttached() {
    SceneChanges::Mark();
    // Replacing a plain Transform: its position becomes the anchored position.
    m_laidOut = {m_localPosition.x + 1, m_localPosition.y};
    Adopt();
}

void RectTransform::OnParentChanged() {
    SceneChanges::Mark();
    // A move that kept the world position wrote the local position: take it over; otherwise the
    // anchored position stays and the rectangle is placed in the new parent by it.
    Adopt();
    LayoutSubtree();
}

void RectTransform::Serialize(Archive& ar) {
    Transform::Serialize(ar);
    ar.Value("anchorMin", m_anchorMin);
    ar.Value("anchorMax", m_anchorMax);
    ar.Value("pivot", m_pivot);
    ar.Value("sizeDelta", m_sizeDelta);
    // A template that gives only a local position is placed by it; one that gives an anchored
    // position is placed by that; one that gives neither sits at its anchors. (The parent may not
    // have its final size while a template loads, so a zero local position says nothing.)
    Vector2 anchored = AnchoredPosition();
    if (ar.IsReading() && (m_localPosition.x != 0 || m_localPosition.y != 0))
        anchored = Vector2{m_localPosition.x, m_localPosition.y} - AnchorReference();
    ar.Value("anchoredPosition", anchored);
    if (ar.IsReading()) {
        m_anchored = anchored;
        LayoutSubtree();
    }
}

}  // namespace Engine
