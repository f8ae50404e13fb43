#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/Text.h"
#include "framework/ui/UIVertex.h"

namespace Pellimorne::Framework::UI {

// A text laid out in columns from right to left, its characters running downwards. The mesh is
// the vertex list, 4 vertices a character.
class TextVirtical : public Engine::Text {
    PELLI_COMPONENT(TextVirtical, "Pellimorne.Framework.UI.TextVirtical")
public:
    bool m_Virtical = true;
    float lineSpace = 1;
    float textSpace = 1;
    float xOffset = 0;
    float yOffset = 0;

    // lineStarts: the first character of every laid-out line; visibleCount: characters with
    // vertices; size: the rectangle's.
    void ModifyMesh(UIVertexList& quads, const std::vector<int32_t>& lineStarts,
                    int32_t visibleCount, Engine::Vector2 size);
    void Serialize(Engine::Archive& ar) override;
};

}  // namespace Pellimorne::Framework::UI
