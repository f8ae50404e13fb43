/*
 * Tests whether the pointer is over the UI, and puts sprites on images and sprite renderers once
 * they have loaded. The hit test reuses one event record and one result list, so each call
 * overwrites what the last one left there. Both setters start a load and return at once; the
 * assignment happens in the completion callback, which checks a Ref first because the target may
 * be destroyed while the load runs.
 */
#include "framework/ui/UGUITool.h"

#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/content/Assets.h"
#include "framework/core/FrameworkConstant.h"
#include "framework/core/Log.h"

namespace Pellimorne::Framework::UI {

// The object is created on the first call and never deleted, so no destructor runs for it at
// program exit.
Engine::PointerEventData& UGUITool::eventDatas() {
    static auto& data = *new Engine::PointerEventData();
    return data;
}

std::vector<Engine::RaycastResult>& UGUITool::hit() {
    static auto& results = *new std::vector<Engine::RaycastResult>();
    return results;
}

bool UGUITool::IsHitUI() {
    Engine::EventSystem* eventSystem = Engine::EventSystem::Current();
    if (eventSystem == nullptr) return false;
    Engine::PointerEventData& data = eventDatas();
    data.position = data.pressPosition = Engine::Input::MousePosition();
    std::vector<Engine::RaycastResult>& results = hit();
    // The list is shared between calls, so hits from an earlier test must not count as hits now.
    results.clear();
    eventSystem->RaycastAll(data.position, results);
    if (!results.empty()) return true;
    return eventSystem->IsPointerOverGameObject();
}

void UGUITool::SetImageSprite(Engine::Image* img, const std::string& name, bool is_nativesize) {
    if (name.empty()) {
        Log::Error("set_icon Image name 不能为 null !");
        return;
    }
    if (img == nullptr) {
        Log::Error("set_icon Image 不能为 null !");
        return;
    }
    // Both checks above come first, so a bad argument costs no load.
    auto request = vaxo::Assets::LoadAssetAsync(
        FrameworkConstant::AssetPath::GetImageSprite("Temp", name), Engine::Sprite::StaticType());
    if (!request) return;
    Engine::Ref<Engine::Image> image(img);
    request->completed += [image, name, is_nativesize](vaxo::AssetRequest& r) {
        std::shared_ptr<Engine::Sprite> sprite = r.GetAsset<Engine::Sprite>();
        Engine::Image* target = image.Get();
        if (!sprite) {
            Log::Error("SetImageSprite 加载失败，查看资源是否存在，图片格式是否正确:" + name);
        } else if (target != nullptr) {
            // Both sprites are replaced together, and before SetNativeSize, which needs the new
            // sprite to size the image.
            target->SetOverrideSprite(sprite);
            target->SetSprite(sprite);
            if (is_nativesize) target->SetNativeSize();
        }
        // The image holds the sprite now; the request goes back.
        vaxo::Assets::UnloadAsset(r.shared_from_this());
    };
}

void UGUITool::SetSpriteRender(Engine::GameObject* go, const std::string& name) {
    // A null object or a missing renderer gives null here; the load still runs, but its result is
    // shown nowhere.
    Engine::SpriteRenderer* renderer = go ? go->GetComponent<Engine::SpriteRenderer>() : nullptr;
    auto request = vaxo::Assets::LoadAssetAsync(FrameworkConstant::AssetPath::GetUIItemPrefab(name),
                                                Engine::Texture2D::StaticType());
    if (!request) return;
    Engine::Ref<Engine::SpriteRenderer> target(renderer);
    request->completed += [target, name](vaxo::AssetRequest& r) {
        std::shared_ptr<Engine::Texture2D> texture = r.GetAsset<Engine::Texture2D>();
        Engine::SpriteRenderer* sr = target.Get();
        if (!texture) {
            Log::Error("加载图片失败：" + name);
            if (sr != nullptr) sr->SetSprite(nullptr);
        } else if (sr != nullptr) {
            // The rectangle covers the whole texture, so a 128 by 64 picture gives {0, 0, 128,
            // 64}, with the pivot at its centre.
            sr->SetSprite(Engine::Sprite::Create(
                texture,
                {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
                {0.5f, 0.5f}));
        }
        vaxo::Assets::UnloadAsset(r.shared_from_this());
    };
}

}  // namespace Pellimorne::Framework::UI
