/*
 * Tints the vertices of a graphic's mesh with a blend of two colours. Awake finds the graphic, and
 * ModifyMesh takes its colour and passes on to the overload that does the work. Local mode colours
 * the corners of each group of four vertices, while the other path blends once across the whole
 * mesh. The gradient multiplies the existing colours, so their tint and alpha still count.
 */
#include "framework/ui/Gradient.h"

#include <cmath>

#include "engine/Archive.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Pellimorne::Framework::UI {

namespace {

using Engine::Color;

Color Mix(Color a, Color b, float t) {
    // Clamped, so a vertex lying beyond the first or last one gets the plain end colour.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
// The tolerance is just under one step of an 8-bit channel (1/255 is about 0.0039), so rounding
// does not make equal colours differ.
bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) <= 0.003f && std::fabs(a.g - b.g) <= 0.003f &&
           std::fabs(a.b - b.b) <= 0.003f && std::fabs(a.a - b.a) <= 0.003f;
}

}  // namespace

void Gradient::Serialize(Engine::Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("_gradientMode", _gradientMode);
    ar.Value("_gradientDir", _gradientDir);
    ar.Value("_overwriteAllColor", _overwriteAllColor);
    ar.Value("_vertex1", _vertex1);
    ar.Value("_vertex2", _vertex2);
}

void Gradient::Awake() {
    targetGraphic = GetGameObject()->GetComponent<Engine::Graphic>();
}

void Gradient::ModifyMesh(UIVertexList& vertices) {
    Engine::Graphic* graphic = targetGraphic.Get();
    // With no graphic, white stands in, and unless all colours are overwritten just the nearly
    // white vertices are tinted.
    ModifyMesh(vertices, graphic != nullptr ? graphic->GetColor() : Color::White());
}

void Gradient::ModifyMesh(UIVertexList& vertices, Color graphicColor) {
    if (vertices.empty() || !IsActiveAndEnabled()) return;
    if (_gradientMode == GradientMode::Local) {
        for (size_t i = 0; i < vertices.size(); ++i) {
            UIVertex& v = vertices[i];
            // A vertex whose colour differs from the graphic's was coloured on its own, for
            // instance by markup, and keeps that colour.
            if (!_overwriteAllColor && !Near(v.color, graphicColor)) continue;
            // Relies on four vertices per quad in a fixed order: vertex 6 is corner 2 of the
            // second quad. Vertical pairs corners 0 and 1 against 2 and 3, Horizontal 0 and 3
            // against 1 and 2.
            const size_t corner = i % 4;
            Color g;
            switch (_gradientDir) {
                case GradientDir::Vertical:
                    g = corner <= 1 ? _vertex1 : _vertex2;
                    break;
                case GradientDir::Horizontal:
                    g = corner == 0 || corner == 3 ? _vertex1 : _vertex2;
                    break;
                case GradientDir::DiagonalLeftToRight:
                    g = corner == 0   ? _vertex1
                        : corner == 2 ? _vertex2
                                      : Mix(_vertex1, _vertex2, 0.5f);
                    break;
                case GradientDir::DiagonalRightToLeft:
                    g = corner == 1   ? _vertex1
                        : corner == 3 ? _vertex2
                                      : Mix(_vertex1, _vertex2, 0.5f);
                    break;
            }
            v.color = Times(v.color, g);
        }
        return;
    }
    // The blend across the mesh follows one axis, so a diagonal turns into Vertical, and the field
    // itself keeps that value.
    if (_gradientDir == GradientDir::DiagonalLeftToRight ||
        _gradientDir == GradientDir::DiagonalRightToLeft)
        _gradientDir = GradientDir::Vertical;
    const bool vertical = _gradientDir == GradientDir::Vertical;
    auto coord = [vertical](const UIVertex& v) { return vertical ? v.position.y : v.position.x; };
    // The ends are the last and first vertices, not a search for the extremes. With the first at y
    // 20 and the last at 0, a vertex at 5 gets t 0.25: a quarter _vertex1 and three quarters
    // _vertex2.
    const float e = coord(vertices.back());
    const float f = coord(vertices.front());
    const float span = f - e;
    for (UIVertex& v : vertices) {
        if (!_overwriteAllColor && !(v.color == graphicColor)) continue;
        // A flat mesh (one row) has no extent: it takes the start colour.
        const float t = span != 0 ? (coord(v) - e) / span : 1;
        v.color = Times(v.color, Mix(_vertex2, _vertex1, t));
    }
}

}  // namespace Pellimorne::Framework::UI
