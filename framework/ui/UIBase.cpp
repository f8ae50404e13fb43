/*
 * Gives a UI object named access to its child objects and components, and owns what it acquires
 * while in use: listeners, pooled child items, cached assets, tutorial highlights and life-cycle
 * components. Init comes first, because it sets the name and id that form the event key, and that
 * key goes into every input registration and every child's name. Lookups go through a table of
 * objects by name, with one component cache per type on top. Dispose releases everything and
 * recurses through the child items, so that a pooled object can be initialised again.
 */
#include "framework/ui/UIBase.h"

#include <charconv>
#include <exception>

#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/views/UIView.h"
#include "framework/content/Assets.h"
#include "framework/content/ILanguageManager.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/core/FrameworkConstant.h"
#include "framework/core/IEventManager.h"
#include "framework/core/Log.h"
#include "framework/core/PellimorneFrameworkException.h"
#include "framework/pool/SpawnPool.h"
#include "framework/ui/DragAcceptor.h"
#include "framework/ui/GuideHeightLightComponent.h"
#include "framework/ui/IUListView.h"
#include "framework/ui/InputUIEventProxy.h"
#include "framework/ui/LongPressAcceptor.h"
#include "framework/ui/UGUIJoyStick.h"
#include "framework/ui/UILayerManager.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::Framework::UI {

