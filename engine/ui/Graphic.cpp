/*
 * Works out which graphics the pointer can hit and builds the list of graphics to draw. For
 * drawing, each sorting canvas gets a walker that goes down its hierarchy, parent before children,
 * and appends items to one shared list, so later items lie on top. Masks narrow a screen rectangle
 * on the way down. Hit testing goes the other way, from the graphic up through its parents, asking
 * each mask about the point.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

void Graphic::OnAttached() {
    RequireRectTransform(*this);
}

// Null when the object has a plain transform; the callers here check for that.
RectTransform* Graphic::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(GetTransform());
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::Of(GetGameObject());
}

// Alphas multiply: colour 0.8, tint 0.5, renderer 1 and groups 0.5 give 0.2. The renderer and
// group alphas leave red, green and blue alone.
Color Graphic::DrawColor() const {
    Color c{m_color.r * m_tint.r, m_color.g * m_tint.g, m_color.b * m_tint.b,
            m_color.a * m_tint.a * m_rendererAlpha};
    c.a *= CanvasGroup::AlphaOf(GetGameObject());
    return c;
}

// Tests only geometry and masks. It does not read the raycast target flag or the enabled state, so
// a caller has to check those.
bool Graphic::Raycast(Vector2 screen, const Camera* eventCamera) const {
    const RectTransform* rt = GetRectTransform();
    if (rt == nullptr ||
        !RectTransformUtility::RectangleContainsScreenPoint(*rt, screen, eventCamera))
        return false;
    // Masks above it clip it, up to a canvas that sorts on its own.
    for (const GameObject* g = GetGameObject(); g != nullptr; g = g->Parent()) {
        for (Mask* m : g->GetComponents<Mask>())
            if (m->Enabled() && !m->IsRaycastLocationValid(screen, eventCamera)) return false;
        // Only a flag here, so masks on the canvas's own object are still asked before the climb
        // ends.
        bool stop = false;
        for (Canvas* c : g->GetComponents<Canvas>())
            if (c->Enabled() && c->OverrideSorting()) stop = true;
        if (stop) break;
    }
    return true;
}

namespace {

struct Walker {
    Canvas* sorting;
    Camera* camera;
    std::vector<UiDrawItem>& out;

    void Screen(const RectTransform& rt, Vector2 corners[4]) const {
        Vector3 world[4];
        rt.GetWorldCorners(world);
        for (int i = 0; i < 4; ++i)
            corners[i] = RectTransformUtility::WorldToScreenPoint(camera, world[i]);
    }

    // The clip is passed by value, so narrowing it for one branch leaves its siblings untouched.
    void Visit(GameObject& g, bool clipped, struct Rect clip) {
        if (!g.ActiveInHierarchy()) return;
        // One pass over the components, nothing allocated: this runs for every node every frame.
        Mask* mask = nullptr;
        bool graphics = false;
        for (const auto& component : g.Components()) {
            Component* c = component.get();
            if (auto* canvas = ComponentCast<Canvas>(c)) {
                // Such a canvas gets its own walker, so going on would draw its subtree twice. The
                // walker's own canvas must pass, or nothing would be drawn. Items are added only
                // after this loop, so returning leaves no partial output.
                if (canvas->Enabled() && canvas != sorting && canvas->SortingCanvas() == canvas)
                    return;  // drawn apart
            } else if (auto* m = ComponentCast<Mask>(c)) {
                if (m->Enabled()) mask = m;
            } else if (!graphics && ComponentCast<Graphic>(c)) {
                graphics = true;
            }
        }
        if (graphics && !(mask && !mask->ShowMaskGraphic())) {
            for (const auto& component : g.Components()) {
                auto* graphic = ComponentCast<Graphic>(component.get());
                if (graphic == nullptr || !graphic->Enabled()) continue;
                RectTransform* rt = graphic->GetRectTransform();
                if (rt == nullptr) continue;
                UiDrawItem& item = out.emplace_back();
                item.graphic = graphic;
                item.canvas = sorting;
                item.camera = camera;
                Screen(*rt, item.corners);
                item.color = graphic->DrawColor();
                // The clip from above; the object's own mask is applied further down and affects
                // only its children.
                item.clipped = clipped;
                item.clipRect = clip;
            }
        }
        if (mask) {
            if (auto* rt = dynamic_cast<RectTransform*>(g.GetTransform())) {
                Vector2 c[4];
                Screen(*rt, c);
                // The clip is the upright box around the corners, so a rotated mask clips to a
                // larger area than its shape.
                float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
                for (int i = 1; i < 4; ++i) {
                    x0 = std::min(x0, c[i].x);
                    x1 = std::max(x1, c[i].x);
                    y0 = std::min(y0, c[i].y);
                    y1 = std::max(y1, c[i].y);
                }
                if (clipped) {
                    x0 = std::max(x0, clip.xMin());
                    y0 = std::max(y0, clip.yMin());
                    x1 = std::min(x1, clip.xMax());
                    y1 = std::min(y1, clip.yMax());
                }
                // Masks that do not overlap would give a negative size, such as x0 200 and x1 100;
                // it becomes 0, and the children stay clipped to an empty rectangle.
                clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
                clipped = true;
            }
        }
        for (size_t i = 0; i < g.Children().size(); ++i) Visit(*g.Children()[i], clipped, clip);
    }
};

}  // namespace

// Appends without clearing, so the caller decides what the list already holds.
void Graphic::CollectDrawList(std::vector<UiDrawItem>& out) {
    for (Canvas* c : Canvas::SortingCanvasesInDrawOrder()) {
        Walker w{c, c->EventCamera(), out};
        w.Visit(*c->GetGameObject(), false, {});
    }
}

std::vector<UiDrawItem> Graphic::DrawList() {
    std::vector<UiDrawItem> out;
    CollectDrawList(out);
    return out;
}

// Tint and renderer alpha are not saved.
void Graphic::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("color", m_color);
    ar.Value("raycastTarget", m_raycastTarget);
}

}  // namespace Engine
