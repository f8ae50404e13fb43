/*
 * Projects scene points through a scene camera and places UI elements at the matching spot. The
 * component holds the settings, and its setters copy them into a lazily created WorldUIBinding
 * through UpdateBinding and the subclass's OnWorldUIBinding. LateUpdate then asks IsNeedUpdate
 * whether the point is in view and lets the binding do the projection and placement. Two dirty
 * flags take part: the component's lets one update through even when out of view, and the
 * binding's forces a write even when the projected point has not changed.
 */
#include "framework/ui/WorldUI.h"

#include <algorithm>
#include <exception>

#include "engine/Application.h"
#include "engine/Archive.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "framework/core/Log.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::Framework::UI {

using Engine::Vector3;

namespace {

bool CameraOn(const Engine::Camera* camera) {
    return camera != nullptr && camera->IsActiveAndEnabled();
}

// The window manager's UI camera, without making the window manager.
Engine::Camera* UICamera() {
    // Null is a usable answer: ScenePosition2UIPosition then works in screen pixels. Both tests
    // come before GetCamera so that it is not asked for a camera when no names are registered.
    if (UIManager::Existing() == nullptr || UIManager::GetCameraNames().empty()) return nullptr;
    return UIManager::GetCamera();
}

// Puts the target at the world origin; false when it is already there.
bool ToOrigin(Engine::Transform* target) {
    // The result tells IsWorldPositionInView whether anything moved, so a target already resting
    // at the origin does not ask for another update.
    if (target == nullptr || target->Position() == Vector3::Zero()) return false;
    target->SetPosition(Vector3::Zero());
    return true;
}

}  // namespace

// Binding
// ------------------------------------------------------------------------------------------

void WorldUIBinding::SetSceneCamera(Engine::Camera* camera) {
    m_sceneCamera = camera;
    m_IsDirty = true;
}
void WorldUIBinding::SetWorldOffset(Vector3 v) {
    m_WorldOffset = v;
    m_IsDirty = true;
}
void WorldUIBinding::SetUiOffset(Vector3 v) {
    m_UIOffset = v;
    // m_OldPos is stored without the UI offset, so over a still target a new offset would go
    // unnoticed if the flag were not set.
    m_IsDirty = true;
}

void WorldUIBinding::Set(Engine::Transform* ui, Vector3 position, Vector3 uiOffset,
                         Vector3 worldOffset) {
    m_TargetUI = ui;
    // Clears what an earlier Transform binding left behind. Edge limits are not offered in this
    // mode, so m_HasEdge goes off too.
    m_TargetObject = nullptr;
    m_TargetPosition = position;
    m_UIOffset = uiOffset;
    m_WorldOffset = worldOffset;
    m_BindMode = BindMode::Position;
    m_HasEdge = false;
    m_IsDirty = true;
}

void WorldUIBinding::Set(Engine::Transform* ui, Engine::Transform* worldObj, bool edge,
                         Vector3 uiOffset, Vector3 worldOffset, float minX, float maxX, float minY,
                         float maxY) {
    m_TargetUI = ui;
    m_TargetObject = worldObj;
    m_UIOffset = uiOffset;
    m_WorldOffset = worldOffset;
    m_BindMode = BindMode::Transform;
    // The limits are stored either way, but Apply reads them only while this flag is set.
    m_HasEdge = edge;
    m_EdgeMinX = minX;
    m_EdgeMaxX = maxX;
    m_EdgeMinY = minY;
    m_EdgeMaxY = maxY;
    m_IsDirty = true;
}

Vector3 WorldUIBinding::ScenePosition2UIPosition(const Engine::Camera* sceneCamera,
                                                 const Engine::Camera* uiCamera,
                                                 Vector3 posInScene) {
    // The viewport runs from 0 to 1 across the screen, which makes it the common ground of both
    // cameras. Without a UI camera, (0.5, 0.5) on a 1080 by 1920 screen becomes (540, 960, 0).
    const Vector3 viewport = sceneCamera->WorldToViewportPoint(posInScene);
    if (uiCamera != nullptr) return uiCamera->ViewportToWorldPoint(viewport);
    // An overlay canvas: its world units are screen pixels.
    return {viewport.x * static_cast<float>(Engine::Screen::Width()),
            viewport.y * static_cast<float>(Engine::Screen::Height()), 0};
}

