/*
 * Declares the shared state and operations behind a UI element that addresses its parts by name. A
 * name leads to a child object in one table and to a component in a separate cache for each
 * component type, so the setters on named children need no pointers from the caller. Whatever an
 * instance acquires while it runs goes into a container it holds: input registrations by kind,
 * app-event handlers by id, spawned items, asset requests and tutorial highlights. Each of these
 * has a matching call that releases it, so code that adds a new kind of resource needs both a
 * container and a place in the teardown.
 */
#pragma once

#include <any>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/core/AppEventArgs.h"
#include "framework/core/EventArgs.h"
#include "framework/ui/InputButtonClickRegisterInfo.h"
#include "framework/ui/InputDragRegisterInfos.h"
#include "framework/ui/InputlongPressRegisterInfo.h"
#include "framework/ui/UILifeCycleInterface.h"

namespace Engine {
// The code below uses these types only through pointers, references to pointers and template
// arguments, so a forward declaration is enough here. A source file that calls into one of them
// has to include its header itself.
class Button;
class Canvas;
class CanvasGroup;
class Image;
class InputField;
class RawImage;
class RectTransform;
class ScrollRect;
class Slider;
class Sprite;
class Text;
class Toggle;
class Transform;
class UIView;
}  // namespace Engine

namespace Gorsewick {
class SpawnPool;
}

namespace vaxo {
class AssetRequest;
}

namespace Pellimorne::Framework::Event {
class IEventManager;
}

namespace Pellimorne::Framework::UI {

class DragAcceptor;
class GuideHeightLightComponent;
class LongPressAcceptor;
class UGridListView;
class UGUIJoyStick;
class UGUIJoyStick_Ro;

// NotLoad is zero on purpose of use: a map entry created by indexing an unknown key is
// value-initialised and therefore reads as NotLoad. Keep it at zero if states are added.
enum class AssetCachedState : int32_t { NotLoad = 0, Loading = 1, LoadSuccess = 2, LoadFail = 3 };

// The base of every window, list, list item and widget: a name and an event key that tell
// instances of one template apart, typed access to the child objects the template lists (found
// once and cached), input and app-event listeners removed in one call, child items spawned from
// the UI pool, and asset loads owned by the instance.
class UIBase : public Engine::Behaviour, public UILifeCycleInterface {
    PELLI_COMPONENT(UIBase, "Pellimorne.Framework.UI.UIBase")
public:
    // Keys are child names. The mapped type differs for each component, so the same child name can
    // appear in several caches at once, for example once as an Image and once as a Button.
    template <class T>
    using Cache = std::map<std::string, Engine::Ref<T>>;
    using AppEventHandler = EventHandler<Event::AppEventArgs>;
    using ClickHandler = InputEventHandle<InputUIOnClickEvent>;
    using LongPressHandler = InputEventHandle<InputUILongPressEvent>;
    using LoadDone = Engine::Delegate<void(const std::string& fullName, bool success)>;

    UIBase();
    ~UIBase() override;

    // Identity and init.
    void Init(const std::string& UIEventKey, int32_t id) override;
    void Dispose() override;
    // The default does nothing, so a direct subclass can override it without calling up. The same
    // holds for OnUIDestroy.
    virtual void OnInit() {}
    virtual void OnUIDestroy() {}
    // An override has to call this base version too, or the registrations held in the base class's
    // lists stay in place.
    virtual void RemoveAllListener();

    const std::string& UIName();
    // This setter and SetUIID only assign the field. They do not touch registrations already made,
    // which carry their own stored eventKey, so settle the identity before adding listeners whose
    // key depends on it.
    void SetUIName(std::string name) { m_UIName = std::move(name); }
    // Reads -1 until an id has been assigned.
    int32_t UIID() const { return m_UIID; }
    void SetUIID(int32_t id) { m_UIID = id; }
    // Returned by value, so a key taken earlier does not follow a later change of name or id.
    std::string UIEventKey();
    // The method has the same name as the engine type and hides it inside this class, which is why
    // the type is written with its Engine qualifier throughout.
    Engine::RectTransform* RectTransform();
    void SetRectTransform(Engine::RectTransform* rt);
    void SetSizeDelta(float w, float h);
    static Event::IEventManager* EventMgr();
    static Gorsewick::SpawnPool* UIPoolGroup();

