#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "framework/ui/UIVertex.h"

namespace Engine {
class RectTransform;
}

namespace Pellimorne::Framework::UI {

// A curve of keys (time, value), straight between keys and flat beyond the ends.
struct FloatCurve {
    struct Key {
        float time = 0;
        float value = 0;
    };
    std::vector<Key> keys;
    float Evaluate(float time) const;
};

// Bends a text along a curve: each vertex rises by the curve at its distance from the
// rectangle's left edge. The mesh is a triangle stream.
class CurvedText : public Engine::Behaviour {
    PELLI_COMPONENT(CurvedText, "Pellimorne.Framework.UI.CurvedText")
public:
    FloatCurve curveForText{{{0, 0}, {1, 10}}};
    float curveMultiplier = 1;
    Engine::Ref<Engine::RectTransform> rectTrans;

    void ModifyMesh(UIVertexList& stream);
    // The curve's last key follows the rectangle's width, keeping its value.
    void OnRectTransformDimensionsChange();
    void Awake() override;
    void OnEnable() override;
    void Serialize(Engine::Archive& ar) override;
};

}  // namespace Pellimorne::Framework::UI