void WorldUIBinding::ScenePosition2UIPosition(const Engine::Camera* sceneCamera,
                                              const Engine::Camera* uiCamera, Vector3 posInScene,
                                              Engine::Transform* uiTarget, Vector3 offset) {
    if (sceneCamera == nullptr || uiTarget == nullptr) return;
    uiTarget->SetPosition(ScenePosition2UIPosition(sceneCamera, uiCamera, posInScene));
    Vector3 local = uiTarget->LocalPosition();
    local.z = 0;
    // The local depth is zeroed before the offset is added, so a z in the offset is kept.
    uiTarget->SetLocalPosition(local + offset);
}

// Places the target in a fixed order: world offset, projection, flattening, edge clamp, UI offset.
// With no scene camera nothing is touched; with one that is switched off the target is sent to the
// origin, even if nothing is bound yet.
void WorldUIBinding::Apply() {
    Engine::Camera* camera = m_sceneCamera.Get();
    if (camera == nullptr) return;
    Engine::Transform* target = m_TargetUI.Get();
    if (!CameraOn(camera)) {
        ToOrigin(target);
        return;
    }
    if (m_BindMode == BindMode::None || target == nullptr) return;
    Vector3 point = m_TargetPosition;
    if (m_BindMode == BindMode::Transform) {
        Engine::Transform* followed = m_TargetObject.Get();
        if (followed == nullptr) return;
        point = followed->Position();
    }
    // Added before the projection, so this offset is in scene units and its size on screen depends
    // on the camera.
    point = point + m_WorldOffset;
    const Vector3 ui = ScenePosition2UIPosition(camera, UICamera(), point);
    // Compares bare projections, before clamping and UI offset. Comparing with the target's final
    // position would differ whenever either of those applies.
    if (!m_IsDirty && ui == m_OldPos) return;
    m_IsDirty = false;
    m_OldPos = ui;
    target->SetPosition(ui);
    Vector3 local = target->LocalPosition();
    // The projection can carry the scene point's depth, so the element is put back into its
    // parent's plane.
    local.z = 0;
    target->SetLocalPosition(local);
    if (m_HasEdge) {
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(target)) {
            Engine::Vector2 p = rect->AnchoredPosition();
            // std::clamp needs its low bound not above its high one. The inner max ensures that:
            // limits of 10 and 5 become 10 and 10, which pins the value to 10.
            p.x = std::clamp(p.x, m_EdgeMinX, std::max(m_EdgeMinX, m_EdgeMaxX));
            p.y = std::clamp(p.y, m_EdgeMinY, std::max(m_EdgeMinY, m_EdgeMaxY));
            rect->SetAnchoredPosition(p);
        }
    }
    // Coming after the clamp, the UI offset can carry the element beyond the edge limits.
    target->SetLocalPosition(target->LocalPosition() + m_UIOffset);
}

