/*
 * Builds small stages far from the scene, each a camera looking at one pooled model, and lets a UI
 * object's drags turn that model. CreateModelData checks the pool group, builds holder, camera and
 * root, spawns the model below them and adds the view to a shared list, whose order decides where
 * each stage stands. ChangeModel swaps the model in place, at once for a known template or after
 * an asynchronous load. DisposeModelShow returns the model to the pool, destroys the holder and
 * closes the gap in the list. Templates must be in the group before either create call.
 */
#include "framework/ui/UIModelShowTool.h"

#include <algorithm>

#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/EventData.h"
#include "engine/world/Camera.h"
#include "framework/content/Assets.h"
#include "framework/core/ExpandMethod.h"
#include "framework/core/FrameworkConstant.h"
#include "framework/core/Log.h"
#include "framework/pool/PrefabPool.h"
#include "framework/pool/SpawnPool.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::Framework::UI {

namespace {

using Engine::Vector3;

// Forwards the drags of a UI object to the model's turner.
class ModelDragRelay : public Engine::Behaviour,
                       public Engine::IBeginDragHandler,
                       public Engine::IDragHandler {
    PELLI_COMPONENT(ModelDragRelay, "Pellimorne.Framework.UI.ModelDragRelay")
public:
    // A Ref tests as null once its object is destroyed, so drags arriving after the model is gone
    // do nothing.
    Engine::Ref<ModelRotate> target;
    void OnBeginDrag(Engine::PointerEventData&) override {
        if (ModelRotate* r = target.Get()) r->OnBeginDrag();
    }
    void OnDrag(Engine::PointerEventData& e) override {
        if (ModelRotate* r = target.Get()) r->OnDrag(e.position);
    }
};

// Returns null after logging if the group, the template or the spawn is missing. Callers must then
// tear down whatever parent they built for the model.
Engine::GameObject* SpawnModel(const std::string& modelName, Engine::Transform* parent,
                               int32_t layer) {
    Gorsewick::SpawnPool* pool = UIModelShowTool::UIPoolGroup();
    if (pool == nullptr || pool->GetPrefab(modelName) == nullptr) {
        Log::Error("请先加载prefab");
        return nullptr;
    }
    Engine::Transform* t = pool->Spawn(modelName, parent);
    if (t == nullptr) {
        Log::Error("请先加载prefab");
        return nullptr;
    }
    t->SetParent(parent, false);
    // The local transform is reset because a pooled instance can come back with the turn
    // ModelRotate gave it in an earlier view.
    t->SetLocalPosition(Vector3::Zero());
    t->SetLocalRotation(Engine::Quaternion::Identity());
    t->SetLocalScale(Vector3::One());
    // The children need the layer too, since the view's camera draws a single layer and would skip
    // parts left on another one.
    ExpandMethod::SetLayer(t->GetGameObject(), layer);
    return t->GetGameObject();
}

// Accepts null. An instance the group does not count as spawned is only deactivated, not handed to
// the pool.
void Despawn(Engine::GameObject* model) {
    if (model == nullptr) return;
    Gorsewick::SpawnPool* pool = UIModelShowTool::UIPoolGroup();
    if (pool != nullptr && pool->IsSpawned(model->GetTransform()))
        pool->Despawn(model->GetTransform());
    model->SetActive(false);
}

// Keeps the requests of templates loaded by ChangeModel. The list is allocated once and never
// destroyed, so no destructor releases assets during program exit.
std::vector<std::shared_ptr<vaxo::AssetRequest>>& LoadedModels() {
    static auto& list = *new std::vector<std::shared_ptr<vaxo::AssetRequest>>();
    return list;
}

}  // namespace

std::vector<std::shared_ptr<UIModelShowData>>& UIModelShowTool::modelShowList() {
    static auto& list = *new std::vector<std::shared_ptr<UIModelShowData>>();
    return list;
}

Gorsewick::SpawnPool* UIModelShowTool::UIPoolGroup() {
    return UIManager::UIPoolGroup();
}

// Only "Default" maps to layer 0; any other name, even a misspelt one, gives the UI layer.
int32_t UIModelShowTool::LayerOf(const std::string& layerName) {
    if (layerName == "Default") return 0;
    return FrameworkConstant::Layer::LAYER_UI;
}

