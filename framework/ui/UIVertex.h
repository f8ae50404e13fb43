#pragma once

#include <vector>

#include "engine/Math.h"

namespace Pellimorne::Framework::UI {

// One vertex of a graphic's UI mesh. A character or image quad is 4 consecutive vertices of the
// vertex list (corners top left, top right, bottom
// right, bottom left, as the text builder emits them), or 6 of a triangle stream
// (corners 0-1-2 and 2-3-0).
struct UIVertex {
    Engine::Vector3 position;
    Engine::Color color = Engine::Color::White();
    Engine::Vector2 uv0;
};

using UIVertexList = std::vector<UIVertex>;

// Quads as a triangle stream and back.
inline UIVertexList ToTriangleStream(const UIVertexList& quads) {
    UIVertexList stream;
    stream.reserve(quads.size() / 4 * 6);
    for (size_t q = 0; q + 3 < quads.size(); q += 4)
        for (size_t c : {0, 1, 2, 2, 3, 0}) stream.push_back(quads[q + c]);
    return stream;
}

}  // namespace Pellimorne::Framework::UI