namespace {

// Empties the member list before the first registration is removed, so code that runs during
// removal and touches the list cannot disturb this loop.
template <class R>
void RecycleAll(std::vector<std::unique_ptr<R>>& list) {
    std::vector<std::unique_ptr<R>> taken = std::move(list);
    list.clear();
    for (auto& r : taken) RemoveAndRecycle(std::move(r));
}

// Keeps empty parts, so "a.b" gives two entries, "a." gives "a" and an empty string, and an empty
// path gives one empty string. The result therefore has at least one element, which callers rely
// on when they read the first or last one.
std::vector<std::string> SplitDots(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        out.push_back(
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return out;
}

// Returns a despawned item to its pool a while later, when it still exists then.
Engine::Task DespawnLater(Engine::Ref<Engine::Transform> item, float seconds) {
    // The delay is in whole milliseconds with the fraction cut off: 1.5 seconds becomes 1500.
    co_await Engine::Delay(static_cast<int>(seconds * 1000));
    // The Ref is resolved after the wait and not before, because the item may have been destroyed
    // in the meantime.
    Engine::Transform* t = item.Get();
    if (t == nullptr) co_return;
    if (Gorsewick::SpawnPool* pool = UIBase::UIPoolGroup()) pool->Despawn(t);
    t->GetGameObject()->SetActive(false);
}

}  // namespace

UIBase::UIBase() = default;

// Load callbacks share this flag and outlive the instance; setting it to false tells them not to
// touch the members any more.
UIBase::~UIBase() {
    *m_alive = false;
}

// Drops just the listeners; child items, cached assets and highlights are released by Dispose.
void UIBase::OnDestroy() {
    RemoveAllListener();
}

void UIBase::Serialize(Engine::Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("m_objectList", m_objectList);
}

// Identity ---------------------------------------------------------------------------------------

void UIBase::Init(const std::string& UIEventKey, int32_t id) {
    // With key "Bag@0" and an object named "Slot" the name becomes "Bag@0_Slot", and with id 3 the
    // event key is then "Bag@0_Slot@3". An empty key leaves the name alone, so UIName falls back
    // to the object's own name.
    if (!UIEventKey.empty()) m_UIName = UIEventKey + "_" + GetGameObject()->Name();
    m_UIID = id;
    m_canvas = GetComponent<Engine::Canvas>();
    CreateObjectTable();
    // Runs last, so an override can already use the name, the id, the canvas and the object table.
    OnInit();
}

const std::string& UIBase::UIName() {
    if (m_UIName.empty() && GetGameObject() != nullptr) m_UIName = GetGameObject()->Name();
    return m_UIName;
}

// Built anew from name and id on each call. Listeners are registered and searched for under this
// key, so the two parts must not change between adding a listener and removing it by name.
std::string UIBase::UIEventKey() {
    return UIName() + "@" + std::to_string(m_UIID);
}

// Resolved on first use and again whenever the stored reference is gone. The result is null when
// the object's transform is not a RectTransform.
Engine::RectTransform* UIBase::RectTransform() {
    if (m_rectTransform.Get() == nullptr)
        m_rectTransform = dynamic_cast<Engine::RectTransform*>(GetTransform());
    return m_rectTransform.Get();
}

void UIBase::SetRectTransform(Engine::RectTransform* rt) {
    m_rectTransform = rt;
}

void UIBase::SetSizeDelta(float w, float h) {
    if (Engine::RectTransform* rt = RectTransform()) rt->SetSizeDelta({w, h});
}

Event::IEventManager* UIBase::EventMgr() {
    return UIManager::EventMgr();
}

Gorsewick::SpawnPool* UIBase::UIPoolGroup() {
    return UIManager::UIPoolGroup();
}

std::string UIBase::OwnerPrefix() {
    return UIEventKey();
}

// Child objects ----------------------------------------------------------------------------------

void UIBase::CreateObjectTable() {
    // Rebuilds the table from the serialized list. The component caches are emptied with it, since
    // their entries were found through the old table and could name objects that are no longer in
    // the new one.
    m_objects.clear();
    // Marks the table as built even when the list is empty, so lookups do not rebuild it each
    // time.
    m_hasObjectTable = true;
    m_uiBases.clear();
    m_images.clear();
    m_texts.clear();
    m_buttons.clear();
    m_scrollRects.clear();
    m_rawImages.clear();
    m_transforms.clear();
    m_rectTransforms.clear();
    m_inputFields.clear();
    m_Sliders.clear();
    m_Canvas.clear();
    m_CanvasGroup.clear();
    m_Toggle.clear();
    m_uiViews.clear();
    m_textMeshs.clear();
    m_uGridListViews.clear();
    m_joySticks.clear();
    m_joySticks_ro.clear();
    m_longPressList.clear();
    m_dragList.clear();
    for (const auto& ref : m_objectList) {
        Engine::GameObject* go = ref.Get();
        if (go == nullptr) continue;
        // The first object with a name wins. With two entries called "Icon" the second is logged
        // and left out, so names in the list have to be unique to be reachable.
        if (m_objects.count(go->Name()) != 0) {
            Log::Error("CreateObjectTable ContainsKey ->" + go->Name() + "<-");
            continue;
        }
        m_objects[go->Name()] = go;
    }
}

// Does not return null: an unknown name and an entry whose object has been destroyed both throw,
// with different messages. Callers can use the result directly, but must expect the exception.
Engine::GameObject* UIBase::GetGameObject(const std::string& name) {
    if (!m_hasObjectTable) CreateObjectTable();
    auto it = m_objects.find(name);
    if (it == m_objects.end())
        throw PellimorneFrameworkException("UIWindowBase GetGameObject error: " + UIName() +
                                           " dont find ->" + name + "<-");
    Engine::GameObject* go = it->second.Get();
    if (go == nullptr)
        throw PellimorneFrameworkException("UIWindowBase GetGameObject error: " + UIName() +
                                           " m_objects[" + name + "] is null !!");
    return go;
}

// Looks at names alone, so an entry whose object has since been destroyed still counts.
bool UIBase::HaveObject(const std::string& name) {
    if (!m_hasObjectTable) CreateObjectTable();
    return m_objects.count(name) != 0;
}

// The object is filed under the given key, which may differ from its own name, and replaces
// another object already held there. The serialized list is not changed, so CreateObjectTable
// forgets the entry.
void UIBase::AddOneItemToObjectList(const std::string& key, Engine::GameObject* go) {
    if (!m_hasObjectTable) CreateObjectTable();
    auto it = m_objects.find(key);
    if (it == m_objects.end() || it->second.Get() != go) m_objects[key] = go;
}

Engine::Vector3 UIBase::GetPosition(const std::string& name, bool islocal) {
    Engine::Transform* t = GetGameObject(name)->GetTransform();
    return islocal ? t->LocalPosition() : t->Position();
}

// Shared path of the typed getters below: try the cache, then find the object by name, then ask it
// for the component. A missing object throws in GetGameObject and a missing component throws here,
// so the result is not null. The component type follows from the cache that is passed in.
template <class T>
T* UIBase::Lookup(Cache<T>& cache, const std::string& name, const char* word) {
    if (auto it = cache.find(name); it != cache.end()) {
        // A cached component may have been destroyed since; then the search runs again and its
        // entry is overwritten.
        if (T* cached = it->second.Get()) return cached;
    }
    Engine::GameObject* go = GetGameObject(name);
    T* found = go->GetComponent<T>();
    if (found == nullptr)
        throw PellimorneFrameworkException(OwnerPrefix() + word + name + "<- is Null !");
    cache[name] = found;
    return found;
}

Engine::Transform* UIBase::GetTransform(const std::string& name) {
    return Lookup(m_transforms, name, " GetTransform ->");
}
Engine::RectTransform* UIBase::GetRectTransform(const std::string& name) {
    return Lookup(m_rectTransforms, name, " GetRectTransform ->");
}
UIBase* UIBase::GetUIBase(const std::string& name) {
    return Lookup(m_uiBases, name, " GetUIBase ->");
}
Engine::Text* UIBase::GetText(const std::string& name) {
    return Lookup(m_texts, name, " GetText ->");
}
Engine::Toggle* UIBase::GetToggle(const std::string& name) {
    return Lookup(m_Toggle, name, " GetToggle ->");
}
Engine::Button* UIBase::GetButton(const std::string& name) {
    return Lookup(m_buttons, name, " GetButton ->");
}
Engine::InputField* UIBase::GetInputField(const std::string& name) {
    return Lookup(m_inputFields, name, " GetInputField ->");
}
Engine::ScrollRect* UIBase::GetScrollRect(const std::string& name) {
    return Lookup(m_scrollRects, name, " GetScrollRect ->");
}
Engine::Image* UIBase::GetImage(const std::string& name) {
    return Lookup(m_images, name, " GetImage ->");
}
Engine::RawImage* UIBase::GetRawImage(const std::string& name) {
    return Lookup(m_rawImages, name, " GetRawImage ->");
}
Engine::Slider* UIBase::GetSlider(const std::string& name) {
    return Lookup(m_Sliders, name, " GetSlider ->");
}
Engine::Canvas* UIBase::GetCanvas(const std::string& name) {
    return Lookup(m_Canvas, name, " GetCanvas ->");
}
Engine::CanvasGroup* UIBase::GetCanvasGroup(const std::string& name) {
    return Lookup(m_CanvasGroup, name, " GetCanvasGroup ->");
}
Engine::UIView* UIBase::GetUIView(const std::string& name) {
    return Lookup(m_uiViews, name, " GetUIView ->");
}
// Returns the same type as GetText, but through a cache of its own.
Engine::Text* UIBase::GetTextMesh(const std::string& name) {
    return Lookup(m_textMeshs, name, " GetTextMesh ->");
}
UGridListView* UIBase::GetUGridListView(const std::string& name) {
    return Lookup(m_uGridListViews, name, " GetUGridListView ->");
}
UGUIJoyStick* UIBase::GetJoyStick(const std::string& name) {
    return Lookup(m_joySticks, name, " GetJoyStick ->");
}
UGUIJoyStick_Ro* UIBase::GetJoyStick_ro(const std::string& name) {
    return Lookup(m_joySticks_ro, name, " GetJoyStick_ro ->");
}
LongPressAcceptor* UIBase::GetLongPressComp(const std::string& name) {
    return Lookup(m_longPressList, name, " GetLongPressComp ->");
}
DragAcceptor* UIBase::GetDragComp(const std::string& name) {
    return Lookup(m_dragList, name, " GetDragComp ->");
}

// Setters ----------------------------------------------------------------------------------------

void UIBase::SetText(const std::string& TextID, const std::string& content) {
    // Turns a typed backslash followed by n into a real line break, so the four characters a,
    // backslash, n, b become three. Other backslashes are copied unchanged, including one at the
    // very end, where the length check stops the look-ahead.
    std::string text;
    text.reserve(content.size());
    for (size_t i = 0; i < content.size(); ++i) {
        if (content[i] == '\\' && i + 1 < content.size() && content[i + 1] == 'n') {
            text.push_back('\n');
            ++i;
        } else {
            text.push_back(content[i]);
        }
    }
    GetText(TextID)->SetText(std::move(text));
}

void UIBase::SetTextColor(const std::string& TextID, Engine::Color color) {
    GetText(TextID)->SetColor(color);
}

void UIBase::SetImageColor(const std::string& ImageID, Engine::Color color) {
    GetImage(ImageID)->SetColor(color);
}

void UIBase::SetImageAlpha(const std::string& ImageID, float alpha) {
    // Reads the current colour first so that red, green and blue survive the change of alpha.
    Engine::Image* image = GetImage(ImageID);
    Engine::Color c = image->GetColor();
    c.a = alpha;
    image->SetColor(c);
}

void UIBase::SetImageFillAmount(const std::string& ImageID, float value) {
    GetImage(ImageID)->SetFillAmount(value);
}

void UIBase::SetInputText(const std::string& TextID, const std::string& content) {
    GetInputField(TextID)->SetText(content);
}

void UIBase::SetSlider(const std::string& sliderID, float value) {
    GetSlider(sliderID)->SetValue(value);
}

void UIBase::SetActive(const std::string& gameObjectID, bool isShow) {
    GetGameObject(gameObjectID)->SetActive(isShow);
}

void UIBase::SetEnabeled(const std::string& ID, bool enable) {
    GetButton(ID)->SetEnabled(enable);
}

void UIBase::SetButtonInteractable(const std::string& ID, bool enable) {
    GetButton(ID)->SetInteractable(enable);
}

// Writes minus twice the value as the width, so 10 gives -20; SetWidth below writes its width as
// given.
void UIBase::SetRectWidth(const std::string& TextID, float value, float height) {
    GetRectTransform(TextID)->SetSizeDelta({-2 * value, height});
}

void UIBase::SetWidth(const std::string& TextID, float width, float height) {
    GetRectTransform(TextID)->SetSizeDelta({width, height});
}

void UIBase::SetPosition(const std::string& TextID, float x, float y, float z, bool islocal) {
    Engine::Transform* t = GetGameObject(TextID)->GetTransform();
    if (islocal)
        t->SetLocalPosition({x, y, z});
    else
        t->SetPosition({x, y, z});
}

void UIBase::SetAnchoredPosition(const std::string& ID, float x, float y) {
    GetRectTransform(ID)->SetAnchoredPosition({x, y});
}

void UIBase::SetScale(const std::string& TextID, float x, float y, float z) {
    GetGameObject(TextID)->GetTransform()->SetLocalScale({x, y, z});
}

void UIBase::SetTextByLangeage(const std::string& textID, const std::string& moduleName,
                               const std::string& contentID, const std::vector<std::any>& objs) {
    LanguageManager::ILanguageManager* language = UIManager::LanguageMgr();
    // Without a language manager the text stays as it is, and the name is not looked up, so an
    // unknown one does not throw in that case.
    if (language == nullptr) return;
    GetText(textID)->SetText(language->PrefixGetFormatValue(moduleName, contentID, objs));
}

void UIBase::SetTextByLanguagePath(const std::string& textID, const std::string& languagePath,
                                   const std::vector<std::any>& objs) {
    LanguageManager::ILanguageManager* language = UIManager::LanguageMgr();
    if (language == nullptr) return;
    GetText(textID)->SetText(language->GetFormatValue(languagePath, objs));
}

void UIBase::SetTextStyle(const std::string&, bool) {}

namespace {

// Starts a registration and keeps it where RemoveAllListener finds it.
template <class R>
void Keep(std::vector<std::unique_ptr<R>>& list, std::unique_ptr<R> info) {
    // Added to the list only after AddListener has returned; if that throws, the registration is
    // freed here and the list does not hold a dead entry.
    info->AddListener();
    list.push_back(std::move(info));
}

}  // namespace

// Listeners --------------------------------------------------------------------------------------

void UIBase::AddOnClickListener(const std::string& buttonName, ClickHandler callback,
                                const std::string& parm) {
    // The overloads funnel downwards: a name is resolved to a button, the button's object supplies
    // the component name, and AddOnClickListenerByCreate makes the registration. An unknown name
    // throws before anything is registered.
    AddOnClickListener(GetButton(buttonName), std::move(callback), parm);
}

void UIBase::AddOnClickListener(Engine::Button* button, ClickHandler callback,
                                const std::string& parm) {
    AddOnClickListenerByCreate(button, button->GetGameObject()->Name(), std::move(callback), parm);
}

// Takes the component name from the caller instead of the object, for buttons whose object name
// would not tell them apart. To remove the listener later, pass this same name and the same
// parameter, because both are part of the event key.
void UIBase::AddOnClickListenerByCreate(Engine::Button* button, const std::string& compName,
                                        ClickHandler callback, const std::string& parm) {
    Keep(m_OnClickEvents, InputUIEventProxy::GetOnClickListener(button, UIEventKey(), compName,
                                                                parm, std::move(callback)));
}

// The named object must already carry the acceptor component; GetLongPressComp throws when it is
// absent and does not add one. The drag listeners below follow the same rule with their own
// component.
void UIBase::AddLongPressListener(const std::string& compName, LongPressHandler callback,
                                  const std::string& parm) {
    Keep(m_LongPressEvents,
         InputUIEventProxy::GetLongPressListener(GetLongPressComp(compName), UIEventKey(), compName,
                                                 parm, std::move(callback)));
}

void UIBase::AddBeginDragListener(const std::string& compName,
                                  InputEventHandle<InputUIOnBeginDragEvent> callback,
                                  const std::string& parm) {
    Keep(m_BeginDragEvents,
         InputUIEventProxy::GetOnBeginDragListener(GetDragComp(compName), UIEventKey(), compName,
                                                   parm, std::move(callback)));
}

void UIBase::AddDragListener(const std::string& compName,
                             InputEventHandle<InputUIOnDragEvent> callback,
                             const std::string& parm) {
    Keep(m_DragEvents, InputUIEventProxy::GetOnDragListener(GetDragComp(compName), UIEventKey(),
                                                            compName, parm, std::move(callback)));
}

void UIBase::AddEndDragListener(const std::string& compName,
                                InputEventHandle<InputUIOnEndDragEvent> callback,
                                const std::string& parm) {
    Keep(m_EndDragEvents,
         InputUIEventProxy::GetOnEndDragListener(GetDragComp(compName), UIEventKey(), compName,
                                                 parm, std::move(callback)));
}

namespace {

// Key and callback must both match, because one component may have several callbacks under the
// same key. The first match is returned, so a callback added twice has to be removed twice.
template <class R, class H>
typename std::vector<std::unique_ptr<R>>::iterator FindRegistration(
    std::vector<std::unique_ptr<R>>& list, const std::string& key, const H& callback) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)->eventKey == key && (*it)->callBack == callback) return it;
    return list.end();
}

}  // namespace

