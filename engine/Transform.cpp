/*
 * Stores only local values and works out world ones on demand by walking up the parents, so
 * nothing needs refreshing when an ancestor moves. World setters convert back through the parent
 * before they store. The tree itself belongs to GameObject, and the hierarchy calls here read or
 * reorder its child lists. Changes are reported to SceneChanges.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneChanges.h"

namespace Engine {

Transform* Transform::Parent() const {
    GameObject* g = GetGameObject();
    return (g && g->Parent()) ? g->Parent()->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
    Transform* p = Parent();
    return p ? p->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = Parent();
    SceneChanges::Set(m_localPosition, p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    Transform* p = Parent();
    return p ? p->Rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(Quaternion world) {
    Transform* p = Parent();
    // World rotation is parent * local, so the parent's inverse goes on the left; quaternion
    // products do not commute.
    SceneChanges::Set(m_localRotation, p ? p->Rotation().Inverse() * world : world);
}

Vector3 Transform::LossyScale() const {
    Transform* p = Parent();
    return p ? p->LossyScale().Scale(m_localScale) : m_localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move, and the parent repeats this on the result. With scale 2, no
    // rotation and position 5, a local x of 1 becomes 7.
    Vector3 v = m_localRotation * local.Scale(m_localScale) + m_localPosition;
    Transform* p = Parent();
    return p ? p->TransformPoint(v) : v;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* p = Parent();
    // Undoes TransformPoint in reverse, so the outermost ancestor goes first. For the same
    // numbers, 7 - 5 = 2, and 2 / 2 = 1.
    Vector3 v = p ? p->InverseTransformPoint(world) : world;
    v = m_localRotation.Inverse() * (v - m_localPosition);
    // An axis scaled to 0 cannot be inverted; it yields 0 rather than infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(v.x, m_localScale.x), safeDiv(v.y, m_localScale.y),
            safeDiv(v.z, m_localScale.z)};
}

int Transform::ChildCount() const {
    GameObject* g = GetGameObject();
    return g ? static_cast<int>(g->Children().size()) : 0;
}

Transform* Transform::GetChild(int index) const {
    GameObject* g = GetGameObject();
    if (!g || index < 0 || index >= static_cast<int>(g->Children().size())) return nullptr;
    return g->Children()[index]->GetTransform();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "/A//B" means "A/B", and an empty path returns this
        // transform.
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (int i = 0; i < current->ChildCount(); ++i) {
            Transform* c = current->GetChild(i);
            if (c->GetGameObject()->Name() == name) {
                // The first child of that name is taken for good. If two are called A and only the
                // second holds B, "A/B" finds nothing.
                next = c;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    GameObject* g = GetGameObject();
    if (!g) return 0;
    if (GameObject* p = g->Parent()) {
        const auto& list = p->Children();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == g) return static_cast<int>(i);
        return 0;
    }
    if (Scene* s = g->GetScene()) return s->IndexOfRoot(g);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* g = GetGameObject();
    if (!g) return;
    if (GameObject* p = g->Parent()) {
        auto& list = p->m_children;
        int n = static_cast<int>(list.size());
        if (index < 0) index = 0;
        if (index >= n) index = n - 1;
        int from = GetSiblingIndex();
        if (from == index) return;
        // Ownership is taken out before the erase, which would otherwise destroy the object. The
        // index counts positions after the removal: moving A to 1 in [A, B, C] leaves [B, C], then
        // gives [B, A, C].
        std::unique_ptr<GameObject> item = std::move(list[from]);
        list.erase(list.begin() + from);
        list.insert(list.begin() + index, std::move(item));
        SceneChanges::Mark();
    } else if (Scene* s = g->GetScene()) {
        s->MoveRoot(g, index);
    }
}

void Transform::SetAsLastSibling() {
    // Far beyond a real child count; for an object with a parent it is clamped to the last
    // position.
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself. SetParent relies on
    // that to refuse an object as its own parent.
    for (const Transform* t = this; t != nullptr; t = t->Parent())
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (Transform* p = t->Parent()) t = p;
    return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* g = GetGameObject();
    if (!g) return;
    if (parent == Parent()) return;
    if (parent != nullptr && parent->IsChildOf(this)) return;  // would make a cycle
    // World values depend on the parent chain, so they must be read before Reparent changes it.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    g->Reparent(parent ? parent->GetGameObject() : nullptr);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Transform* p = Parent();
        Vector3 ps = p ? p->LossyScale() : Vector3::One();
        auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        // Divides by the new parent's scale: a world scale of 6 under a parent of 2 gives a local
        // 3.
        SceneChanges::Set(m_localScale,
                          Vector3{safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                                  safeDiv(worldScale.z, ps.z)});
    }
    // Comes last so that an override sees the new parent and the final local values.
    OnParentChanged();
}

void Transform::Serialize(Archive& ar) {
    // The archive writes straight into the fields and bypasses SceneChanges::Set, so a read has to
    // be marked here.
    if (ar.IsReading()) SceneChanges::Mark();
    ar.Value("localPosition", m_localPosition);
    ar.Value("localRotation", m_localRotation);
    ar.Value("localScale", m_localScale);
}

}  // namespace Engine
