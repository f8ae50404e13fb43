/*
 * Fits root canvases to the screen or to their camera and works out the order in which canvases
 * are drawn. Setters that affect the fit call DriveRoot at once on an active canvas, and
 * ForceUpdateCanvases repeats it for the enabled ones after the scalers have run, because
 * DriveRoot reads the scale factor they set. Sorting and camera are looked up through the parents:
 * sorting comes from SortingCanvas and the camera from RootCanvas, so a nested canvas can take
 * them from two different ancestors.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <climits>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneChanges.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/EnabledList.h"

namespace Engine {

// May swap the object's transform for a new one, so fetch the transform again after this call
// instead of keeping an earlier pointer. Returns null when the component has no object.
RectTransform* RequireRectTransform(Component& component) {
    GameObject* g = component.GetGameObject();
    if (g == nullptr) return nullptr;
    if (auto* rt = dynamic_cast<RectTransform*>(g->GetTransform())) return rt;
    return static_cast<RectTransform*>(g->ReplaceTransform(std::make_unique<RectTransform>()));
}

void Canvas::OnAttached() {
    RequireRectTransform(*this);
}

void Canvas::OnEnable() {
    EnabledList<Canvas>::Add(this);
    Input::EnsureFrameHook();
    DriveRoot();
}

void Canvas::OnDisable() {
    EnabledList<Canvas>::Remove(this);
}

void Canvas::SetRenderMode(RenderMode mode) {
    SceneChanges::Set(m_renderMode, mode);
    if (IsActiveAndEnabled()) DriveRoot();
}

void Canvas::SetWorldCamera(Camera* camera) {
    m_worldCamera = camera;
    SceneChanges::Mark();
    if (IsActiveAndEnabled()) DriveRoot();
}

void Canvas::SetPlaneDistance(float d) {
    SceneChanges::Set(m_planeDistance, d);
    if (IsActiveAndEnabled()) DriveRoot();
}

void Canvas::SetScaleFactor(float s) {
    // The negated test also turns NaN into 1, which s <= 0 would let through.
    if (!(s > 0)) s = 1;
    SceneChanges::Set(m_scaleFactor, s);
    if (IsActiveAndEnabled()) DriveRoot();
}

// Disabled canvases are skipped, so the graphics under one belong to the next enabled canvas
// above.
Canvas* Canvas::Of(const GameObject* object) {
    for (const GameObject* g = object; g != nullptr; g = g->Parent())
        for (Canvas* c : g->GetComponents<Canvas>())
            if (c->Enabled()) return c;
    return nullptr;
}

Canvas* Canvas::ParentCanvas() const {
    const GameObject* g = GetGameObject();
    return g ? Of(g->Parent()) : nullptr;
}

Canvas* Canvas::RootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->ParentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

Canvas* Canvas::SortingCanvas() const {
    const Canvas* c = this;
    while (!c->m_overrideSorting) {
        Canvas* p = c->ParentCanvas();
        if (p == nullptr) break;
        c = p;
    }
    return const_cast<Canvas*>(c);
}

int Canvas::SortingOrder() const {
    return SortingCanvas()->m_sortingOrder;
}

const std::string& Canvas::SortingLayerName() const {
    return SortingCanvas()->m_sortingLayerName;
}

// Only the root's mode and camera count. A camera-mode root with no camera set gives null, like an
// overlay, while a world-space root falls back to the main camera.
Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    switch (root->m_renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->m_worldCamera.Get();
        case RenderMode::WorldSpace:
            return root->m_worldCamera ? root->m_worldCamera.Get() : Camera::Main();
    }
    return nullptr;
}

Vector2 Canvas::WorldToScreenPoint(Vector3 world) const {
    Camera* cam = EventCamera();
    if (cam == nullptr) return {world.x, world.y};
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

SortKey Canvas::GetSortKey() const {
    const Canvas* s = SortingCanvas();
    SortKey k;
    k.layer = SortingLayer::IndexOf(s->m_sortingLayerName);
    k.order = s->m_sortingOrder;
    Camera* cam = EventCamera();
    // Distance is the depth of the sorting canvas, not of this one, so a nested canvas shares its
    // place. Without a camera it is 0.
    k.distance = cam ? cam->WorldToViewportPoint(s->GetTransform()->Position()).z : 0;
    k.sequence = s->InstanceId();
    return k;
}

std::vector<Canvas*> Canvas::SortingCanvasesInDrawOrder() {
    struct Entry {
        Canvas* canvas;
        int group;
        SortKey key;
        size_t index;
    };
    std::vector<Camera*> cameras = Camera::AllCameras();
    std::vector<Entry> entries;
    ForEachGameObject([&](GameObject& g) {
        for (Canvas* c : g.GetComponents<Canvas>()) {
            // Canvases that follow a parent's sorting get no entry, as their place is that of
            // their sorting canvas.
            if (!c->Enabled() || c->SortingCanvas() != c) continue;
            Camera* cam = c->EventCamera();
            // The group is the camera's index in AllCameras, and INT_MAX puts canvases without a
            // camera last. With two cameras the groups are 0, 1 and INT_MAX.
            int group = INT_MAX;
            if (cam != nullptr) {
                auto it = std::find(cameras.begin(), cameras.end(), cam);
                if (it == cameras.end()) continue;  // its camera draws nothing
                group = static_cast<int>(it - cameras.begin());
            }
            entries.push_back({c, group, c->GetSortKey(), entries.size()});
        }
    });
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
        if (a.key.order != b.key.order) return a.key.order < b.key.order;
        // Farther canvases come first so that nearer ones are drawn over them; full ties keep the
        // order in which the objects were visited.
        if (a.key.distance != b.key.distance) return a.key.distance > b.key.distance;
        return a.index < b.index;
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.canvas);
    return out;
}

void Canvas::DriveRoot() {
    // Nested and world-space canvases keep the layout they were given.
    if (!IsRootCanvas() || m_renderMode == RenderMode::WorldSpace) return;
    auto* rt = dynamic_cast<RectTransform*>(GetTransform());
    if (rt == nullptr) return;
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    // Serialize fills the field without the setter's check, so a value of zero or less is caught
    // here before the divisions.
    const float sf = m_scaleFactor > 0 ? m_scaleFactor : 1;
    Camera* cam = m_renderMode == RenderMode::ScreenSpaceCamera ? m_worldCamera.Get() : nullptr;

    Vector2 size{w / sf, h / sf};
    // Compares before writing because this runs every frame. The anchored position is passed back
    // unchanged, as the world position is set below.
    if (rt->AnchorMin() != Vector2{} || rt->AnchorMax() != Vector2{} ||
        rt->Pivot() != Vector2{0.5f, 0.5f} || rt->SizeDelta() != size)
        rt->SetLayout({}, {}, {0.5f, 0.5f}, size, rt->AnchoredPosition());

    Vector3 position{w / 2, h / 2, 0};
    Quaternion rotation;
    float scale = sf;
    if (cam != nullptr) {
        const Transform* ct = cam->GetTransform();
        rotation = ct->Rotation();
        position = ct->Position() + rotation * Vector3{0, 0, m_planeDistance};
        // The view is 2 * OrthographicSize world units high and the canvas h / sf units. With size
        // 5, h 1000 and sf 2 the scale is 10 * 2 / 1000 = 0.02, and 500 canvas units * 0.02 fill
        // the 10 world units.
        scale = h > 0 ? 2 * cam->OrthographicSize() * sf / h : 1;
    }
    if (rt->Position() != position) rt->SetPosition(position);
    if (rt->Rotation() != rotation) rt->SetRotation(rotation);
    Transform* parent = rt->Parent();
    Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
    // The wanted scale is in world terms, so the parent's scale is divided out. A parent axis
    // scaled to 0 gives 0 instead of infinity.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    Vector3 local{div(scale, ps.x), div(scale, ps.y), div(scale, ps.z)};
    if (rt->LocalScale() != local) rt->SetLocalScale(local);
}

void Canvas::ForceUpdateCanvases() {
    CanvasScaler::ApplyAll();
    // Loops over a copy, so a change to the enabled list during the loop does not invalidate the
    // iteration.
    std::vector<Canvas*> canvases = EnabledList<Canvas>::Items();
    for (Canvas* c : canvases) c->DriveRoot();
}

void Canvas::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("renderMode", m_renderMode);
    ar.Value("worldCamera", m_worldCamera);
    ar.Value("planeDistance", m_planeDistance);
    ar.Value("scaleFactor", m_scaleFactor);
    ar.Value("overrideSorting", m_overrideSorting);
    ar.Value("sortingOrder", m_sortingOrder);
    ar.Value("sortingLayerName", m_sortingLayerName);
}

}  // namespace Engine
