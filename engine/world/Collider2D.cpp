/*
 * Finds the collider under a pointer and sends mouse callbacks to its object. A press searches the
 * cameras from the top down, remembers the object hit and calls OnMouseDown; the release goes to
 * that remembered object wherever the pointer is, and a second search decides whether it counts as
 * a click. The remembered object and the blocking flag live in the engine context.
 */
#include "engine/world/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineContextState.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/world/Camera.h"
#include "engine/world/EnabledList.h"
#include "engine/world/Renderer.h"

namespace Engine {

struct ColliderState {
    Ref<GameObject> pressed;
    bool pressesBlocked = false;
};
ENGINE_CONTEXT_STATE(ColliderState);

namespace {
Ref<GameObject>& PressedObject() {
    return Context().colliders->pressed;
}

// Runs a mouse callback on every enabled behaviour of the object.
void SendMouse(GameObject* g, void (Behaviour::*fn)(), const char* what) {
    if (g == nullptr) return;
    // A callback may destroy the object, so this is checked before each further behaviour is
    // touched.
    Ref<GameObject> alive(g);
    for (Behaviour* b : g->GetComponents<Behaviour>()) {
        if (!alive) return;
        if (b->IsActiveAndEnabled()) World::Call(*b, fn, what);
    }
}
}  // namespace

void Collider2D::OnEnable() {
    EnabledList<Collider2D>::Add(this);
}

void Collider2D::OnDisable() {
    EnabledList<Collider2D>::Remove(this);
}

std::vector<Collider2D*> Collider2D::OverlapPointAll(Vector2 world) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : EnabledList<Collider2D>::Items())
        if (c->OverlapPoint(world)) out.push_back(c);
    return out;
}

Collider2D* Collider2D::PressTarget(Vector2 screen) {
    std::vector<Camera*> cameras = Camera::AllCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        const Camera& cam = **it;
        if (!cam.PixelRect().Contains(screen)) continue;
        // Only x and y are used for the overlap test, so a depth of 0 will do for a camera that
        // looks straight along z.
        Vector3 world = cam.ScreenToWorldPoint({screen.x, screen.y, 0});
        Collider2D* best = nullptr;
        SortKey bestKey;
        for (Collider2D* c : EnabledList<Collider2D>::Items()) {
            if (!cam.SeesLayer(c->GetGameObject()->Layer())) continue;
            if (!c->OverlapPoint(world)) continue;
            SortKey key;
            if (auto* r = c->GetComponent<Renderer>()) {
                key = r->SortKeyFor(cam);
            } else {
                key.distance = cam.WorldToViewportPoint(c->GetTransform()->Position()).z;
                key.sequence = c->InstanceId();
            }
            // Replaces the best when it is drawn before the candidate, so the collider drawn last
            // is left at the end.
            if (best == nullptr || bestKey.DrawnBefore(key)) {
                best = c;
                bestKey = key;
            }
        }
        // A camera with no hit falls through to the next one below.
        if (best) return best;
    }
    return nullptr;
}

void Collider2D::SetPressesBlocked(bool blocked) {
    Context().colliders->pressesBlocked = blocked;
}

void Collider2D::PointerPressed(Vector2 screen) {
    Collider2D* target = Context().colliders->pressesBlocked ? nullptr : PressTarget(screen);
    // A miss or a blocked press stores null, so the following release does nothing.
    PressedObject() = target ? target->GetGameObject() : nullptr;
    if (target) SendMouse(target->GetGameObject(), &Behaviour::OnMouseDown, "OnMouseDown");
}

void Collider2D::PointerReleased(Vector2 screen) {
    GameObject* pressed = PressedObject().Get();
    // Cleared before the callbacks run, so one press gets at most one release.
    PressedObject() = nullptr;
    if (pressed == nullptr) return;
    Ref<GameObject> alive(pressed);
    SendMouse(pressed, &Behaviour::OnMouseUp, "OnMouseUp");
    if (!alive) return;
    Collider2D* over = PressTarget(screen);
    // Compares objects, not colliders: a release over another collider of the same object is still
    // a click.
    if (over && over->GetGameObject() == pressed)
        SendMouse(pressed, &Behaviour::OnMouseUpAsButton, "OnMouseUpAsButton");
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    const Transform* t = GetTransform();
    // Borrows the object's own z so that depth does not matter. In local space scale is already
    // undone: a unit box scaled by 0.85 reaches 0.425 world units from its centre, edges included.
    Vector3 local = t->InverseTransformPoint({world.x, world.y, t->Position().z});
    return std::fabs(local.x - m_offset.x) <= m_size.x / 2 &&
           std::fabs(local.y - m_offset.y) <= m_size.y / 2;
}

void BoxCollider2D::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("size", m_size);
    ar.Value("offset", m_offset);
}

}  // namespace Engine
