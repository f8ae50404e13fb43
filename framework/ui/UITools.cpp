#include "framework/ui/UITools.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/content/Assets.h"
#include "framework/core/FrameworkConstant.h"
#include "framework/core/Log.h"

namespace Pellimorne::Framework::UI {

void UITools::CreateUiItem(const std::string& l_gameObjectName, Engine::Transform* l_parent) {
    auto request = vaxo::Assets::LoadAssetAsync(
        FrameworkConstant::AssetPath::GetUIItemPrefab(l_gameObjectName),
        Engine::GameObjectAsset::StaticType());
    if (!request) return;
    Engine::Ref<Engine::Transform> parent(l_parent);
    const bool hasParent = l_parent != nullptr;
    request->completed += [l_gameObjectName, parent, hasParent](vaxo::AssetRequest& r) {
        auto asset = r.GetAsset<Engine::GameObjectAsset>();
        // A missing template makes nothing (there is nothing to copy).
        if (!asset || !asset->root) {
            Log::Error("CreateItem error dont find :" + l_gameObjectName);
            return;
        }
        if (hasParent && !parent) {  // the parent went while the template loaded
            vaxo::Assets::UnloadAsset(r.shared_from_this());
            return;
        }
        Engine::GameObject* copy = Engine::Instantiate(*asset->root);
        copy->SetName(l_gameObjectName);
        if (Engine::Transform* p = parent.Get()) {
            copy->GetTransform()->SetParent(p, false);
            copy->GetTransform()->SetLocalScale({1, 1, 1});
        }
        // The copy stands on its own; the template may go.
        vaxo::Assets::UnloadAsset(r.shared_from_this());
    };
}

}  // namespace Pellimorne::Framework::UI
