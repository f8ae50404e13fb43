/*
 * Bends a text mesh by raising each vertex by a curve read at its horizontal position. Awake and
 * OnEnable fetch the rectangle and stretch the curve to its width, a size change stretches it
 * again, and ModifyMesh then applies it to the vertices.
 */
#include "framework/ui/CurvedText.h"

#include "engine/Archive.h"
#include "engine/ui/RectTransform.h"

namespace Pellimorne::Framework::UI {

// Keys must be in ascending time. Between (0, 0) and (100, 10), time 25 gives 2.5.
float FloatCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (time <= b.time) {
            const float span = b.time - a.time;
            return span <= 0 ? b.value : a.value + (b.value - a.value) * (time - a.time) / span;
        }
    }
    return keys.back().value;
}

void CurvedText::Serialize(Engine::Archive& ar) {
    Behaviour::Serialize(ar);
    // The curve's keys are not stored, just the multiplier.
    ar.Value("curveMultiplier", curveMultiplier);
}

void CurvedText::Awake() {
    rectTrans = dynamic_cast<Engine::RectTransform*>(GetTransform());
    OnRectTransformDimensionsChange();
}

void CurvedText::OnEnable() {
    rectTrans = dynamic_cast<Engine::RectTransform*>(GetTransform());
    OnRectTransformDimensionsChange();
}

void CurvedText::OnRectTransformDimensionsChange() {
    Engine::RectTransform* rect = rectTrans.Get();
    if (rect == nullptr || curveForText.keys.empty()) return;
    curveForText.keys.back().time = rect->GetRect().width;
}

void CurvedText::ModifyMesh(UIVertexList& stream) {
    Engine::RectTransform* rect = rectTrans.Get();
    if (rect == nullptr || !IsActiveAndEnabled()) return;
    // Vertex x counts from the pivot. With width 200 and pivot 0.5 the offset is 100, so x = -100
    // reads the curve at 0.
    const float offset = rect->GetRect().width * rect->Pivot().x;
    for (UIVertex& v : stream)
        v.position.y += curveForText.Evaluate(v.position.x + offset) * curveMultiplier;
}

}  // namespace Pellimorne::Framework::UI
