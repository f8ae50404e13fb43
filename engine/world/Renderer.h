#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/SceneChanges.h"
#include "engine/world/SortingLayer.h"

namespace Engine {

class Camera;

// Base of what is drawn in the world: a sorting layer and an order within it.
class Renderer : public Behaviour {
    PELLI_TYPE(Renderer, "Engine.Renderer")
public:
    const std::string& SortingLayerName() const { return m_sortingLayerName; }
    void SetSortingLayerName(std::string name) {
        SceneChanges::Set(m_sortingLayerName, std::move(name));
    }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { SceneChanges::Set(m_sortingOrder, order); }

    // Its place in the draw order of a camera.
    SortKey SortKeyFor(const Camera& camera) const;

    // The enabled renderers that a camera sees (by layer), in draw order.
    static std::vector<Renderer*> VisibleTo(const Camera& camera);

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Archive& ar) override;

private:
    std::string m_sortingLayerName = "Default";
    int m_sortingOrder = 0;
};

}  // namespace Engine