    // Child objects.
    void CreateObjectTable();
    Engine::GameObject* GetGameObject(const std::string& name);
    bool HaveObject(const std::string& name);
    // The key is passed apart from the object, so an object can be entered under a name other than
    // its own.
    void AddOneItemToObjectList(const std::string& key, Engine::GameObject* go);
    Engine::Vector3 GetPosition(const std::string& name, bool islocal);
    // The overload that takes a name hides the inherited one without arguments, so it is declared
    // again here. The qualified call matters: without it the method would call itself without end.
    Engine::GameObject* GetGameObject() const { return Engine::Behaviour::GetGameObject(); }

    // The typed getters from here on hand out borrowed pointers. The caller does not own the
    // component and should not keep the pointer beyond the child's lifetime.
    Engine::Transform* GetTransform(const std::string& name);
    Engine::RectTransform* GetRectTransform(const std::string& name);
    UIBase* GetUIBase(const std::string& name);
    Engine::Text* GetText(const std::string& name);
    // The engine's text stands in for a 3D text mesh.
    Engine::Text* GetTextMesh(const std::string& name);
    Engine::Toggle* GetToggle(const std::string& name);
    Engine::Button* GetButton(const std::string& name);
    Engine::InputField* GetInputField(const std::string& name);
    Engine::ScrollRect* GetScrollRect(const std::string& name);
    Engine::Image* GetImage(const std::string& name);
    Engine::RawImage* GetRawImage(const std::string& name);
    Engine::Slider* GetSlider(const std::string& name);
    Engine::Canvas* GetCanvas(const std::string& name);
    Engine::CanvasGroup* GetCanvasGroup(const std::string& name);
    UGridListView* GetUGridListView(const std::string& name);
    Engine::UIView* GetUIView(const std::string& name);
    UGUIJoyStick* GetJoyStick(const std::string& name);
    UGUIJoyStick_Ro* GetJoyStick_ro(const std::string& name);
    LongPressAcceptor* GetLongPressComp(const std::string& name);
    DragAcceptor* GetDragComp(const std::string& name);
    // Restores the inherited overload hidden by the named one, in the same way as GetGameObject
    // without arguments.
    Engine::Transform* GetTransform() const { return Engine::Behaviour::GetTransform(); }

    // Setters on named children.
    void SetText(const std::string& TextID, const std::string& content);
    void SetTextColor(const std::string& TextID, Engine::Color color);
    void SetImageColor(const std::string& ImageID, Engine::Color color);
    void SetImageAlpha(const std::string& ImageID, float alpha);
    void SetImageFillAmount(const std::string& ImageID, float value);
    void SetInputText(const std::string& TextID, const std::string& content);
    void SetSlider(const std::string& sliderID, float value);
    void SetActive(const std::string& gameObjectID, bool isShow);
    void SetEnabeled(const std::string& ID, bool enable);
    void SetButtonInteractable(const std::string& ID, bool enable);
    // Takes a height as well as a width, as SetWidth does, so a caller that wants to change the
    // width alone still has to supply the current height.
    void SetRectWidth(const std::string& TextID, float value, float height);
    void SetWidth(const std::string& TextID, float width, float height);
    void SetPosition(const std::string& TextID, float x, float y, float z, bool islocal);
    void SetAnchoredPosition(const std::string& ID, float x, float y);
    void SetScale(const std::string& TextID, float x, float y, float z);
    void SetTextByLangeage(const std::string& textID, const std::string& moduleName,
                           const std::string& contentID, const std::vector<std::any>& objs);
    void SetTextByLanguagePath(const std::string& textID, const std::string& languagePath,
                               const std::vector<std::any>& objs);
    void SetTextStyle(const std::string& textID, bool work);

