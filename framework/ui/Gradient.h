#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ui/UIVertex.h"

namespace Engine {
class Graphic;
}

namespace Pellimorne::Framework::UI {

enum class GradientMode : int32_t { Global = 0, Local = 1 };
enum class GradientDir : int32_t {
    Vertical = 0,
    Horizontal = 1,
    DiagonalLeftToRight = 2,
    DiagonalRightToLeft = 3
};

// A colour gradient over a graphic's mesh: over the whole mesh (Global, from the triangle
// stream's first vertex to its last) or over each quad (Local). Vertices in other colours than
// the graphic's (rich-text colour runs) keep theirs unless every colour is overwritten.
class Gradient : public Engine::Behaviour {
    PELLI_COMPONENT(Gradient, "Pellimorne.Framework.UI.Gradient")
public:
    GradientMode GetGradientMode() const { return _gradientMode; }
    void SetGradientMode(GradientMode m) { _gradientMode = m; }
    GradientDir GetGradientDir() const { return _gradientDir; }
    void SetGradientDir(GradientDir d) { _gradientDir = d; }
    bool OverwriteAllColor() const { return _overwriteAllColor; }
    void SetOverwriteAllColor(bool v) { _overwriteAllColor = v; }
    Engine::Color Vertex1() const { return _vertex1; }
    void SetVertex1(Engine::Color c) { _vertex1 = c; }
    Engine::Color Vertex2() const { return _vertex2; }
    void SetVertex2(Engine::Color c) { _vertex2 = c; }

    // Global mode takes a triangle stream, Local mode the vertex list (4 a quad). graphicColor:
    // the colour of the graphic the mesh belongs to.
    void ModifyMesh(UIVertexList& vertices, Engine::Color graphicColor);
    void ModifyMesh(UIVertexList& vertices);

    void Awake() override;
    void Serialize(Engine::Archive& ar) override;

private:
    GradientMode _gradientMode = GradientMode::Global;
    GradientDir _gradientDir = GradientDir::Vertical;
    bool _overwriteAllColor = false;
    Engine::Color _vertex1 = Engine::Color::White();
    Engine::Color _vertex2 = Engine::Color::Black();
    Engine::Ref<Engine::Graphic> targetGraphic;
};

}  // namespace Pellimorne::Framework::UI
