/*
 * Converts points between world, viewport and screen space for an orthographic camera and finds
 * the enabled cameras. Viewport space is the hub: the world and screen conversions are chained
 * through it, and the pixel rectangle ties it to the current screen size. Cameras are found
 * through the enabled list, which they join and leave as they are enabled and disabled.
 */
#include "engine/world/Camera.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/world/EnabledList.h"

namespace Engine {

void Camera::OnEnable() {
    EnabledList<Camera>::Add(this);
}

void Camera::OnDisable() {
    EnabledList<Camera>::Remove(this);
}

Camera* Camera::Main() {
    // The tag is read at each call, so a camera tagged after it was enabled is still found; among
    // several, the one enabled first wins.
    for (Camera* c : EnabledList<Camera>::Items())
        if (c->GetGameObject()->Tag() == "MainCamera") return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    // Sorts a copy, as the shared list must keep its enabling order; the stable sort leaves
    // cameras of equal depth in that order.
    std::vector<Camera*> out = EnabledList<Camera>::Items();
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->m_depth < b->m_depth; });
    return out;
}

struct Rect Camera::PixelRect() const {
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    return {m_rect.x * w, m_rect.y * h, m_rect.width * w, m_rect.height * h};
}

float Camera::Aspect() const {
    struct Rect p = PixelRect();
    return p.height > 0 ? p.width / p.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform* t = GetTransform();
    // Undoes the camera's position, then its rotation; its scale plays no part. With size 12 and
    // aspect 0.45 the view is 10.8 wide, so a point 5.4 to the right gives 5.4 / 10.8 + 0.5 = 1.
    Vector3 p = t->Rotation().Inverse() * (world - t->Position());
    float height = 2 * m_orthographicSize;
    float width = height * Aspect();
    return {width != 0 ? p.x / width + 0.5f : 0.5f, height != 0 ? p.y / height + 0.5f : 0.5f, p.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Transform* t = GetTransform();
    float height = 2 * m_orthographicSize;
    float width = height * Aspect();
    Vector3 p{(v.x - 0.5f) * width, (v.y - 0.5f) * height, v.z};
    return t->Position() + t->Rotation() * p;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    // Results are not clamped: a point outside the camera's rectangle falls outside 0 to 1.
    struct Rect p = PixelRect();
    return {p.width != 0 ? (s.x - p.x) / p.width : 0, p.height != 0 ? (s.y - p.y) / p.height : 0,
            s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    struct Rect p = PixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

void Camera::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("orthographicSize", m_orthographicSize);
    ar.Value("depth", m_depth);
    ar.Value("cullingMask", m_cullingMask);
    ar.Value("nearClipPlane", m_near);
    ar.Value("farClipPlane", m_far);
    ar.Value("backgroundColor", m_backgroundColor);
    ar.Value("rect", m_rect);
}

}  // namespace Engine