    // Input listeners, all removed by RemoveAllListener.
    void AddOnClickListener(const std::string& buttonName, ClickHandler callback,
                            const std::string& parm = {});
    void AddOnClickListener(Engine::Button* button, ClickHandler callback,
                            const std::string& parm = {});
    void AddOnClickListenerByCreate(Engine::Button* button, const std::string& compName,
                                    ClickHandler callback, const std::string& parm = {});
    void AddLongPressListener(const std::string& compName, LongPressHandler callback,
                              const std::string& parm = {});
    void AddBeginDragListener(const std::string& compName,
                              InputEventHandle<InputUIOnBeginDragEvent> callback,
                              const std::string& parm = {});
    void AddDragListener(const std::string& compName, InputEventHandle<InputUIOnDragEvent> callback,
                         const std::string& parm = {});
    void AddEndDragListener(const std::string& compName,
                            InputEventHandle<InputUIOnEndDragEvent> callback,
                            const std::string& parm = {});
    // Identify the listener by the same name, callback and parm that were used to add it; a parm
    // given on adding has to be repeated here. Clicks and long presses can be removed singly,
    // while the drag kinds declared above have only the collective removal.
    void RemoveOnClickListener(const std::string& buttonName, const ClickHandler& callback,
                               const std::string& parm = {});
    void RemoveLongPressListener(const std::string& compName, const LongPressHandler& callback,
                                 const std::string& parm = {});
    InputButtonClickRegisterInfo* GetClickRegisterInfo(const std::string& buttonName,
                                                       const ClickHandler& callback,
                                                       const std::string& parm);
    InputlongPressRegisterInfo* GetLongPressRegisterInfo(const std::string& compName,
                                                         const LongPressHandler& callback,
                                                         const std::string& parm);
    // True when no registration of the list listens on the key.
    template <class R>
    static bool GetRegister(const std::vector<std::unique_ptr<R>>& list,
                            const std::string& eventKey) {
        // Null entries are skipped and the first match ends the scan. With keys "a" and "b" in the
        // list, asking for "b" gives false and asking for "c" gives true.
        for (const auto& r : list)
            if (r && r->eventKey == eventKey) return false;
        // An empty list also ends here, so the first registration for a key finds it free. Mind
        // the sense of the result: true means absent, not found.
        return true;
    }
    // Handlers are grouped by id, and one id can hold several of them.
    void AddEventListener(int32_t id, AppEventHandler handler);

    // Child items from the UI pool.
    UIBase* CreateItem(const std::string& itemName, Engine::GameObject* parent, bool isActive);
    // Names the parent as a child of this instance instead of passing its object.
    UIBase* CreateItem(const std::string& itemName, const std::string& prantName, bool isActive);
    // Starts from an object the caller already has, where the other overloads start from an item
    // name.
    UIBase* CreateItem(Engine::GameObject* itemObj, Engine::GameObject* parent, bool isActive);
    UIBase* CreateItem(const std::string& itemName, const std::string& prantName);
    UIBase* SetItem(Engine::GameObject* item);
    void DestroyItem(UIBase* item);
    void DestroyItem(UIBase* item, bool isActive);
    // The bool and float overloads compete for the second argument. DestroyItem(item, 0.5) does
    // not compile, because a double converts equally well to either, and an int such as 1 is
    // ambiguous too; write 0.5f for a delay or true for the flag.
    void DestroyItem(UIBase* item, float t);
    void CleanItem();
    void CleanItem(bool isActive);
    UIBase* GetItemByIndex(const std::string& itemName, int32_t index);
    UIBase* GetItemByKey(const std::string& uiEvenyKey);
    bool GetItemIsExist(const std::string& itemName);
    // This is the live vector, not a copy. A loop that creates or destroys items while walking it
    // can invalidate its own iterators, so copy the vector first in that case.
    const std::vector<Engine::Ref<UIBase>>& ChildList() const { return m_ChildList; }

