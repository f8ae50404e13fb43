#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The named sorting layers that renderers and canvases are drawn in, back to front. "Default" is
// always one of them; a name used before it was defined is added after the others.
class SortingLayer {
public:
    // Sets the order of the layers; "Default" is put first when the list does not name it.
    static void SetNames(std::vector<std::string> names);
    static const std::vector<std::string>& Names();
    // The draw position of a layer (0 is drawn first).
    static int IndexOf(std::string_view name);
};

// What decides the draw order of sprites and canvases seen by one camera: layer, order in layer,
// then the farther first, then the older first.
struct SortKey {
    int layer = 0;
    int order = 0;
    float distance = 0;  // along the camera's view; larger is drawn first
    uint64_t sequence = 0;

    bool DrawnBefore(const SortKey& o) const {
        if (layer != o.layer) return layer < o.layer;
        if (order != o.order) return order < o.order;
        if (distance != o.distance) return distance > o.distance;
        return sequence < o.sequence;
    }
};

}  // namespace Engine
