/*
 * Moves pooled UI objects between two layers: the container and recycled instances go to
 * LAYER_UI_HIDE, spawned ones to LAYER_UI.
 */
#include "framework/pool/UIPoolStrategy.h"

#include "engine/GameObject.h"
#include "framework/core/FrameworkConstant.h"

namespace Pellimorne::Framework::ObjectPool {

using Layer = FrameworkConstant::Layer;

void UIPoolStrategy::ProcessRootContainer(Engine::GameObject* container) {
    SetGameObjectLayer(container, Layer::LAYER_UI_HIDE);
}

void UIPoolStrategy::OnSpawn(Engine::GameObject* result) {
    SetGameObjectLayer(result, Layer::LAYER_UI);
}

void UIPoolStrategy::OnRecycle(Engine::GameObject* result) {
    SetGameObjectLayer(result, Layer::LAYER_UI_HIDE);
}

void UIPoolStrategy::SetGameObjectLayer(Engine::GameObject* root, int layer) {
    if (root == nullptr) return;
    // Each object carries its own layer, so changing the root alone would leave its children on
    // the old one.
    root->ForEachInHierarchy([layer](Engine::GameObject& g) { g.SetLayer(layer); });
}

}  // namespace Pellimorne::Framework::ObjectPool