InputButtonClickRegisterInfo* UIBase::GetClickRegisterInfo(const std::string& buttonName,
                                                           const ClickHandler& callback,
                                                           const std::string& parm) {
    // The key is rebuilt from the same three parts used at registration, so a different parameter
    // finds nothing and ends in the exception.
    auto it = FindRegistration(m_OnClickEvents,
                               InputUIOnClickEvent::GetEventKey(UIEventKey(), buttonName, parm),
                               callback);
    if (it == m_OnClickEvents.end())
        throw PellimorneFrameworkException(
            "GetClickRegisterInfo Exception not find RegisterInfo by " + buttonName + " parm " +
            parm);
    return it->get();
}

InputlongPressRegisterInfo* UIBase::GetLongPressRegisterInfo(const std::string& compName,
                                                             const LongPressHandler& callback,
                                                             const std::string& parm) {
    auto it = FindRegistration(m_LongPressEvents,
                               InputUILongPressEvent::GetEventKey(UIEventKey(), compName, parm),
                               callback);
    if (it == m_LongPressEvents.end())
        throw PellimorneFrameworkException(
            "GetLongPressRegisterInfo Exception not find RegisterInfo by " + compName + " parm " +
            parm);
    return it->get();
}

// Removing a listener that was not added throws from GetClickRegisterInfo; it is not silently
// ignored.
void UIBase::RemoveOnClickListener(const std::string& buttonName, const ClickHandler& callback,
                                   const std::string& parm) {
    InputButtonClickRegisterInfo* info = GetClickRegisterInfo(buttonName, callback, parm);
    for (auto it = m_OnClickEvents.begin(); it != m_OnClickEvents.end(); ++it) {
        if (it->get() != info) continue;
        // Ownership leaves the list before the registration is removed and recycled, so the list
        // is already consistent if that step calls back into this object.
        std::unique_ptr<InputButtonClickRegisterInfo> taken = std::move(*it);
        m_OnClickEvents.erase(it);
        RemoveAndRecycle(std::move(taken));
        return;
    }
}