void WorldUIBinding::Update() {
    try {
        Apply();
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

// The component
// ------------------------------------------------------------------------------------

void WorldUI::Serialize(Engine::Archive& ar) {
    // The binding itself is not stored, and nothing here creates it. It appears once a setter runs
    // UpdateBinding with a target UI set.
    Behaviour::Serialize(ar);
    ar.Value("WorldCamera", m_worldCamera);
    ar.Value("m_TargetUI", m_TargetUI);
    ar.Value("m_WorldOffset", m_WorldOffset);
    ar.Value("m_UIOffset", m_UIOffset);
    ar.Value("m_HasEdge", m_HasEdge);
    ar.Value("m_EdgeMinX", m_EdgeMinX);
    ar.Value("m_EdgeMaxX", m_EdgeMaxX);
    ar.Value("m_EdgeMinY", m_EdgeMinY);
    ar.Value("m_EdgeMaxY", m_EdgeMaxY);
}

WorldUIBinding& WorldUI::EnsureBinding() {
    if (!m_Binding) {
        m_Binding = std::make_unique<WorldUIBinding>();
        // Picks up a camera that was set before the binding existed; later changes are passed on
        // by SetWorldCamera.
        m_Binding->SetSceneCamera(m_worldCamera.Get());
    }
    return *m_Binding;
}

void WorldUI::SetWorldCamera(Engine::Camera* camera) {
    m_worldCamera = camera;
    if (m_Binding) m_Binding->SetSceneCamera(camera);
}
void WorldUI::SetWorldOffset(Vector3 v) {
    m_WorldOffset = v;
    UpdateBinding();
}
void WorldUI::SetUiOffset(Vector3 v) {
    m_UIOffset = v;
    UpdateBinding();
}
void WorldUI::SetTargetUI(Engine::Transform* t) {
    m_TargetUI = t;
    UpdateBinding();
}

void WorldUI::UpdateBinding() {
    // Without a UI target the setters only store their values. SetTargetUI comes through here too
    // and hands over what was stored, so the setters can be called in any order.
    if (!m_TargetUI) return;
    m_IsDirty = true;
    OnWorldUIBinding();
}

bool WorldUI::IsWorldPositionInView(Vector3 pos) {
    Engine::Camera* camera = m_worldCamera.Get();
    if (camera == nullptr) return false;
    // True here means that the target was just moved, not that the point is in view. It lets one
    // more update through; on the next frame the target is at the origin already and the answer is
    // false.
    if (!CameraOn(camera)) return ToOrigin(m_TargetUI.Get());
    m_ViewPos = camera->WorldToViewportPoint(pos);
    // For example, 1.15 is 15 % past the right edge and still counts, while 1.25 does not. The
    // margin lets an element slide off the screen before it stops.
    auto in = [](float v) { return v >= -0.2f && v <= 1.2f; };
    return in(m_ViewPos.x) && in(m_ViewPos.y);
}

void WorldUI::ClearResetOnDespawn() {
    m_worldCamera = nullptr;
    // Without a binding LateUpdate returns at once. The UI target and the offsets stay set, so a
    // reused object needs a new camera and a setter that binds again.
    m_Binding.reset();
}

void WorldUI::LateUpdate() {
    if (!m_Binding) return;
    // IsNeedUpdate is called first even when the flag is set, because it also refreshes m_ViewPos
    // and moves the target to the origin when the camera is off.
    if (!IsNeedUpdate() && !m_IsDirty) return;
    m_IsDirty = false;
    m_Binding->Update();
}

void WorldUIBindPos::SetFollowPosition(Vector3 p) {
    m_FollowPosition = p;
    UpdateBinding();
}

void WorldUIBindPos::OnWorldUIBinding() {
    // The component's edge fields are not passed on: this binding is not clamped.
    EnsureBinding().Set(m_TargetUI.Get(), m_FollowPosition, m_UIOffset, m_WorldOffset);
}

bool WorldUIBindPos::IsNeedUpdate() {
    if (m_worldCamera.Get() == nullptr) return false;
    return IsWorldPositionInView(m_FollowPosition);
}

void WorldUIBindTransform::SetFollowTransform(Engine::Transform* t) {
    m_FollowObject = t;
    UpdateBinding();
}

void WorldUIBindTransform::OnWorldUIBinding() {
    Engine::Transform* followed = m_FollowObject.Get();
    // With nothing to follow, an existing binding is left as it is, not cleared.
    if (followed == nullptr) return;
    EnsureBinding().Set(m_TargetUI.Get(), followed, m_HasEdge, m_UIOffset, m_WorldOffset,
                        m_EdgeMinX, m_EdgeMaxX, m_EdgeMinY, m_EdgeMaxY);
}

bool WorldUIBindTransform::IsNeedUpdate() {
    Engine::Transform* followed = m_FollowObject.Get();
    // Once the followed object is gone no update is asked for, and the element stays where it was
    // last placed.
    if (m_worldCamera.Get() == nullptr || followed == nullptr) return false;
    return IsWorldPositionInView(followed->Position());
}

void WorldUIBindTransform::ClearResetOnDespawn() {
    // With m_FollowObject already null, this only marks the component dirty and cannot bind anew.
    // The base call then drops the camera and the binding.
    m_FollowObject = nullptr;
    UpdateBinding();
    WorldUI::ClearResetOnDespawn();
}

}  // namespace Pellimorne::Framework::UI
