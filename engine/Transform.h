#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SceneChanges.h"

namespace Engine {

// Position, rotation and scale of an object relative to its parent. The hierarchy itself is kept
// by GameObject; these calls are the usual views of it.
class Transform : public Component {
    PELLI_COMPONENT(Transform, "Engine.Transform")
public:
    Vector3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p) { SceneChanges::Set(m_localPosition, p); }
    Quaternion LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion q) { SceneChanges::Set(m_localRotation, q); }
    Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) {
        SceneChanges::Set(m_localRotation, Quaternion::Euler(e.x, e.y, e.z));
    }
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s) { SceneChanges::Set(m_localScale, s); }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Hierarchy.
    Transform* Parent() const;
    // Moves this object under a new parent (null: a root of its scene). With worldPositionStays the
    // world position, rotation and scale are kept; otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    // A descendant by a "/"-separated path of names; null if there is none.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    Transform* Root() const;

    void Serialize(Archive& ar) override;

    // Called when the parent changes; RectTransform re-lays itself out.
    virtual void OnParentChanged() {}

protected:
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale{1, 1, 1};
};

}  // namespace Engine