void UIBase::RemoveLongPressListener(const std::string& compName, const LongPressHandler& callback,
                                     const std::string& parm) {
    InputlongPressRegisterInfo* info = GetLongPressRegisterInfo(compName, callback, parm);
    for (auto it = m_LongPressEvents.begin(); it != m_LongPressEvents.end(); ++it) {
        if (it->get() != info) continue;
        // Same order as for clicks: out of the list first, then removed and recycled.
        std::unique_ptr<InputlongPressRegisterInfo> taken = std::move(*it);
        m_LongPressEvents.erase(it);
        RemoveAndRecycle(std::move(taken));
        return;
    }
}

void UIBase::AddEventListener(int32_t id, AppEventHandler handler) {
    Event::IEventManager* events = EventMgr();
    // The handler is copied here because the code below moves it into the list. It is recorded
    // even when there is no event manager.
    if (events != nullptr) events->Subscribe(id, handler);
    auto it = m_EventListeners.find(id);
    if (it != m_EventListeners.end()) {
        // Looks at the id alone, so a second, different handler for the same event is logged too.
        // It stays subscribed and is recorded, so that RemoveAllListener can drop both.
        Log::Error("重复的事件handler");
        it->second.push_back(std::move(handler));
    } else {
        m_EventListeners[id].push_back(std::move(handler));
    }
}

void UIBase::RemoveAllListener() {
    // The event manager is asked for only when there is something to unsubscribe.
    Event::IEventManager* events = m_EventListeners.empty() ? nullptr : EventMgr();
    for (auto& [id, handlers] : m_EventListeners) {
        if (events == nullptr) break;
        // Check comes before Unsubscribe, so a handler that has already been taken off the manager
        // is passed over.
        for (const AppEventHandler& h : handlers)
            if (events->Check(id, h)) events->Unsubscribe(id, h);
    }
    // Cleared even when no manager was available, so a second call finds nothing left to do.
    // OnDestroy after Dispose relies on that.
    m_EventListeners.clear();
    RecycleAll(m_OnClickEvents);
    RecycleAll(m_LongPressEvents);
    RecycleAll(m_DragEvents);
    RecycleAll(m_BeginDragEvents);
    RecycleAll(m_EndDragEvents);
}

// Child items ------------------------------------------------------------------------------------

