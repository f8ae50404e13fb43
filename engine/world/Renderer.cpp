/*
 * Keeps the enabled renderers and lists those a camera sees in draw order, by giving each a sort
 * key and sorting on it.
 */
#include "engine/world/Renderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/world/Camera.h"
#include "engine/world/EnabledList.h"

namespace Engine {

void Renderer::OnEnable() {
    EnabledList<Renderer>::Add(this);
}

void Renderer::OnDisable() {
    EnabledList<Renderer>::Remove(this);
}

SortKey Renderer::SortKeyFor(const Camera& camera) const {
    SortKey k;
    k.layer = SortingLayer::IndexOf(m_sortingLayerName);
    k.order = m_sortingOrder;
    // Distance is measured along the camera's view axis, so the same renderer can have different
    // keys for two cameras.
    k.distance = camera.WorldToViewportPoint(GetTransform()->Position()).z;
    k.sequence = InstanceId();
    return k;
}

std::vector<Renderer*> Renderer::VisibleTo(const Camera& camera) {
    std::vector<std::pair<SortKey, Renderer*>> keyed;
    for (Renderer* r : EnabledList<Renderer>::Items())
        if (camera.SeesLayer(r->GetGameObject()->Layer()))
            keyed.push_back({r->SortKeyFor(camera), r});
    // std::sort does not preserve the order of equal elements, so renderers alike in layer, order
    // and distance have only the sequence to tell them apart.
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first.DrawnBefore(b.first); });
    std::vector<Renderer*> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(k.second);
    return out;
}

void Renderer::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("sortingLayerName", m_sortingLayerName);
    ar.Value("sortingOrder", m_sortingOrder);
}

}  // namespace Engine
