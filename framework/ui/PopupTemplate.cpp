/*
 * Loads a pop-up's template, clones it under a parent and looks up nodes in the clone. The asset
 * request follows the clone once Instantiate succeeds. Callers must check the result for null
 * before wrapping it in a PopupTemplate, because FindObject uses the instance unchecked.
 */
#include "framework/ui/PopupTemplate.h"

#include "framework/content/Assets.h"
#include "framework/core/FrameworkConstant.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::Framework::UI {

Engine::GameObject* PopupTemplate::Instantiate(const std::string& templateName,
                                               Engine::Transform* parent, bool useOverride) {
    const auto& custom = UIManager::s_uiCustomPath();
    // Starting from end() sends both a disabled override and a name absent from the table to the
    // default path.
    auto it = useOverride ? custom.find(templateName) : custom.end();
    const std::string path =
        it != custom.end() ? it->second : FrameworkConstant::AssetPath::GetUI(templateName);
    std::shared_ptr<vaxo::AssetRequest> request =
        vaxo::Assets::LoadAsset(path, Engine::GameObjectAsset::StaticType());
    auto asset = request ? request->GetAsset<Engine::GameObjectAsset>() : nullptr;
    if (!asset || !asset->root) {
        Log::Error(templateName + ": the template \"" + path + "\" cannot be loaded" +
                   (request && !request->error().empty() ? ": " + request->error() : ""));
        // A request may exist without a usable root, so it is released here; on success it is
        // bound to the instance instead.
        if (request) vaxo::Assets::UnloadAsset(request);
        return nullptr;
    }
    Engine::GameObject* instance = Engine::Instantiate(*asset->root, parent, false);
    request->Require(instance);
    return instance;
}

Engine::Transform* PopupTemplate::MakePoolRoot(const std::string& name) {
    Engine::GameObject* group = Engine::GameObject::Find("UIGroup");
    Engine::GameObject* root =
        Engine::GameObject::Create(name, group != nullptr ? group->GetTransform() : nullptr);
    // Without a parent the root belongs to the loaded scene and would be destroyed with it on a
    // scene change.
    if (group == nullptr) Engine::DontDestroyOnLoad(root);
    return root->GetTransform();
}

Engine::GameObject* PopupTemplate::FindObject(const std::string& path, bool optional) const {
    Engine::Transform* t = m_instance->GetTransform()->Find(path);
    if (t == nullptr) {
        if (!optional) Log::Error(m_owner + ": the template has no node \"" + path + "\"");
        return nullptr;
    }
    return t->GetGameObject();
}

}  // namespace Pellimorne::Framework::UI
