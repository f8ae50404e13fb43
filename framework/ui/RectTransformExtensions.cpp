/*
 * Sets one edge of a rectangle as an inset from its anchors. Positive values move the edge inward,
 * so right and top are negated: SetRight(10) stores -10 as the x of the maximum offset.
 */
#include "framework/ui/RectTransformExtensions.h"

#include "engine/ui/RectTransform.h"

namespace Pellimorne::Framework::UI {

void RectTransformExtensions::SetLeft(Engine::RectTransform* rt, float left) {
    rt->SetOffsetMin({left, rt->OffsetMin().y});
}

void RectTransformExtensions::SetRight(Engine::RectTransform* rt, float right) {
    rt->SetOffsetMax({-right, rt->OffsetMax().y});
}

void RectTransformExtensions::SetTop(Engine::RectTransform* rt, float top) {
    rt->SetOffsetMax({rt->OffsetMax().x, -top});
}

void RectTransformExtensions::SetBottom(Engine::RectTransform* rt, float bottom) {
    rt->SetOffsetMin({rt->OffsetMin().x, bottom});
}

}  // namespace Pellimorne::Framework::UI
