/*
 * Turns the screen size into a scale factor and hands it to the canvas on the same object.
 * Enabling applies it at once, and ApplyAll applies it again for the enabled scalers, so setters
 * here only store values that take effect at the next Apply.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/world/EnabledList.h"

namespace Engine {

namespace {
constexpr float kDefaultDpi = 96;
}  // namespace

void CanvasScaler::OnAttached() {
    RequireRectTransform(*this);
}

void CanvasScaler::OnEnable() {
    EnabledList<CanvasScaler>::Add(this);
    Apply();
}

void CanvasScaler::OnDisable() {
    EnabledList<CanvasScaler>::Remove(this);
    // Puts back the neutral scale, since nothing else would undo the last one applied.
    if (Canvas* c = GetComponent<Canvas>()) c->SetScaleFactor(1);
}

float CanvasScaler::ScaleFor(float w, float h) const {
    switch (m_mode) {
        case ScaleMode::ConstantPixelSize:
            return m_scaleFactor > 0 ? m_scaleFactor : 1;
        case ScaleMode::ConstantPhysicalSize: {
            float dpi = Screen::Dpi();
            // A 192 dpi screen gets 2; a dpi that is not positive gets 1.
            return dpi > 0 ? dpi / kDefaultDpi : 1;
        }
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (m_referenceResolution.x <= 0 || m_referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
    float rw = w / m_referenceResolution.x, rh = h / m_referenceResolution.y;
    switch (m_matchMode) {
        case ScreenMatchMode::Expand:
            // The smaller ratio makes the canvas at least as large as the reference on both axes;
            // the larger one below makes it at most as large.
            return std::min(rw, rh);
        case ScreenMatchMode::Shrink:
            return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending logarithms lets doubling and halving cancel out: ratios 2 and 0.5 at match 0.5 give
    // logs 1 and -1, so the scale is 1, where a plain average would give 1.25.
    float logW = std::log2(rw), logH = std::log2(rh);
    return std::exp2(logW + (logH - logW) * m_match);
}

void CanvasScaler::Apply() {
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->IsRootCanvas()) return;
    float s = ScaleFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    if (canvas->ScaleFactor() != s) canvas->SetScaleFactor(s);
}

void CanvasScaler::ApplyAll() {
    std::vector<CanvasScaler*> scalers = EnabledList<CanvasScaler>::Items();
    for (CanvasScaler* s : scalers) s->Apply();
}

void CanvasScaler::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("uiScaleMode", m_mode);
    ar.Value("scaleFactor", m_scaleFactor);
    ar.Value("referenceResolution", m_referenceResolution);
    ar.Value("screenMatchMode", m_matchMode);
    ar.Value("matchWidthOrHeight", m_match);
    ar.Value("referencePixelsPerUnit", m_referencePixelsPerUnit);
}

}  // namespace Engine
