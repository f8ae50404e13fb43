/*
 * Applies the serialized order once, in Start, so changing the field later does nothing by itself.
 * A canvas on the object takes precedence, and the renderers are then left untouched.
 */
#include "framework/ui/LayerSort.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Renderer.h"

namespace Pellimorne::Framework::UI {

void LayerSort::Start() {
    Engine::GameObject* go = GetGameObject();
    if (auto* canvas = go->GetComponent<Engine::Canvas>()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(order);
        return;
    }
    for (Engine::Renderer* r : go->GetComponentsInChildren<Engine::Renderer>(true))
        r->SetSortingOrder(order);
}

void LayerSort::Serialize(Engine::Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("order", order);
}

}  // namespace Pellimorne::Framework::UI