UIBase* UIBase::CreateItem(const std::string& itemName, Engine::GameObject* parent, bool isActive) {
    // Spawns only from an existing pool. With no pool group, no pool for this name or a failed
    // spawn it logs and returns null, so callers have to check the result.
    Gorsewick::SpawnPool* pool = UIPoolGroup();
    Engine::Transform* spawned =
        pool != nullptr && pool->HasPrefabPool(itemName) ? pool->Spawn(itemName) : nullptr;
    if (spawned == nullptr) {
        Log::Error("池中没有该prefab");
        return nullptr;
    }
    // Parented before SetItem, which resets local scale and position; those are relative to the
    // new parent.
    spawned->SetParent(parent != nullptr ? parent->GetTransform() : nullptr, false);
    spawned->GetGameObject()->SetActive(isActive);
    return SetItem(spawned->GetGameObject());
}

UIBase* UIBase::CreateItem(const std::string& itemName, const std::string& prantName,
                           bool isActive) {
    return CreateItem(itemName, GetGameObject(prantName), isActive);
}

UIBase* UIBase::CreateItem(Engine::GameObject* itemObj, Engine::GameObject* parent, bool isActive) {
    if (itemObj == nullptr) {
        Log::Error("池中没有该prefab");
        return nullptr;
    }
    Gorsewick::SpawnPool* pool = UIPoolGroup();
    // Makes the pool on demand from the object itself. Pools are found by object name, so a second
    // template with the same name would spawn from the first one's pool.
    if (pool != nullptr && !pool->HasPrefabPool(itemObj->Name())) UIManager::InitUIPool(itemObj);
    return CreateItem(itemObj->Name(), parent, isActive);
}

// Resets what a reused object may have kept from its last use, then initialises it as a child of
// this object. An item without a UIBase component throws.
UIBase* UIBase::SetItem(Engine::GameObject* item) {
    Engine::Transform* t = item->GetTransform();
    t->SetLocalScale({1, 1, 1});
    t->SetLocalPosition({0, 0, 0});
    UIBase* ui = item->GetComponent<UIBase>();
    if (ui == nullptr)
        throw PellimorneFrameworkException("CreateItem Error : ->" + item->Name() +
                                           "<- don't have UIBase Component!");
    // The child's name starts with this object's event key and its id comes from a running
    // counter. Under "Bag@0" two items named "Slot" get the keys "Bag@0_Slot@0" and
    // "Bag@0_Slot@1". DestroyItem does not lower the counter, so ids do not repeat until CleanItem
    // resets it.
    ui->Init(UIEventKey(), m_childUIIndex++);
    m_ChildList.push_back(ui);
    return ui;
}

// Disposes the item before despawning it, so it enters the pool without listeners or children. An
// object the pool does not count as spawned is disposed but not despawned.
void UIBase::ReturnItemToPool(UIBase* item, bool isActive) {
    item->Dispose();
    if (Gorsewick::SpawnPool* pool = UIPoolGroup()) {
        if (pool->IsSpawned(item->GetTransform())) pool->Despawn(item->GetTransform());
    }
    // Comes after the despawn, so the caller's choice decides whether the object ends up active.
    item->GetGameObject()->SetActive(isActive);
}

void UIBase::DestroyItem(UIBase* item) {
    DestroyItem(item, true);
}

void UIBase::DestroyItem(UIBase* item, bool isActive) {
    for (auto it = m_ChildList.begin(); it != m_ChildList.end(); ++it) {
        // The null test matters because a destroyed child also resolves to null; without it a null
        // argument would match such an entry and then be dereferenced. An item that is not in this
        // list is ignored.
        if (it->Get() != item || item == nullptr) continue;
        m_ChildList.erase(it);
        ReturnItemToPool(item, isActive);
        return;
    }
}

// Disposes the item and drops it from the list at once, while its object stays in the scene for t
// seconds before going back to the pool. The argument type picks the overload: true returns the
// item immediately, 1.0f waits one second.
void UIBase::DestroyItem(UIBase* item, float t) {
    for (auto it = m_ChildList.begin(); it != m_ChildList.end(); ++it) {
        if (it->Get() != item || item == nullptr) continue;
        m_ChildList.erase(it);
        item->Dispose();
        DespawnLater(Engine::Ref<Engine::Transform>(item->GetTransform()), t);
        return;
    }
}

void UIBase::CleanItem() {
    CleanItem(true);
}

void UIBase::CleanItem(bool isActive) {
    // The list is moved out first, because disposing a child runs code that might add or remove
    // items while this loop is going.
    std::vector<Engine::Ref<UIBase>> children = std::move(m_ChildList);
    m_ChildList.clear();
    for (const auto& ref : children) {
        UIBase* child = ref.Get();
        if (child == nullptr) continue;
        // Caught per child, so one failing item does not keep the rest from going back to the
        // pool.
        try {
            ReturnItemToPool(child, isActive);
        } catch (const std::exception& e) {
            Log::Error("CleanItem Error! UIName " + UIName() + " Exception :" + e.what());
        }
    }
    // All children are gone, so their ids can start at 0 again.
    m_childUIIndex = 0;
}

// The index counts from 1 and covers only living children with this name: among Slot, Icon, Slot,
// index 2 of "Slot" is the third child. Index 0, or one past the last match, throws.
UIBase* UIBase::GetItemByIndex(const std::string& itemName, int32_t index) {
    int32_t seen = 0;
    for (const auto& ref : m_ChildList) {
        UIBase* child = ref.Get();
        if (child == nullptr || child->GetGameObject()->Name() != itemName) continue;
        if (++seen == index) return child;
    }
    throw PellimorneFrameworkException(UIName() + " GetItem Exception Dont find Item: " + itemName);
}

// The key includes the child's id, so it can tell apart items that share a name. Use
// GetItemIsExist to test by object name without an exception.
UIBase* UIBase::GetItemByKey(const std::string& uiEvenyKey) {
    for (const auto& ref : m_ChildList) {
        UIBase* child = ref.Get();
        if (child != nullptr && child->UIEventKey() == uiEvenyKey) return child;
    }
    throw PellimorneFrameworkException(UIName() +
                                       " GetItemByKey Exception Dont find Item: " + uiEvenyKey);
}

