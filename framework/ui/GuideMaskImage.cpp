/*
 * Draws a dark screen with a hole in it out of plain images and decides which taps the mask takes.
 * The material's values are read anew in every late update, so a caller only writes parameters and
 * the pieces follow in the same or the next frame. Layout turns centre and half sizes from canvas
 * units into this rectangle's units, then fits four bands around the hole's box and, for a circle,
 * a ring over it. Taps do not depend on the drawn hole: they go by the graphic's own test and then
 * the tap filter.
 */
#include "framework/ui/GuideMaskImage.h"

#include <algorithm>
#include <cmath>

#include "engine/Archive.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/GuidanceEventPenetrate.h"

namespace Pellimorne::Framework::UI {

namespace {
// The position in this list is the piece's index, with the ring at 4. Existing children are found
// again by these names.
constexpr const char* kPieceNames[5] = {"MaskTop", "MaskBottom", "MaskLeft", "MaskRight",
                                        "MaskRing"};
}  // namespace

// An unset name gives a default vector, so callers that must tell unset from zero ask HasProperty
// first.
Engine::Vector4 GuideMaskMaterial::GetVector(const std::string& name) const {
    auto it = m_values.find(name);
    return it != m_values.end() ? it->second : Engine::Vector4{};
}

bool GuideMaskImage::Raycast(Engine::Vector2 screen, const Engine::Camera* eventCamera) const {
    if (!Graphic::Raycast(screen, eventCamera)) return false;
    const auto* filter = GetGameObject()->GetComponent<GuidanceEventPenetrate>();
    return filter == nullptr || filter->IsRaycastLocationValid(screen, eventCamera);
}

void GuideMaskImage::Awake() {
    // Nothing of its own is drawn: the pieces are.
    SetColor(Engine::Color(0, 0, 0, 0));
    for (int i = 0; i < 5; ++i) Piece(i);
    Layout();
}

// Returns the cached image, else adopts a child of the right name, else builds one. An adopted
// child must already have a RectTransform, because Layout casts to it unchecked.
Engine::Image* GuideMaskImage::Piece(int index) {
    if (Engine::Image* image = m_pieces[index].Get()) return image;
    Engine::GameObject* go = nullptr;
    for (const auto& child : GetGameObject()->Children())
        if (child->Name() == kPieceNames[index]) go = child.get();
    if (go == nullptr) {
        go = Engine::GameObject::Create(kPieceNames[index], GetTransform());
        go->SetLayer(GetGameObject()->Layer());
        auto* rt = static_cast<Engine::RectTransform*>(
            go->ReplaceTransform(std::make_unique<Engine::RectTransform>()));
        // Everything is centred so that Layout can place a piece by its middle and its size.
        rt->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    }
    auto* image = go->GetComponent<Engine::Image>();
    if (image == nullptr) image = go->AddComponent<Engine::Image>();
    // The pieces stay out of tap handling; otherwise a band could take a tap that the mask's
    // filter lets through.
    image->SetRaycastTarget(false);
    if (index == 4) image->SetSprite(m_holeSprite);
    m_pieces[index] = image;
    return image;
}

void GuideMaskImage::LateUpdate() {
    Layout();
}

void GuideMaskImage::Layout() {
    auto* own = dynamic_cast<Engine::RectTransform*>(GetTransform());
    if (own == nullptr) return;
    // Canvas units are those of the root canvas's rectangle; the pieces live in this rectangle.
    Engine::Vector2 centre{0, 0};
    float halfX = 1500, halfY = 1500;
    bool circle = !m_material.HasProperty("_SliderX");
    Engine::Vector4 c = m_material.GetVector("_Center");
    // Setting "_SliderX" is what turns the hole into a rectangle. A circle without a radius falls
    // back to 1500.
    if (circle) {
        halfX = halfY = m_material.HasProperty("_Slider") ? m_material.GetFloat("_Slider") : 1500;
    } else {
        halfX = m_material.GetFloat("_SliderX");
        halfY = m_material.GetFloat("_SliderY");
    }
    Engine::Vector3 local{c.x, c.y, 0};
    float scale = 1;
    Engine::Canvas* canvas = GetCanvas() != nullptr ? GetCanvas()->RootCanvas() : nullptr;
    auto* canvasRt =
        canvas != nullptr
            ? dynamic_cast<Engine::RectTransform*>(canvas->GetGameObject()->GetTransform())
            : nullptr;
    if (canvasRt != nullptr && canvasRt != own) {
        // The scale is measured by sending two points 100 canvas units apart through both
        // transforms. If they land 50 apart here, the scale is 0.5 and a radius of 150 becomes 75.
        Engine::Vector3 a = own->InverseTransformPoint(canvasRt->TransformPoint({c.x, c.y, 0}));
        Engine::Vector3 b =
            own->InverseTransformPoint(canvasRt->TransformPoint({c.x + 100, c.y, 0}));
        local = a;
        float d = std::hypot(b.x - a.x, b.y - a.y);
        if (d > 0) scale = d / 100;
    }
    centre = {local.x, local.y};
    halfX = std::max(0.0f, halfX * scale);
    halfY = std::max(0.0f, halfY * scale);

    Engine::Rect r = own->GetRect();
    const float left = centre.x - halfX, right = centre.x + halfX;
    const float bottom = centre.y - halfY, top = centre.y + halfY;
    // Clips a band to the mask's rectangle and hides it when nothing is left, as happens to all
    // four when the hole covers the whole rectangle.
    auto place = [&](int index, float x0, float y0, float x1, float y1) {
        Engine::Image* image = Piece(index);
        x0 = std::max(x0, r.xMin());
        y0 = std::max(y0, r.yMin());
        x1 = std::min(x1, r.xMax());
        y1 = std::min(y1, r.yMax());
        bool show = x1 > x0 && y1 > y0;
        if (image->GetGameObject()->ActiveSelf() != show) image->GetGameObject()->SetActive(show);
        if (!show) return;
        auto* rt = static_cast<Engine::RectTransform*>(image->GetTransform());
        rt->SetAnchoredPosition({(x0 + x1) / 2, (y0 + y1) / 2});
        rt->SetSizeDelta({x1 - x0, y1 - y0});
        image->SetColor(m_maskColor);
    };
    // Top and bottom bands span the full width and the side bands only the hole's height, so none
    // overlap; a translucent colour drawn twice would come out darker. In a rectangle from (-540,
    // -960) to (540, 960), centre (100, -200) and radius 150 give a top band from y -50 to 960 and
    // a left band from x -540 to -50, y -350 to -50.
    place(0, r.xMin(), top, r.xMax(), r.yMax());
    place(1, r.xMin(), r.yMin(), r.xMax(), bottom);
    place(2, r.xMin(), bottom, left, top);
    place(3, right, bottom, r.xMax(), top);
    // The ring darkens the corners of the hole's box outside the circle; a rectangle's hole is
    // the box itself. The ring is not clipped, so it keeps its shape at the screen's edges.
    Engine::Image* ring = Piece(4);
    bool showRing = circle && m_holeSprite && halfX > 0;
    if (ring->GetGameObject()->ActiveSelf() != showRing) ring->GetGameObject()->SetActive(showRing);
    if (showRing) {
        auto* rt = static_cast<Engine::RectTransform*>(ring->GetTransform());
        rt->SetAnchoredPosition(centre);
        rt->SetSizeDelta({2 * halfX, 2 * halfY});
        ring->SetColor(m_maskColor);
    }
}

void GuideMaskImage::Serialize(Engine::Archive& ar) {
    Graphic::Serialize(ar);
    // The material's parameters are not stored here; until they are set, Layout uses centre 0 and
    // a circle of 1500.
    ar.Value("maskColor", m_maskColor);
    ar.Value("holeSprite", m_holeSprite);
}

}  // namespace Pellimorne::Framework::UI
