/*
 * Holds the sorting layer names in the engine context and turns a name into its position, which
 * sort keys use as the layer.
 */
#include "engine/world/SortingLayer.h"

#include <algorithm>

#include "engine/EngineContextState.h"
#include "engine/SceneChanges.h"

namespace Engine {

struct SortingLayerState {
    std::vector<std::string> layers{"Default"};
};
ENGINE_CONTEXT_STATE(SortingLayerState);

namespace {
std::vector<std::string>& Layers() {
    return Context().sortingLayers->layers;
}
}  // namespace

void SortingLayer::SetNames(std::vector<std::string> names) {
    // Default must exist, as empty names resolve to it: {"Guide"} becomes {"Default", "Guide"}.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    Layers() = std::move(names);
    SceneChanges::Mark();
}

const std::vector<std::string>& SortingLayer::Names() {
    return Layers();
}

int SortingLayer::IndexOf(std::string_view name) {
    auto& layers = Layers();
    if (name.empty()) name = "Default";
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    // An unknown name is added at the end, so a lookup can grow the list.
    layers.emplace_back(name);
    return static_cast<int>(layers.size() - 1);
}

}  // namespace Engine