bool UIBase::GetItemIsExist(const std::string& itemName) {
    for (const auto& ref : m_ChildList) {
        UIBase* child = ref.Get();
        if (child != nullptr && child->GetGameObject()->Name() == itemName) return true;
    }
    return false;
}

// Spawns at once when the pool exists. Otherwise it starts loading the template and returns null;
// the callback only prepares the pool, so the caller has to ask again later to get an item.
UIBase* UIBase::CreateItem(const std::string& itemName, const std::string& prantName) {
    Gorsewick::SpawnPool* pool = UIPoolGroup();
    if (pool != nullptr && pool->HasPrefabPool(itemName))
        return CreateItem(itemName, prantName, true);
    // The item template stays loaded for as long as its pool may spawn it.
    static auto& itemTemplates = *new std::map<std::string, std::shared_ptr<vaxo::AssetRequest>>();
    // An entry means the load was already requested, so repeated calls while it runs do not start
    // another.
    if (itemTemplates.count(itemName) != 0) return nullptr;
    auto request =
        vaxo::Assets::LoadAssetAsync(FrameworkConstant::AssetPath::GetUIItemPrefab(itemName),
                                     Engine::GameObjectAsset::StaticType());
    if (!request) return nullptr;
    itemTemplates[itemName] = request;
    // Captures the name but not this, because the map is shared by all instances and the one that
    // asked may be gone when the load ends.
    request->completed += [itemName](vaxo::AssetRequest& r) {
        auto asset = r.GetAsset<Engine::GameObjectAsset>();
        Gorsewick::SpawnPool* p = UIPoolGroup();
        if (!asset || !asset->root || p == nullptr) {
            Log::Error("CreateItem error dont find :" + itemName);
            return;
        }
        // The pool may have been created by another route while the template was loading.
        if (!p->HasPrefabPool(itemName)) UIManager::InitUIPool(asset->root.get());
    };
    return nullptr;
}

// Assets -----------------------------------------------------------------------------------------

std::shared_ptr<vaxo::AssetRequest> UIBase::CacheOneAsset(const std::string& fullName,
                                                          const Engine::TypeInfo& type,
                                                          LoadDone loadDone) {
    cachedAssetsType[fullName] = &type;
    // The request is tested as well as the key, because a load that gave no request leaves a null
    // entry, and that one should be tried again. For a path already held, loadDone runs before
    // this method returns.
    if (auto it = cachedAssets.find(fullName); it != cachedAssets.end() && it->second) {
        if (loadDone) loadDone(fullName, true);
        return it->second;
    }
    std::shared_ptr<vaxo::AssetRequest> request = vaxo::Assets::LoadAssetAsync(fullName, type);
    cachedAssets[fullName] = request;
    cachedAssetSuccessChecker[fullName] = AssetCachedState::Loading;
    if (!request) return nullptr;
    // The callback keeps its own share of the flag, so it can still read it after this object has
    // been destroyed.
    std::shared_ptr<bool> alive = m_alive;
    request->completed += [this, alive, fullName, loadDone](vaxo::AssetRequest& r) {
        // Must stay the first statement, since the lines below use members of an instance that may
        // no longer exist.
        if (!*alive) return;
        const bool ok = r.asset() != nullptr;
        cachedAssetSuccessChecker[fullName] =
            ok ? AssetCachedState::LoadSuccess : AssetCachedState::LoadFail;
        if (!ok) Log::Error("load done, async load fail");
        if (loadDone) loadDone(fullName, ok);
    };
    return request;
}

std::shared_ptr<vaxo::AssetRequest> UIBase::GetCachedAsset(const std::string& fullName) {
    auto it = cachedAssets.find(fullName);
    return it != cachedAssets.end() ? it->second : nullptr;
}

// States are recorded by CacheOneAsset alone; a path held through SetImageSprite or
// SetImageSpriteSync reports NotLoad.
AssetCachedState UIBase::GetCachedAssetState(const std::string& fullName) {
    auto it = cachedAssetSuccessChecker.find(fullName);
    return it != cachedAssetSuccessChecker.end() ? it->second : AssetCachedState::NotLoad;
}

void UIBase::ClearCachedAsset() {
    // Gives back the one reference held per path; null entries come from loads that returned no
    // request. The three maps share their keys and are cleared together.
    for (auto& [path, request] : cachedAssets)
        if (request) vaxo::Assets::UnloadAsset(request);
    cachedAssets.clear();
    cachedAssetSuccessChecker.clear();
    cachedAssetsType.clear();
}

namespace {

void ApplySprite(const std::vector<Engine::Ref<Engine::Image>>& images, vaxo::AssetRequest& r) {
    std::shared_ptr<Engine::Sprite> sprite = r.GetAsset<Engine::Sprite>();
    for (const auto& ref : images)
        if (Engine::Image* image = ref.Get()) image->SetSprite(sprite);
}

}  // namespace

void UIBase::SetImageSprite(const std::vector<Engine::Image*>& willSetImageArray,
                            const std::string& assetFullPath) {
    // The raw pointers are turned into Refs before the load, so images destroyed while it runs are
    // skipped in ApplySprite.
    std::vector<Engine::Ref<Engine::Image>> images(willSetImageArray.begin(),
                                                   willSetImageArray.end());
    auto request = vaxo::Assets::LoadAssetAsync(assetFullPath, Engine::Sprite::StaticType());
    if (!request) return;
    // The instance keeps one reference to the sprite and gives it back when disposed.
    if (cachedAssets.count(assetFullPath) != 0)
        vaxo::Assets::UnloadAsset(request);
    else
        cachedAssets[assetFullPath] = request;
    // Works on the captured images without touching this, so it needs no alive flag.
    request->completed += [images](vaxo::AssetRequest& r) { ApplySprite(images, r); };
}

