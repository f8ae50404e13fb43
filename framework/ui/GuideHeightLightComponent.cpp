/*
 * Applies a highlight once per enable and can take it back. Enabling only raises a flag; the next
 * update lowers it and does the work, saving the canvas state the first time and then writing the
 * guide's order and layer. Clearing uses the saved state to tell what was added from what was
 * there before.
 */
#include "framework/ui/GuideHeightLightComponent.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

namespace Pellimorne::Framework::UI {

void GuideHeightLightComponent::OnEnable() {
    RunGuide = true;
}

void GuideHeightLightComponent::Update() {
    if (!RunGuide) return;
    RunGuide = false;
    SetHeightLight();
}

void GuideHeightLightComponent::SetHeightLight() {
    Engine::GameObject* go = GetGameObject();
    if (!m_applied) {
        status = {};
        Engine::Canvas* canvas = go->GetComponent<Engine::Canvas>();
        if (canvas == nullptr) {
            canvas = go->AddComponent<Engine::Canvas>();
            status.isCreateCanvas = true;
        }
        Engine::GraphicRaycaster* raycaster = go->GetComponent<Engine::GraphicRaycaster>();
        if (raycaster == nullptr) {
            raycaster = go->AddComponent<Engine::GraphicRaycaster>();
            status.isCreateGraphic = true;
        }
        // Read before the override is switched on below, or the saved value would be true in every
        // case.
        status.OldOverrideSorting = canvas->OverrideSorting();
        // A nested canvas answers its sorting canvas's order and layer; its own values show
        // while it sorts on its own.
        canvas->SetOverrideSorting(true);
        status.OldSortingOrder = canvas->SortingOrder();
        status.oldSortingLayerName = canvas->SortingLayerName();
        m_canvas = canvas;
        m_raycaster = raycaster;
        m_applied = true;
    }
    // A re-enable applies again over what the first one saved.
    if (Engine::Canvas* canvas = m_canvas.Get()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(order);
        canvas->SetSortingLayerName(kSortingLayer);
    }
}

void GuideHeightLightComponent::ClearGuide() {
    if (!m_applied) return;
    m_applied = false;
    // Only a raycaster added by the highlight is removed; one the object already had stays.
    if (status.isCreateGraphic) {
        if (Engine::GraphicRaycaster* r = m_raycaster.Get()) Engine::DestroyImmediate(r);
    }
    if (Engine::Canvas* canvas = m_canvas.Get()) {
        if (status.isCreateCanvas) {
            Engine::DestroyImmediate(canvas);
        } else {
            // Order and layer go back while the canvas still sorts on its own, and the override
            // flag goes last, the reverse of how they were saved. A canvas saved as 7, "Default"
            // and false ends with just those values.
            canvas->SetSortingOrder(status.OldSortingOrder);
            canvas->SetSortingLayerName(status.oldSortingLayerName);
            canvas->SetOverrideSorting(status.OldOverrideSorting);
        }
    }
    m_canvas = nullptr;
    m_raycaster = nullptr;
}

}  // namespace Pellimorne::Framework::UI
