/*
 * Converts between screen points, world points and a rectangle's own space. The containment test
 * builds on the local conversion, which builds on a ray meeting the rectangle's plane. A null
 * camera means that world x and y are screen pixels.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"

namespace Engine {

namespace {
float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
}  // namespace

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (camera == nullptr) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              Vector2 screen, const Camera* camera,
                                                              Vector3& world) {
    // Without a camera the ray starts at the pixel and runs along z.
    Vector3 origin{screen.x, screen.y, 0};
    Vector3 dir{0, 0, 1};
    if (camera != nullptr) {
        origin = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        dir = camera->GetTransform()->Rotation() * Vector3{0, 0, 1};
    }
    Vector3 normal = rect.Rotation() * Vector3{0, 0, 1};
    float along = Dot(dir, normal);
    // The plane is edge-on to the ray, so there is no single meeting point; world is left
    // untouched.
    if (std::fabs(along) < 1e-6f) return false;
    // Distance along the ray, negative when the plane lies behind the origin. A facing rectangle 5
    // units ahead gives 5.
    float t = Dot(rect.Position() - origin, normal) / along;
    world = origin + dir * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vector2 screen, const Camera* camera,
                                                              Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    Vector3 l = rect.InverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    struct Rect r = rect.GetRect();
    // Compared in the rectangle's own space, so rotation and scale are accounted for. All four
    // edges count as inside.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace Engine