void UIBase::SetImageSpriteSync(const std::vector<Engine::Image*>& willSetImageArray,
                                const std::string& assetFullPath) {
    std::vector<Engine::Ref<Engine::Image>> images(willSetImageArray.begin(),
                                                   willSetImageArray.end());
    auto request = vaxo::Assets::LoadAsset(assetFullPath, Engine::Sprite::StaticType());
    if (!request) return;
    // Same rule as in SetImageSprite: one reference per path is kept, and a further one is
    // returned at once.
    if (cachedAssets.count(assetFullPath) != 0)
        vaxo::Assets::UnloadAsset(request);
    else
        cachedAssets[assetFullPath] = request;
    // Normally the sprite can be applied right here; a request that is not done yet gets the same
    // work as a callback.
    if (request->isDone())
        ApplySprite(images, *request);
    else
        request->completed += [images](vaxo::AssetRequest& r) { ApplySprite(images, r); };
}

// Tutorial lookups -------------------------------------------------------------------------------

std::vector<std::string> UIBase::SplitExtend(const std::string& value, std::string_view startSign,
                                             std::string_view endSign) {
    std::vector<std::string> out;
    // An empty sign is found at every position, so two empty ones would keep the loop below on the
    // same spot forever.
    if (startSign.empty() || endSign.empty()) return out;
    size_t pos = 0;
    while (true) {
        size_t open = value.find(startSign, pos);
        // Collects the text between each pair of signs, without the signs: "Slot[2][x]" with "["
        // and "]" gives "2" and "x". A start sign with no end sign after it ends the search, so
        // "Slot[2" gives nothing.
        if (open == std::string::npos) break;
        size_t from = open + startSign.size();
        size_t close = value.find(endSign, from);
        if (close == std::string::npos) break;
        out.push_back(value.substr(from, close - from));
        pos = close + endSign.size();
    }
    return out;
}

Engine::GameObject* UIBase::WalkGuidePath(UIBase* start, const std::vector<std::string>& segments,
                                          size_t from) {
    UIBase* current = start;
    // Each part but the last must name an object with a UIBase, whose own table resolves the next
    // part; the last may be any object in the table. "Panel.List.Button" from 0 goes through Panel
    // and List and returns Button. An unknown part throws.
    for (size_t i = from; i + 1 < segments.size(); ++i) current = current->GetUIBase(segments[i]);
    return current->GetGameObject(segments.back());
}

Engine::GameObject* UIBase::GetGuideFixGameObject(const std::string& objName) {
    if (objName.find('.') == std::string::npos) return GetGameObject(objName);
    return WalkGuidePath(this, SplitDots(objName), 0);
}

// Finds a spawned item by a path such as "Slot[1].Icon": the base name is "Slot", the wanted index
// 1, so the second child named Slot is taken and Icon is looked up inside it. When no child fits,
// it logs and returns null; an unknown name further along the path throws instead.
Engine::GameObject* UIBase::GetGuideDynamicCreateItem(const std::string& itemName) {
    if (itemName.empty()) {
        Log::Error("GetGuideDynamicCreateItem itemName is Null!! ");
        return nullptr;
    }
    std::vector<std::string> segments = SplitDots(itemName);
    const std::string& first = segments[0];
    Engine::GameObject* result = nullptr;
    std::vector<std::string> index = SplitExtend(first, "[", "]");
    // Stands for no valid index. The counter below starts at 0, so -1 matches no child, and a
    // first part without brackets finds nothing.
    int32_t wanted = -1;
    if (!index.empty()) {
        const std::string& digits = index[0];
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), wanted);
        // The whole text between the brackets has to be a number; "1x" stops after the 1 and is
        // rejected.
        if (ec != std::errc() || end != digits.data() + digits.size()) wanted = -1;
    }
    std::string baseName = first.substr(0, first.find('['));
    UIBase* item = nullptr;
    int32_t seen = 0;
    for (const auto& ref : m_ChildList) {
        UIBase* child = ref.Get();
        if (child == nullptr || child->GetGameObject()->Name() != baseName) continue;
        // Counts from 0, unlike GetItemByIndex, and passes over destroyed children and other
        // names.
        if (seen++ == wanted) {
            item = child;
            break;
        }
    }
    if (item != nullptr) {
        if (segments.size() == 1) {
            result = item->GetGameObject();
        } else if (segments[1].find('[') != std::string::npos) {
            // The next part is again a spawned item, so the found item resolves the rest among its
            // own children. For "List[0].Slot[2].Icon" the first part has 7 characters, so the
            // rest starts at position 8, after the dot: "Slot[2].Icon".
            result = item->GetGuideDynamicCreateItem(itemName.substr(first.size() + 1));
        } else {
            result = WalkGuidePath(item, segments, 1);
        }
    }
    if (result == nullptr)
        Log::Error("GetGuideDynamicCreateItem error :UIEventKey " + UIEventKey() + "itemName " +
                   itemName);
    return result;
}

// Tutorial highlights ----------------------------------------------------------------------------

GuideHeightLightComponent* UIBase::SetGuideMode(Engine::GameObject* go, int32_t order) {
    // The overloads below hand over whatever their lookup returned, so a null from
    // GetGuideDynamicCreateItem ends here with a log entry.
    if (go == nullptr) {
        Log::Error("go is null");
        return nullptr;
    }
    // An object that is already highlighted gets no second component, and the caller receives
    // null, not the existing highlight. An entry whose component has been destroyed does not block
    // a new one.
    for (const auto& [object, highlight] : m_CreateCanvasDict)
        if (object.Get() == go && highlight.Get() != nullptr) return nullptr;
    auto* highlight = go->AddComponent<GuideHeightLightComponent>();
    highlight->order = order;
    m_CreateCanvasDict.emplace_back(go, highlight);
    return highlight;
}

GuideHeightLightComponent* UIBase::SetGuideMode(const std::string& objName, int32_t order) {
    // Accepts a dotted path through fixed objects; an unknown name throws before any highlight is
    // made.
    return SetGuideMode(GetGuideFixGameObject(objName), order);
}

