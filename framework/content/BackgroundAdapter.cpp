/*
 * Finds the parent canvas scaler once, then sets a uniform scale from the rectangle and the
 * reference size.
 */
#include "framework/content/BackgroundAdapter.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace vaxo {

void BackgroundAdapter::Adapt() {
    if (!m_searched) {
        // Set even when no scaler is found, so the parent search is not repeated every frame.
        m_searched = true;
        m_scaler = GetGameObject()->GetComponentInParent<Engine::CanvasScaler>();
    }
    auto* rect = dynamic_cast<Engine::RectTransform*>(GetTransform());
    Engine::CanvasScaler* scaler = m_scaler.Get();
    if (rect == nullptr || scaler == nullptr) return;
    Engine::Vector2 reference = scaler->ReferenceResolution();
    if (reference.x <= 0 || reference.y <= 0) return;
    Engine::Rect r = rect->GetRect();
    // For a 1080x1920 reference, a 540x2880 rectangle gives max(0.5, 1.5) = 1.5.
    float s = std::max(r.width / reference.x, r.height / reference.y);
    rect->SetLocalScale({s, s, s});
}

}  // namespace vaxo
