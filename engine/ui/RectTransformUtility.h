#pragma once

#include "engine/Math.h"

namespace Engine {

class Camera;
class RectTransform;

// Conversions between screen points and UI rectangles. The camera is the canvas's event camera;
// null for an overlay canvas, whose world units are screen pixels.
class RectTransformUtility {
public:
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    // Where the screen point's ray meets the rectangle's plane; false when it runs along it.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                   const Camera* camera, Vector3& world);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                   const Camera* camera, Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                             const Camera* camera);
};

}  // namespace Engine
