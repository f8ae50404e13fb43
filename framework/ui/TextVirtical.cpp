/*
 * Rearranges a laid-out horizontal text into columns by moving each character's quad to a grid
 * cell, keeping its shape and depth. The line index picks the column and the place within the line
 * picks the row, so the line breaks of the normal layout decide where columns end.
 */
#include "framework/ui/TextVirtical.h"

#include "engine/Archive.h"

namespace Pellimorne::Framework::UI {

void TextVirtical::Serialize(Engine::Archive& ar) {
    Text::Serialize(ar);
    ar.Value("m_Virtical", m_Virtical);
}

void TextVirtical::ModifyMesh(UIVertexList& quads, const std::vector<int32_t>& lineStarts,
                              int32_t visibleCount, Engine::Vector2 size) {
    if (!m_Virtical || !IsActiveAndEnabled()) return;
    const int32_t fontSize = FontSize();
    lineSpace = textSpace = static_cast<float>(fontSize) * LineSpacing();
    // The first cell's centre lies half a character in from the top right corner. The halving is
    // in integers: size 25 gives 12.
    xOffset = size.x / 2 - static_cast<float>(fontSize / 2);
    yOffset = size.y / 2 - static_cast<float>(fontSize / 2);
    const int32_t quadCount = static_cast<int32_t>(quads.size() / 4);
    for (size_t i = 0; i < lineStarts.size(); ++i) {
        const int32_t first = lineStarts[i];
        const int32_t end = i + 1 < lineStarts.size() ? lineStarts[i + 1] : visibleCount;
        for (int32_t j = first; j < end && j < quadCount; ++j) {
            if (j < 0) continue;
            UIVertex* q = &quads[static_cast<size_t>(j) * 4];
            // Corners 0 and 2 are opposite, so their mean is the quad's centre.
            const Engine::Vector3 centre = (q[0].position + q[2].position) * 0.5f;
            const Engine::Vector3 target(xOffset - lineSpace * static_cast<float>(i),
                                         yOffset - textSpace * static_cast<float>(j - first),
                                         centre.z);
            const Engine::Vector3 move = target - centre;
            for (int c = 0; c < 4; ++c) q[c].position = q[c].position + move;
        }
    }
}

}  // namespace Pellimorne::Framework::UI
