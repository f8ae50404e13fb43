/*
 * Puts windows under the layer parents of a camera entry. The entry is found by key, the window's
 * UIType picks one of its five parents, and the transform is then fitted to that parent. Awake
 * reports gaps in the serialized entries at start, while SetLayer throws when it meets one.
 */
#include "framework/ui/UILayerManager.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "framework/core/Log.h"
#include "framework/core/PellimorneFrameworkException.h"
#include "framework/ui/UIWindowBase.h"

namespace Pellimorne::Framework::UI {

void UICameraData::Serialize(Engine::Archive& ar) {
    ar.Value("m_key", m_key);
    ar.Value("m_root", m_root);
    ar.Value("m_camera", m_camera);
    ar.Value("m_canvas", m_canvas);
    ar.Value("m_GameUILayerParent", m_GameUILayerParent);
    ar.Value("m_FixedLayerParent", m_FixedLayerParent);
    ar.Value("m_NormalLayerParent", m_NormalLayerParent);
    ar.Value("m_TopbarLayerParent", m_TopbarLayerParent);
    ar.Value("m_PopUpLayerParent", m_PopUpLayerParent);
}

void UILayerManager::Serialize(Engine::Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("UICameraList", UICameraList);
}

void UILayerManager::Awake() {
    // A gap is logged with key and index and does not stop the start; it matters once a window
    // needs that layer.
    for (size_t i = 0; i < UICameraList.size(); ++i) {
        const UICameraData& data = UICameraList[i];
        const std::string where = data.m_key + " index : " + std::to_string(i);
        if (!data.m_root) Log::Error("UILayerManager :Root is null!  key : " + where);
        if (!data.m_camera) Log::Error("UILayerManager :Camera is null!  key : " + where);
        if (!data.m_GameUILayerParent)
            Log::Error("UILayerManager :GameUILayerParent is null! key : " + where);
        if (!data.m_FixedLayerParent)
            Log::Error("UILayerManager :FixedLayerParent is null! key : " + where);
        if (!data.m_NormalLayerParent)
            Log::Error("UILayerManager :NormalLayerParent is null! key : " + where);
        if (!data.m_TopbarLayerParent)
            Log::Error("UILayerManager :TopbarLayerParent is null! key : " + where);
        if (!data.m_PopUpLayerParent)
            Log::Error("UILayerManager :popUpLayerParent is null! key : " + where);
    }
}

UICameraData& UILayerManager::GetUICameraDataByKey(const std::string& key) {
    if (key.empty()) {
        if (UICameraList.empty())
            throw PellimorneFrameworkException("UICameraList is null ! " + key);
        // The result refers into UICameraList, so it must not be kept across a change of that
        // vector's size.
        return UICameraList.front();
    }
    for (UICameraData& data : UICameraList)
        if (data.m_key == key) return data;
    throw PellimorneFrameworkException("Dont Find UILayerData by " + key);
}

void UILayerManager::SetLayer(UIWindowBase* ui, const std::string* cameraKey) {
    UICameraData& data = GetUICameraDataByKey(cameraKey != nullptr ? *cameraKey : ui->cameraKey);
    Engine::Transform* parent = nullptr;
    switch (ui->m_UIType) {
        case UIType::GameUI:
            parent = data.m_GameUILayerParent.Get();
            break;
        case UIType::Fixed:
            parent = data.m_FixedLayerParent.Get();
            break;
        case UIType::Normal:
            parent = data.m_NormalLayerParent.Get();
            break;
        case UIType::TopBar:
            parent = data.m_TopbarLayerParent.Get();
            break;
        case UIType::PopUp:
            parent = data.m_PopUpLayerParent.Get();
            break;
    }
    // This throws before the window is touched, so OpenSteps can take a failed open back without
    // undoing a move.
    if (parent == nullptr)
        throw PellimorneFrameworkException("UILayerManager: the layer parent of " +
                                           ui->GetGameObject()->Name() + " is missing in " +
                                           data.m_key);
    Engine::Transform* t = ui->GetGameObject()->GetTransform();
    t->SetParent(parent, true);
    // Scale, size and position are written after the change of parent, because they are relative
    // to it.
    t->SetLocalScale({1, 1, 1});
    auto* rt = dynamic_cast<Engine::RectTransform*>(t);
    if (rt != nullptr) rt->SetSizeDelta({0, 0});
    // Anchors from (0,0) to (1,1) with no size difference stretch the window over its whole layer.
    // The depth comes from the window's own m_PosZ.
    if (ui->m_UIType != UIType::GameUI) {
        if (rt != nullptr) {
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({1, 1});
            rt->SetSizeDelta({0, 0});
        }
        t->SetLocalPosition({0, 0, ui->m_PosZ});
        if (rt != nullptr) rt->SetAnchoredPosition({0, 0});
        // Among its siblings the last one is in front, so a window that is placed again also comes
        // forward.
        t->SetAsLastSibling();
    } else {
        // A GameUI window keeps its own x, y and order among its siblings; just its depth is reset
        // to 0.
        Engine::Vector3 p = t->LocalPosition();
        t->SetLocalPosition({p.x, p.y, 0});
    }
}

}  // namespace Pellimorne::Framework::UI