    // Assets owned by this instance.
    std::shared_ptr<vaxo::AssetRequest> CacheOneAsset(const std::string& fullName,
                                                      const Engine::TypeInfo& type,
                                                      LoadDone loadDone);
    // The result shares ownership, so a caller that keeps it holds the request object alive even
    // after the cache has dropped its own pointer.
    std::shared_ptr<vaxo::AssetRequest> GetCachedAsset(const std::string& fullName);
    AssetCachedState GetCachedAssetState(const std::string& fullName);
    void ClearCachedAsset();
    void SetImageSprite(const std::vector<Engine::Image*>& willSetImageArray,
                        const std::string& assetFullPath);
    void SetImageSpriteSync(const std::vector<Engine::Image*>& willSetImageArray,
                            const std::string& assetFullPath);

    // Tutorial lookups: "A.B" paths through nested UIBases, "Cell[1].Icon" through child items.
    Engine::GameObject* GetGuideFixGameObject(const std::string& objName);
    Engine::GameObject* GetGuideDynamicCreateItem(const std::string& itemName);
    static std::vector<std::string> SplitExtend(const std::string& value,
                                                std::string_view startSign,
                                                std::string_view endSign);
    // Tutorial highlights: each adds a highlight to the object (null when it already has one from
    // this instance, or when there is no such object); clearing restores what it changed.
    GuideHeightLightComponent* SetGuideMode(const std::string& objName, int32_t order);
    GuideHeightLightComponent* SetItemGuideMode(const std::string& itemName, int32_t order);
    GuideHeightLightComponent* SetItemGuideModeByIndex(const std::string& itemName, int32_t index,
                                                       int32_t order);
    GuideHeightLightComponent* SetSelfGuideMode(int32_t order);
    GuideHeightLightComponent* SetGuideMode(Engine::GameObject* go, int32_t order);
    void CancelGuideModel(Engine::GameObject* go);
    void ClearGuideModel();
    // Returns a snapshot of plain pointers. It does not follow later highlights or cancellations,
    // and it keeps none of the objects alive.
    std::vector<Engine::GameObject*> GetHeightLightObjects() const;

    // Positions of a camera entry's world (its root object's scale).
    Engine::Vector3 WorldPosToUIPos(Engine::Vector3 worldPos, const std::string& cameraKey);
    Engine::Vector3 UIPosToWorldPos(Engine::Vector3 UIPos, const std::string& cameraKey);

    // Nested life-cycle components initialised by this owner.
    // comp is a component that implements the life-cycle interface.
    void AddLifeCycleComponent(Engine::Component* comp);
    void DisposeLifeComponent();

    void Serialize(Engine::Archive& ar) override;
    // A destroyed instance drops its listeners even when it was never disposed.
    void OnDestroy() override;

    // A single canvas, not to be confused with m_Canvas below, which differs only in case and
    // caches canvases by child name.
    Engine::Ref<Engine::Canvas> m_canvas;
    std::vector<Engine::Ref<Engine::GameObject>> m_objectList;
    std::vector<int32_t> m_EventNames;
    // Both members refer to the same object, seen through two unrelated types. The raw interface
    // pointer neither owns the object nor shows that it is gone, so use it only while component
    // still refers to a live one.
    struct LifeComponent {
        Engine::Ref<Engine::Component> component;
        UILifeCycleInterface* lifeCycle = nullptr;
    };
    std::vector<LifeComponent> m_lifeComponent;

protected:
    // Liveness of this instance for continuations that may outlive it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // The owner prefix of lookup errors.
    std::string OwnerPrefix();

