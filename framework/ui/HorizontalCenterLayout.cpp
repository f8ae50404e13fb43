/*
 * Lays out the active children in two passes, first adding up their widths and then placing them
 * from the left edge of that total.
 */
#include "framework/ui/HorizontalCenterLayout.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Pellimorne::Framework::UI {

void HorizontalCenterLayout::Arrange() {
    Engine::Transform* self = GetTransform();
    std::vector<Engine::RectTransform*> children;
    float total = 0;
    for (int i = 0; i < self->ChildCount(); ++i) {
        auto* child = dynamic_cast<Engine::RectTransform*>(self->GetChild(i));
        if (child == nullptr || !child->GetGameObject()->ActiveSelf()) continue;
        children.push_back(child);
        total += child->GetRect().width;
    }
    if (children.empty()) return;
    total += spacing * static_cast<float>(children.size() - 1);
    // Widths 100 and 60 with spacing 40 total 200, so left starts at -100. With pivots of 0.5 the
    // children land at -50 and 70; the pivot term keeps other pivots from shifting the row.
    float left = -total / 2;
    for (Engine::RectTransform* child : children) {
        const float width = child->GetRect().width;
        const Engine::Vector2 pivot = child->Pivot();
        const Engine::Vector2 at = child->AnchoredPosition();
        child->SetAnchoredPosition({left + width * pivot.x, at.y});
        left += width + spacing;
    }
}

void HorizontalCenterLayout::Serialize(Engine::Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("spacing", spacing);
}

}  // namespace Pellimorne::Framework::UI
