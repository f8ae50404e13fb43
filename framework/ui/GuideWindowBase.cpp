/*
 * Draws what a tutorial step shows: a dimming mask, tips typed in letter by letter, hands placed
 * beside objects of other windows, and pooled effects. Opening the window looks up the mask and
 * tip nodes, and until then the calls for the mask and the default tip do nothing. Custom tips,
 * hands and effects are noted in lists as they are shown, and the clearing calls walk those lists
 * to undo them, so a step must be cleared before its successor is shown. Listed objects may have
 * been destroyed meanwhile, so each reference is tested before use.
 */
#include "framework/ui/GuideWindowBase.h"

#include <cmath>
#include <exception>
#include <memory>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "engine/world/Camera.h"
#include "framework/content/AssetRequest.h"
#include "framework/content/Assets.h"
#include "framework/core/Log.h"
#include "framework/core/UtilityText.h"
#include "framework/pool/PrefabPool.h"
#include "framework/pool/SpawnPool.h"
#include "framework/ui/CircleGuidanceController.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::Framework::UI {

namespace {

// The placeholder takes the bare effect name, the same name CreateEffect uses to ask the pool for
// its template.
constexpr const char* kEffectPath = "Assets/Res/AssetBundle/FolderBundle/Effects/{0}.prefab";

// A window's object by guide path, or none; a missing one is logged with the lookup's message.
Engine::GameObject* Find(UIBase* ui, const std::string& name, bool item) {
    if (ui == nullptr) return nullptr;
    // The lookups throw when the path is not found. Turning that into null lets the callers refuse
    // a hand without ending the step, after the lookup's own message has been logged.
    try {
        return item ? ui->GetGuideDynamicCreateItem(name) : ui->GetGuideFixGameObject(name);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

// Zero maps to 0 and not to 1: ShowGuideUI relies on this so that an axis without an offset gets
// no half-size shift either.
float Sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

// The size is in the rectangle's own units, before canvas scaling, so callers multiply by the
// scale factor. An object without a RectTransform counts as 0 by 0, which removes its share of the
// offset.
Engine::Vector2 SizeOf(Engine::GameObject* go) {
    auto* rt = dynamic_cast<Engine::RectTransform*>(go->GetTransform());
    if (rt == nullptr) return {0, 0};
    Engine::Rect r = rt->GetRect();
    return {r.width, r.height};
}

// Effect templates loaded for the pool group stay loaded while the pool holds them.
std::vector<std::shared_ptr<vaxo::AssetRequest>>& LoadedEffects() {
    static std::vector<std::shared_ptr<vaxo::AssetRequest>> loaded;
    return loaded;
}

}  // namespace

Gorsewick::SpawnPool* GuideWindowBase::UIPoolGroup() {
    return UIManager::UIPoolGroup();
}

// The parent for hands and effects that do not follow a target: the UI root if there is one,
// otherwise the window itself.
Engine::Transform* GuideWindowBase::RootTransform() {
    if (Engine::GameObject* root = m_uiRoot.Get()) return root->GetTransform();
    return GetTransform();
}

void GuideWindowBase::OnInit() {
    UIWindowBase::OnInit();
    // Fetched before OnInitUI so that a derived window's hook can already use the button.
    maskBtn = GetButton("mask");
    OnInitUI();
}

void GuideWindowBase::OnOpen() {
    UIWindowBase::OnOpen();
    // The mask's click is bound at every open: a close removes the window's listeners, and the
    // guide's tap-anywhere steps hear the mask through it.
    if (maskBtn.Get() != nullptr)
        AddOnClickListener(maskBtn.Get(), ClickHandler(this, &GuideWindowBase::OnClickMask));
    // These references are looked up again at each opening and before OnOpenUI, so the hook may
    // already show tips or set the mask.
    m_mask = GetImage("mask");
    m_TipText = GetText("Text_tip");
    m_TipTransfrom = GetGameObject("Tips");
    OnOpenUI();
}

void GuideWindowBase::OnClickMask(InputUIOnClickEvent*) {
    Engine::Debug::Log("clickMask");
}

// Types the content in at a fixed pace per character. A tween still running on the same text is
// killed first, since two of them would overwrite each other's output. Length counts characters,
// not bytes: 12 characters at 0.1 s take 1.2 s, and a three-byte Chinese character takes one slot
// like a Latin letter.
void GuideWindowBase::TypeIn(Engine::Text* text, const std::string& content) {
    Engine::Tweens::Kill(text);
    text->SetText({});
    text->SetSupportRichText(true);
    const float seconds = kSecondsPerCharacter * static_cast<float>(Engine::Utf8::Length(content));
    Engine::Tweens::TypeText(text, content, seconds, true);
}

void GuideWindowBase::ShowDefaultTips(const std::string& defaultContent,
                                      Engine::Vector3 decaultPos) {
    Engine::GameObject* tips = m_TipTransfrom.Get();
    if (tips == nullptr) return;
    // Empty content means the step has no default tip, so the node is hidden and its text and
    // position stay untouched.
    if (defaultContent.empty()) {
        tips->SetActive(false);
        return;
    }
    tips->SetActive(true);
    if (Engine::Text* text = m_TipText.Get()) TypeIn(text, defaultContent);
    // Only x and y are used: the tip is placed relative to its anchor, and the z of the position
    // is dropped.
    if (auto* rt = dynamic_cast<Engine::RectTransform*>(tips->GetTransform()))
        rt->SetAnchoredPosition({decaultPos.x, decaultPos.y});
}

// The two lists are matched by index. An absent or empty node name skips the entry, while a
// missing content, also when the second list is shorter, types an empty text. A name with no node
// is logged and the remaining entries are still shown.
void GuideWindowBase::ShowCustomTips(const std::vector<std::optional<std::string>>& textObjects,
                                     const std::vector<std::optional<std::string>>& textContents) {
    for (size_t i = 0; i < textObjects.size(); ++i) {
        if (!textObjects[i] || textObjects[i]->empty()) continue;
        if (!HaveObject(*textObjects[i])) {
            Log::Error("ShowCustomTips: no text node ->" + *textObjects[i] + "<-");
            continue;
        }
        Engine::Text* text = GetText(*textObjects[i]);
        if (text == nullptr) continue;
        // Noted so that ClearTips can find the text again; without the entry it would stay visible
        // in the following steps.
        m_customTxtList.emplace_back(text);
        const std::string content =
            i < textContents.size() && textContents[i] ? *textContents[i] : std::string();
        TypeIn(text, content);
        // The parent is activated too because ClearTips hides a custom tip by switching its parent
        // off, and an active text under an inactive parent would not show.
        if (Engine::GameObject* parent = text->GetGameObject()->Parent()) parent->SetActive(true);
        text->GetGameObject()->SetActive(true);
    }
}

void GuideWindowBase::ShowTips(const std::string& defaultContent, Engine::Vector3 decaultPos,
                               const std::vector<std::optional<std::string>>& textObjects,
                               const std::vector<std::optional<std::string>>& textContents) {
    ShowDefaultTips(defaultContent, decaultPos);
    ShowCustomTips(textObjects, textContents);
}

void GuideWindowBase::ClearTips() {
    if (Engine::GameObject* tips = m_TipTransfrom.Get()) tips->SetActive(false);
    for (const auto& ref : m_customTxtList) {
        Engine::Text* text = ref.Get();
        if (text == nullptr) continue;
        // Stops the typing before the node is hidden, so no tween keeps writing into a text that
        // has left the screen.
        Engine::Tweens::Kill(text);
        if (Engine::GameObject* parent = text->GetGameObject()->Parent()) parent->SetActive(false);
    }
    m_customTxtList.clear();
}

void GuideWindowBase::SetMaskAlpha(float alpha) {
    Engine::Image* mask = m_mask.Get();
    if (mask == nullptr) return;
    // Exactly 0 switches the mask object off instead of making it transparent, because a
    // transparent but active image could still catch taps. Any other value switches it on again.
    if (alpha == 0) {
        mask->GetGameObject()->SetActive(false);
        return;
    }
    mask->GetGameObject()->SetActive(true);
    mask->SetAlpha(alpha);
}

// Points a hand of this window at a fixed object of another window. Both ends are resolved before
// anything moves, so a false result leaves the hand where it was. A null ui counts as a missing
// target.
bool GuideWindowBase::ShowGuideUIByObject(const std::string& uiName, UIBase* ui,
                                          const std::string& objName, Engine::Vector3 offset,
                                          bool isFollow) {
    Engine::GameObject* guideUI = HaveObject(uiName) ? GetGameObject(uiName) : nullptr;
    Engine::GameObject* aimUI = Find(ui, objName, false);
    if (guideUI == nullptr || aimUI == nullptr) {
        Log::Error("ShowGuideUIByObject: cannot point ->" + uiName + "<- at ->" + objName + "<-");
        return false;
    }
    ShowGuideUI(guideUI, aimUI, offset, isFollow);
    return true;
}

// Works like ShowGuideUIByObject, but looks the target up among the items the window creates at
// run time.
bool GuideWindowBase::ShowGuideUIByItem(const std::string& uiName, UIBase* ui,
                                        const std::string& itemName, Engine::Vector3 offset,
                                        bool isFollow) {
    Engine::GameObject* guideUI = HaveObject(uiName) ? GetGameObject(uiName) : nullptr;
    Engine::GameObject* aimUI = Find(ui, itemName, true);
    if (guideUI == nullptr || aimUI == nullptr) {
        Log::Error("ShowGuideUIByItem: cannot point ->" + uiName + "<- at ->" + itemName + "<-");
        return false;
    }
    ShowGuideUI(guideUI, aimUI, offset, isFollow);
    return true;
}

// Places a hand by first laying it on the target's anchor and then shifting it in screen space.
// Going through the target's own transform spares converting between the coordinates of two
// windows.
void GuideWindowBase::ShowGuideUI(Engine::GameObject* guideUI, Engine::GameObject* aimUI,
                                  Engine::Vector3 offset, bool isFollow) {
    bool listed = false;
    // A hand shown twice is listed once, so HideAllGuideUI handles it a single time.
    for (const auto& ref : m_guideUiList) listed = listed || ref.Get() == guideUI;
    if (!listed) m_guideUiList.emplace_back(guideUI);
    guideUI->SetActive(true);
    Engine::Transform* t = guideUI->GetTransform();
    // The false makes the hand adopt the target's space instead of keeping its world position; the
    // zero anchored position then puts it on the target.
    t->SetParent(aimUI->GetTransform(), false);
    t->SetAsFirstSibling();
    if (auto* rt = dynamic_cast<Engine::RectTransform*>(t)) rt->SetAnchoredPosition({0, 0});
    // A hand that does not follow goes back under the root with its world position kept, so it
    // stays put when the target moves. A following hand remains the target's child and travels
    // with it.
    if (!isFollow) t->SetParent(RootTransform(), true);

    Engine::Camera* camera = GuideUICamera();
    Engine::Canvas* canvas = UIManager::GetCanvas();
    // Rectangle sizes are in canvas units but the shift is made in screen pixels, hence the scale
    // factor on each size.
    const float s = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    const Engine::Vector2 aim = SizeOf(aimUI);
    const Engine::Vector2 own = SizeOf(guideUI);
    Engine::Vector2 p = Engine::RectTransformUtility::WorldToScreenPoint(camera, t->Position());
    // The offset counts in target sizes, and half the hand's own size is added in the same
    // direction so that it stands beside the point. With scale 1, a target 200 wide and a hand 240
    // wide, an offset of 1 gives 200 + 120 = 320 to the right, and -0.5 gives -100 - 120 = -220.
    Engine::Vector3 screen{p.x + offset.x * s * aim.x + Sign(offset.x) * s * own.x * 0.5f,
                           p.y + offset.y * s * aim.y + Sign(offset.y) * s * own.y * 0.5f,
                           offset.z + 2};
    if (camera != nullptr) {
        t->SetPosition(camera->ScreenToWorldPoint(screen));
    } else {
        // An overlay canvas: screen points are world points.
        t->SetPosition(screen);
    }
}

void GuideWindowBase::HideGuideUI(const std::string& uiName) {
    if (!HaveObject(uiName)) return;
    Engine::GameObject* guideUI = GetGameObject(uiName);
    if (guideUI == nullptr) return;
    // The hand returns to this window before it is switched off. Left under a following target, it
    // would be destroyed together with that target's window. Its list entry stays, which is
    // harmless because hiding it again changes nothing.
    guideUI->GetTransform()->SetParent(RootTransform(), false);
    guideUI->SetActive(false);
}

void GuideWindowBase::HideAllGuideUI() {
    for (const auto& ref : m_guideUiList) {
        Engine::GameObject* guideUI = ref.Get();
        if (guideUI == nullptr) continue;
        guideUI->GetTransform()->SetParent(RootTransform(), false);
        guideUI->SetActive(false);
    }
    m_guideUiList.clear();
}

// Returns a pooled effect at once if the pool knows the template. Otherwise it starts a load and
// returns null, and the callback spawns the effect later, so callers must accept null on a first
// use.
Engine::GameObject* GuideWindowBase::CreateEffect(const std::string& effectName) {
    Gorsewick::SpawnPool* group = UIPoolGroup();
    if (group != nullptr && group->GetPrefab(effectName) != nullptr) {
        Engine::Transform* t = group->Spawn(effectName, GetTransform());
        if (t == nullptr) return nullptr;
        m_effectList.emplace_back(t->GetGameObject());
        return t->GetGameObject();
    }
    Log::Error("请先load好资源 " + effectName);
    auto request = vaxo::Assets::LoadAssetAsync(Utility::Text::Format(kEffectPath, effectName),
                                                Engine::GameObjectAsset::StaticType());
    if (!request) return nullptr;
    // The flag is shared with the callback and can therefore still be read after the window is
    // gone, when members of this may no longer be touched.
    std::shared_ptr<bool> alive = m_alive;
    request->completed += [this, alive, effectName](vaxo::AssetRequest& r) {
        auto asset = r.GetAsset<Engine::GameObjectAsset>();
        if (!asset || !asset->root) {
            Log::Error("CreateEffect 加载失败，查看资源是否存在，格式是否正确:" + effectName);
            return;
        }
        Gorsewick::SpawnPool* pool = UIPoolGroup();
        if (pool == nullptr) return;
        // Asked again because two calls made before the load ends start two requests. The first to
        // complete registers the template, the second finds it, and each spawns its own effect.
        if (pool->GetPrefab(effectName) == nullptr) {
            auto prefabPool = std::make_shared<Gorsewick::PrefabPool>(asset->root->GetTransform());
            // Set before the prefab pool is handed over, so that the instances are prepared when
            // it is created.
            prefabPool->preloadAmount = 3;
            pool->CreatePrefabPool(prefabPool);
        }
        // Tested only after the template has been registered, so a window closed during the load
        // still leaves it ready for the next one.
        if (!*alive) return;
        if (Engine::Transform* t = pool->Spawn(effectName, GetTransform()))
            m_effectList.emplace_back(t->GetGameObject());
    };
    LoadedEffects().push_back(request);
    return nullptr;
}

// Places an effect on another window's transform. Only an effect that comes from the pool at once
// is placed; while a load is pending the result is null and there is nothing to move yet.
Engine::GameObject* GuideWindowBase::CreateEffect(const std::string& effectName, UIBase* ui,
                                                  Engine::Vector3 offset, bool isFollow) {
    Engine::GameObject* effect = CreateEffect(effectName);
    if (effect == nullptr || ui == nullptr) return effect;
    Engine::Transform* t = effect->GetTransform();
    t->SetParent(ui->GetTransform(), false);
    // The offset is applied while the effect is a child of ui, so it is measured in that window's
    // space. Moving it under the root afterwards keeps the resulting world position.
    t->SetLocalPosition(offset);
    if (!isFollow) t->SetParent(RootTransform(), true);
    return effect;
}

void GuideWindowBase::ClearEffect() {
    Gorsewick::SpawnPool* group = UIPoolGroup();
    for (const auto& ref : m_effectList) {
        Engine::GameObject* effect = ref.Get();
        // Effects go back to the pool instead of being destroyed. The IsSpawned test skips those
        // already returned by someone else, so none is despawned twice.
        if (effect != nullptr && group != nullptr && group->IsSpawned(effect->GetTransform()))
            group->Despawn(effect->GetTransform());
    }
    m_effectList.clear();
}

}  // namespace Pellimorne::Framework::UI