std::shared_ptr<UIModelShowData> UIModelShowTool::CreateModelData(const std::string& modelName,
                                                                  const UIModelShowOptions& o) {
    const int32_t layer = LayerOf(o.layerName.value_or(s_defaultLayer));
    // Checked first, so that nothing is left built when the model is missing.
    Gorsewick::SpawnPool* pool = UIPoolGroup();
    if (pool == nullptr || pool->GetPrefab(modelName) == nullptr) {
        Log::Error("请先加载prefab");
        return nullptr;
    }
    auto data = std::make_shared<UIModelShowData>();
    // The chain is holder, Camera, Root, model. Moving the holder therefore moves the whole stage
    // without changing what the camera sees.
    Engine::GameObject* top = Engine::GameObject::Create("UIShowModelCamera");
    Engine::GameObject* camObject = Engine::GameObject::Create("Camera", top->GetTransform());
    auto* camera = camObject->AddComponent<Engine::Camera>();
    camera->SetBackgroundColor(o.backgroundColor.value_or(s_defaultBackgroundColor));
    camera->SetOrthographicSize(o.orthographicSize.value_or(0.72f));
    camera->SetDepth(100);
    // By default the root stands 10 units in front of the camera, inside the clipping range 0.2 to
    // 20. An option that changes one of these values has to keep the model within the others.
    camera->SetNearClipPlane(o.nearClippingPlane.value_or(s_clippingPlanes.x));
    camera->SetFarClipPlane(o.farClippingPlane.value_or(s_clippingPlanes.y));
    // One bit per layer: layer 5 gives the mask 1 << 5 = 32, so objects on other layers stay out
    // of the picture.
    camera->SetCullingMask(1 << layer);
    Engine::GameObject* root = Engine::GameObject::Create("Root", camObject->GetTransform());
    root->GetTransform()->SetLocalPosition(o.localPosition.value_or(s_defaultLocationPosition));
    const Vector3 euler = o.eulerAngles.value_or(s_defaultEulerAngles);
    root->GetTransform()->SetRotation(Engine::Quaternion::Euler(euler.x, euler.y, euler.z));
    root->GetTransform()->SetLocalScale(o.localScale.value_or(s_defaultLocalScale));
    Engine::GameObject* model = SpawnModel(modelName, root->GetTransform(), layer);
    // The spawn can still fail after the template check. Destroying the holder takes its camera
    // and root along, and nothing has been listed yet.
    if (model == nullptr) {
        Engine::DestroyImmediate(top);
        return nullptr;
    }
    // The vector packs width, height and depth bits as x, y and z; the casts drop fractions.
    const Vector3 size = o.texSize.value_or(s_defaultTexSize);
    auto tex = std::make_shared<UIModelShowTexture>();
    tex->width = static_cast<int32_t>(size.x);
    tex->height = static_cast<int32_t>(size.y);
    tex->depth = static_cast<int32_t>(size.z);
    data->top = top;
    data->root = root;
    data->model = model;
    data->camera = camera;
    data->renderTexture = tex;
    // The list shares ownership, so a view outlives its caller's pointer until it is disposed or
    // its holder is found destroyed. Adding it before the reset gives it a slot: a third view has
    // index 2 and stands at y = 5000 + 2 x 20 = 5040.
    modelShowList().push_back(data);
    ResetModelShowPosition();
    return data;
}

Engine::GameObject* UIModelShowTool::Create(const std::string& modelName,
                                            std::shared_ptr<UIModelShowTexture>& tex) {
    // Cleared before the checks so that a failure never leaves the caller with a texture from an
    // earlier view.
    tex = nullptr;
    const int32_t layer = FrameworkConstant::Layer::LAYER_UI;
    Gorsewick::SpawnPool* pool = UIPoolGroup();
    if (pool == nullptr || pool->GetPrefab(modelName) == nullptr) {
        Log::Error("请先加载prefab");
        return nullptr;
    }
    Engine::GameObject* top = Engine::GameObject::Create("UIModelShow");
    Engine::GameObject* camObject = Engine::GameObject::Create("Camera", top->GetTransform());
    // This stage has a fixed place and is not moved by ResetModelShowPosition, because it never
    // enters the list.
    camObject->GetTransform()->SetLocalPosition({0, 5000, 0});
    auto* camera = camObject->AddComponent<Engine::Camera>();
    camera->SetBackgroundColor({0, 0, 0, 5.0f / 255});
    camera->SetOrthographicSize(0.72f);
    camera->SetDepth(100);
    camera->SetCullingMask(1 << layer);
    Engine::GameObject* root = Engine::GameObject::Create("Root", camObject->GetTransform());
    root->GetTransform()->SetLocalPosition({0, 0, 100});
    root->GetTransform()->SetRotation(Engine::Quaternion::Euler(0, 180, 0));
    Engine::GameObject* model = SpawnModel(modelName, root->GetTransform(), layer);
    if (model == nullptr) {
        Engine::DestroyImmediate(top);
        return nullptr;
    }
    tex = std::make_shared<UIModelShowTexture>();
    return model;
}

// Drops views whose holder was destroyed elsewhere, then places the rest by index. Remaining views
// may move, so callers must not keep a stage's world position.
void UIModelShowTool::ResetModelShowPosition() {
    auto& list = modelShowList();
    std::erase_if(list, [](const std::shared_ptr<UIModelShowData>& d) { return !d || !d->top; });
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->top->GetTransform()->SetPosition(s_StartPosition +
                                                  s_ShowSpace * static_cast<float>(i));
}