GuideHeightLightComponent* UIBase::SetItemGuideMode(const std::string& itemName, int32_t order) {
    return SetGuideMode(GetGuideDynamicCreateItem(itemName), order);
}

GuideHeightLightComponent* UIBase::SetItemGuideModeByIndex(const std::string& itemName,
                                                           int32_t index, int32_t order) {
    // The index counts from 1 here, while the bracketed index in SetItemGuideMode counts from 0.
    UIBase* item = GetItemByIndex(itemName, index);
    return SetGuideMode(item != nullptr ? item->GetGameObject() : nullptr, order);
}

GuideHeightLightComponent* UIBase::SetSelfGuideMode(int32_t order) {
    return SetGuideMode(GetGameObject(), order);
}

void UIBase::CancelGuideModel(Engine::GameObject* go) {
    if (go == nullptr) {
        Log::Error("go is null");
        return;
    }
    for (auto it = m_CreateCanvasDict.begin(); it != m_CreateCanvasDict.end(); ++it) {
        if (it->first.Get() != go) continue;
        if (GuideHeightLightComponent* highlight = it->second.Get()) {
            // The highlight undoes its changes while the component still exists, and only then is
            // it destroyed.
            highlight->ClearGuide();
            Engine::DestroyImmediate(highlight);
        }
        // Erased even when the component was already gone, so stale entries disappear as well.
        m_CreateCanvasDict.erase(it);
        return;
    }
}

void UIBase::ClearGuideModel() {
    // Taken out first, so the member is already empty while highlights are being cleared and
    // destroyed.
    auto highlights = std::move(m_CreateCanvasDict);
    m_CreateCanvasDict.clear();
    for (auto& [object, highlight] : highlights) {
        if (GuideHeightLightComponent* h = highlight.Get()) {
            h->ClearGuide();
            Engine::DestroyImmediate(h);
        }
    }
    // Each child clears its own highlights and then those of its children, so the whole tree below
    // this object is covered.
    for (const auto& ref : m_ChildList)
        if (UIBase* child = ref.Get()) child->ClearGuideModel();
}

std::vector<Engine::GameObject*> UIBase::GetHeightLightObjects() const {
    std::vector<Engine::GameObject*> out;
    // Leaves out pairs in which either the object or its highlight has been destroyed; the entries
    // themselves stay in the list.
    for (const auto& [object, highlight] : m_CreateCanvasDict)
        if (object.Get() != nullptr && highlight.Get() != nullptr) out.push_back(object.Get());
    return out;
}

// Positions --------------------------------------------------------------------------------------

namespace {

// Falls back to a scale of 1 when there is no layer manager or no root, so both conversions then
// return the position unchanged.
Engine::Vector3 RootScale(const std::string& cameraKey) {
    UILayerManager* layers = UIManager::UILayerManager();
    if (layers == nullptr) return {1, 1, 1};
    Engine::GameObject* root = layers->GetUICameraDataByKey(cameraKey).m_root.Get();
    return root != nullptr ? root->GetTransform()->LocalScale() : Engine::Vector3{1, 1, 1};
}

}  // namespace

Engine::Vector3 UIBase::WorldPosToUIPos(Engine::Vector3 worldPos, const std::string& cameraKey) {
    // Only the root's scale is taken into account, not its position or rotation. With a scale of
    // 0.5 a world x of 100 becomes 200, and UIPosToWorldPos turns 200 back into 100. No component
    // of the scale may be 0.
    Engine::Vector3 s = RootScale(cameraKey);
    return {worldPos.x / s.x, worldPos.y / s.y, worldPos.z / s.z};
}

Engine::Vector3 UIBase::UIPosToWorldPos(Engine::Vector3 UIPos, const std::string& cameraKey) {
    Engine::Vector3 s = RootScale(cameraKey);
    return {UIPos.x * s.x, UIPos.y * s.y, UIPos.z * s.z};
}

// Life-cycle components and disposal -------------------------------------------------------------

void UIBase::AddLifeCycleComponent(Engine::Component* comp) {
    // Components that do not implement the life-cycle interface are ignored.
    auto* lifeCycle = dynamic_cast<UILifeCycleInterface*>(comp);
    if (lifeCycle == nullptr) return;
    // The id is the component's place in the list: the first one added gets 0, the next 1.
    lifeCycle->Init(UIEventKey(), static_cast<int32_t>(m_lifeComponent.size()));
    // The Ref is kept next to the interface pointer because the plain pointer cannot tell whether
    // the component still exists.
    m_lifeComponent.push_back({Engine::Ref<Engine::Component>(comp), lifeCycle});
}

void UIBase::DisposeLifeComponent() {
    std::vector<LifeComponent> components = std::move(m_lifeComponent);
    m_lifeComponent.clear();
    for (const LifeComponent& c : components) {
        // The interface pointer belongs to this component, so once the component is gone it must
        // not be called.
        if (c.component.Get() == nullptr) continue;
        try {
            c.lifeCycle->Dispose();
        } catch (const std::exception& e) {
            Log::Error("UIBase DisposeLifeComponent Exception -> UIEventKey: " + UIEventKey() +
                       " Exception: " + e.what());
        }
    }
}

void UIBase::Dispose() {
    // The order matters: ClearGuideModel walks the child list, which CleanItem empties. CleanItem
    // in turn disposes each child through this same method, so the whole tree is released from
    // here.
    ClearGuideModel();
    RemoveAllListener();
    CleanItem(true);
    ClearCachedAsset();
    try {
        // The hook runs when listeners, items and cached assets are already gone, so an override
        // cannot use them. What it throws is logged, so that the life-cycle components below are
        // still disposed.
        OnUIDestroy();
    } catch (const std::exception& e) {
        Log::Error("UIBase Dispose Exception -> UIEventKey: " + UIEventKey() +
                   " Exception: " + e.what());
    }
    DisposeLifeComponent();
}

}  // namespace Pellimorne::Framework::UI