    std::string m_UIName;
    int32_t m_UIID = -1;
    // Kept apart from m_objects because an empty map cannot tell a table that was never built from
    // one that has no entries.
    bool m_hasObjectTable = false;
    std::map<std::string, Engine::Ref<Engine::GameObject>> m_objects;
    // Each cache is filled independently of the others, so replacing the object behind a name
    // concerns every map that may already hold that name. A getter for a new component type needs
    // a map of its own here.
    Cache<UIBase> m_uiBases;
    Cache<Engine::Image> m_images;
    Cache<Engine::Text> m_texts;
    Cache<Engine::Button> m_buttons;
    Cache<Engine::ScrollRect> m_scrollRects;
    Cache<Engine::RawImage> m_rawImages;
    Cache<Engine::Transform> m_transforms;
    Cache<Engine::RectTransform> m_rectTransforms;
    Cache<Engine::InputField> m_inputFields;
    Cache<Engine::Slider> m_Sliders;
    Cache<Engine::Canvas> m_Canvas;
    Cache<Engine::CanvasGroup> m_CanvasGroup;
    Cache<Engine::Toggle> m_Toggle;
    Cache<Engine::UIView> m_uiViews;
    // Has the same value type as m_texts but is a separate map, so an entry in one is not visible
    // in the other.
    Cache<Engine::Text> m_textMeshs;
    Cache<UGridListView> m_uGridListViews;
    Cache<UGUIJoyStick> m_joySticks;
    Cache<UGUIJoyStick_Ro> m_joySticks_ro;
    Cache<LongPressAcceptor> m_longPressList;
    Cache<DragAcceptor> m_dragList;
    // The single transform of this instance, while m_rectTransforms above holds those of named
    // children.
    Engine::Ref<Engine::RectTransform> m_rectTransform;

    std::map<int32_t, std::list<AppEventHandler>> m_EventListeners;
    // Holding registrations by unique_ptr keeps their addresses stable when the vector grows, so a
    // raw pointer to one stays valid until its entry is erased. The same applies to the four lists
    // that follow.
    std::vector<std::unique_ptr<InputButtonClickRegisterInfo>> m_OnClickEvents;
    std::vector<std::unique_ptr<InputlongPressRegisterInfo>> m_LongPressEvents;
    std::vector<std::unique_ptr<InputDragRegisterInfo>> m_DragEvents;
    std::vector<std::unique_ptr<InputBeginDragRegisterInfo>> m_BeginDragEvents;
    std::vector<std::unique_ptr<InputEndDragRegisterInfo>> m_EndDragEvents;

    std::vector<Engine::Ref<UIBase>> m_ChildList;
    int32_t m_childUIIndex = 0;

    // This map and the next two describe the same assets: the request, its state and its type. Add
    // and clear entries in all three together, or a state could outlive its request.
    std::map<std::string, std::shared_ptr<vaxo::AssetRequest>> cachedAssets;
    // Look up with find when only asking, since indexing an unknown name inserts an entry for it.
    std::map<std::string, AssetCachedState> cachedAssetSuccessChecker;
    // The type descriptors are not owned and have to outlive the entries.
    std::map<std::string, const Engine::TypeInfo*> cachedAssetsType;
    // The highlights this instance added, by object.
    std::vector<std::pair<Engine::Ref<Engine::GameObject>, Engine::Ref<GuideHeightLightComponent>>>
        m_CreateCanvasDict;

private:
    // Only declared here, so the body has to be visible in the source file that uses it, otherwise
    // the instantiation is missing at link time. T is deduced from the cache that is passed in.
    template <class T>
    T* Lookup(Cache<T>& cache, const std::string& name, const char* word);
    void ReturnItemToPool(UIBase* item, bool isActive);
    // The index lets a caller resolve the head of a path itself and pass on the rest without
    // copying the vector. With the segments "A" and "B", a from of 1 leaves only "B" to be found
    // below start.
    Engine::GameObject* WalkGuidePath(UIBase* start, const std::vector<std::string>& segments,
                                      size_t from);
};

}  // namespace Pellimorne::Framework::UI