void UIModelShowTool::DisposeModelShow(const std::shared_ptr<UIModelShowData>& data) {
    if (!data) return;
    data->Dispose();
    auto& list = modelShowList();
    list.erase(std::remove(list.begin(), list.end(), data), list.end());
    ResetModelShowPosition();
}

// Safe to repeat: existing components are reused and the relay is pointed at the new model. A UI
// object drives one model at a time, and ChangeModel does not update the relay, so call this again
// for the replacement.
void UIModelShowTool::AddDrag(Engine::GameObject* UIObj, Engine::GameObject* modelObj) {
    if (UIObj == nullptr || modelObj == nullptr) return;
    ModelRotate* rotate = modelObj->GetComponent<ModelRotate>();
    if (rotate == nullptr) rotate = modelObj->AddComponent<ModelRotate>();
    ModelDragRelay* relay = UIObj->GetComponent<ModelDragRelay>();
    if (relay == nullptr) relay = UIObj->AddComponent<ModelDragRelay>();
    relay->target = rotate;
}

// The model goes back to the pool before the holder above it is destroyed. A second call finds
// only null references and does nothing. The list entry is removed by DisposeModelShow, not here.
void UIModelShowData::Dispose() {
    Despawn(model.Get());
    model = nullptr;
    if (Engine::GameObject* holder = top.Get()) Engine::DestroyImmediate(holder);
    top = nullptr;
    root = nullptr;
    camera = nullptr;
    renderTexture = nullptr;
}

std::string UIModelShowData::ModelPath(const std::string& modelName) {
    return "Assets/Res/AssetBundle/FolderBundle/UIModelShow/" + modelName + ".prefab";
}

void UIModelShowData::ChangeModel(const std::string& modelName) {
    Engine::GameObject* old = model.Get();
    Engine::GameObject* holder = root.Get();
    if (holder == nullptr) return;
    // Read before the old model is given back. With no old model, for instance while a load is
    // pending, the UI layer is used.
    const int32_t layer = old != nullptr ? old->Layer() : FrameworkConstant::Layer::LAYER_UI;
    Despawn(old);
    // Stays null until a replacement is spawned, so callers must check it after ChangeModel. The
    // load callback also reads null as "still waiting for a model".
    model = nullptr;
    Gorsewick::SpawnPool* pool = UIModelShowTool::UIPoolGroup();
    if (pool != nullptr && pool->GetPrefab(modelName) != nullptr) {
        model = SpawnModel(modelName, holder->GetTransform(), layer);
        return;
    }
    auto request =
        vaxo::Assets::LoadAssetAsync(ModelPath(modelName), Engine::GameObjectAsset::StaticType());
    if (!request) return;
    // A weak pointer lets the view be freed while the load is running; the callback then still
    // registers the template but spawns nothing.
    std::weak_ptr<UIModelShowData> self = weak_from_this();
    request->completed += [self, modelName, layer](vaxo::AssetRequest& r) {
        auto asset = r.GetAsset<Engine::GameObjectAsset>();
        Gorsewick::SpawnPool* group = UIModelShowTool::UIPoolGroup();
        if (!r.error().empty() || !asset || !asset->root || group == nullptr) {
            Log::Error("请先加载prefab");
            return;
        }
        // Checked again because another request for the same name may have finished first. The
        // root is renamed since the group is asked for templates by model name, which the asset's
        // own name need not match.
        if (group->GetPrefab(modelName) == nullptr) {
            asset->root->SetName(modelName);
            group->CreatePrefabPool(
                std::make_shared<Gorsewick::PrefabPool>(asset->root->GetTransform()));
        }
        auto data = self.lock();
        Engine::GameObject* holder = data ? data->root.Get() : nullptr;
        // The view may have been disposed, or given another model, while this loaded.
        if (holder == nullptr || data->model.Get() != nullptr) return;
        data->model = SpawnModel(modelName, holder->GetTransform(), layer);
    };
    // The template stays loaded while its pool holds it.
    LoadedModels().push_back(request);
}

// A position of about (0, 0) means no pointer has been recorded yet, which is the state
// OnBeginDrag restores. After that, moving from x = 100 to 130 at speed 1 lowers the yaw by 30
// degrees, from 0 to 330; vertical movement is ignored.
void ModelRotate::OnDrag(Engine::Vector2 pointer) {
    auto sqr = [](Engine::Vector2 v) { return v.x * v.x + v.y * v.y; };
    if (sqr(mousePos) < 1e-10f) {
        mousePos = pointer;
        return;
    }
    const Engine::Vector2 delta = pointer - mousePos;
    if (sqr(delta) >= 1e-10f) mousePos = pointer;
    Vector3 e = GetTransform()->LocalEulerAngles();
    e.y -= delta.x * rotateSpeed;
    GetTransform()->SetLocalEulerAngles(e);
}

}  // namespace Pellimorne::Framework::UI
