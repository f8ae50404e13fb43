#pragma once

namespace Engine {
class RectTransform;
}

namespace Pellimorne::Framework::UI {

// Insets of a layout rectangle from its anchors; the other coordinate of each offset stays.
class RectTransformExtensions {
public:
    static void SetLeft(Engine::RectTransform* rt, float left);
    static void SetRight(Engine::RectTransform* rt, float right);
    static void SetTop(Engine::RectTransform* rt, float top);
    static void SetBottom(Engine::RectTransform* rt, float bottom);
};

}  // namespace Pellimorne::Framework::UI
