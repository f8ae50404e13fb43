/*
 * Keeps UI windows in static registries keyed by window name, where one name leads to a list of
 * windows. The typed templates are a thin layer over the string-based functions: they turn T into
 * its name, call the overload that takes a string and, where a window comes back, cast it to T and
 * throw on a mismatch. Windows can be loaded synchronously or asynchronously, so load requests and
 * names being created are tracked beside the windows. The static state is shared across callers,
 * while the back-key switch and the screen values need a component instance.
 */
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/core/MonoSingletonAttribute.h"
#include "framework/core/PellimorneFrameworkException.h"
#include "framework/core/TMonoSingleton.h"
#include "framework/ui/UIEvent.h"
#include "framework/ui/UIType.h"
#include "framework/ui/UIWindowBase.h"

namespace Engine {
// Only pointers to these types appear below, so declarations are enough; a source file that calls
// through such a pointer must include the full definition itself.
class Camera;
class Canvas;
class EventSystem;
}  // namespace Engine

namespace Gorsewick {
class SpawnPool;
}

namespace vaxo {
// A std::shared_ptr to an incomplete type may be declared, copied and released, but code that
// makes one from a raw pointer needs the full class.
class AssetRequest;
}

namespace Pellimorne::Framework {
namespace Event {
class IEventManager;
class UpdateEventArgs;
}  // namespace Event
namespace Timer {
class ITimerManager;
}
namespace LanguageManager {
class ILanguageManager;
}
namespace TableConfig {
class ITableConfigManager;
}
}  // namespace Pellimorne::Framework

namespace Pellimorne::Framework::UI {

class UIAnimManager;
class UILayerManager;
class UIStackManager;

// The window manager: creates, opens, closes, shows, hides, pools and destroys windows by name,
// limits how many of a name may be open or exist, hands out per-name ids and routes the back key
// to the top window. Its registries are static; the component carries the back-key switch and
// two cached screen values.
class UIManager : public TMonoSingleton<UIManager> {
    PELLI_COMPONENT(UIManager, "Pellimorne.Framework.UI.UIManager")
    PELLI_MONO_SINGLETON("[PELLIMORNE]/UIManager")
public:
    // The singleton component when it exists, without making it.
    static UIManager* Existing();

    using WindowList = std::vector<Engine::Ref<UIWindowBase>>;
    using WindowMap = std::map<std::string, WindowList>;
    using Objects = std::vector<std::any>;

    // Registries.
    static WindowMap& s_UIs();
    // Both window maps are handed out as mutable references. Looking up a missing name with
    // operator[] inserts an empty list, so use find for a pure query. Adding to or erasing from a
    // list can invalidate iterators into it, so a loop that opens or closes windows should walk a
    // copy.
    static WindowMap& s_hideUIs();
    static std::map<std::string, int32_t>& s_uiRestrict();
    static std::map<std::string, std::string>& s_uiCustomPath();
    // Ownership is shared: a request lives as long as this entry or a copy of the pointer held
    // elsewhere, so erasing the entry does not by itself end a request that a caller still holds.
    static std::map<std::string, std::shared_ptr<vaxo::AssetRequest>>& m_assetsDict();
    // A vector, unlike a set, can hold the same name twice, so removing a name must settle whether
    // one occurrence goes or all of them.
    static std::vector<std::string>& m_windowIsCreating();

    // Setup and access.
    static void Init();
    static void SetUIManager(Engine::GameObject* instance);
    static void InitUIPool(Engine::GameObject* go);
    static Gorsewick::SpawnPool* UIPoolGroup();
    static void SetUIPoolGroup(Gorsewick::SpawnPool* pool);
    static Engine::GameObject* UIManagerGo();
    static void SetUIManagerGo(Engine::GameObject* go);
    // The class keyword is required because this accessor has the same name as its return type.
    // Inside UIManager the plain name finds the function, so member code that declares such a
    // pointer must also write "class UILayerManager*" or qualify the name.
    static class UILayerManager* UILayerManager();
    static void SetUILayerManager(class UILayerManager* manager);
    static class UIAnimManager* UIAnimManager();
    static void SetUIAnimManager(class UIAnimManager* manager);
    static class UIStackManager* UIStackManager();
    static void SetUIStackManager(class UIStackManager* manager);
    static Engine::EventSystem* EventSystem();
    static void SetEventSystem(Engine::EventSystem* eventSystem);
    // The animation manager when the root exists, without creating anything.
    static class UIAnimManager* UIAnimManagerIfAny();

    static Event::IEventManager* EventMgr();
    static LanguageManager::ILanguageManager* LanguageMgr();
    static TableConfig::ITableConfigManager* TableConfigMgr();
    static Timer::ITimerManager* TimerMgr();

    bool IsEscapeWork() const { return _isEscapeWork; }
    void SetIsEscapeWork(bool value);

    // Opening: the opened window, or null when nothing was opened now.
    static UIWindowBase* OpenUIWindow(const std::string& UIName, UICallBack callback = nullptr,
                                      Objects objs = {});
    // Each element of objs is a std::any and must be read back as exactly the type stored: a
    // literal 5 goes in as int, and asking for int32_t works where int is 32 bits, but asking for
    // int64_t fails.
    static UIWindowBase* OpenUIWindowSync(const std::string& UIName, UICallBack callback = nullptr,
                                          Objects objs = {});
    static UIWindowBase* OpenUIWindowFromResourcesSync(const std::string& UIName,
                                                       UICallBack callback = nullptr,
                                                       Objects objs = {});
    static UIWindowBase* OpenUIWindowFromResourcesAsync(const std::string& UIName,
                                                        UICallBack callback = nullptr,
                                                        Objects objs = {});
    // The flags are adjacent bools, so swapping them still compiles. For example, (true, false,
    // name, ...) asks for an asset bundle load that is synchronous.
    static UIWindowBase* OpenUIWindow(bool isFromAssetBundle, bool isAsync,
                                      const std::string& UIName, UICallBack callback, Objects objs);

    // Creating without opening: the load request when a load was started, else null.
    static std::shared_ptr<vaxo::AssetRequest> CreateUIWindow(const std::string& UIName);
    static std::shared_ptr<vaxo::AssetRequest> CreateUIWindowFromResources(
        const std::string& UIName);
    static std::shared_ptr<vaxo::AssetRequest> CreateUIWindowSync(const std::string& UIName);
    static std::shared_ptr<vaxo::AssetRequest> CreateUIWindowFromResourcesSync(
        const std::string& UIName);
    // The flags come after the name here, unlike in the OpenUIWindow overload. They must stay
    // without defaults, or a call with only a name would be ambiguous with the one-argument
    // overload.
    static std::shared_ptr<vaxo::AssetRequest> CreateUIWindow(const std::string& UIName,
                                                              bool isFromAseetBundle, bool isAsync);
    static UIWindowBase* CreateUIWindowFromPool(const std::string& UIName);

    // Closing, showing, hiding.
    static void CloseUIWindow(const std::string& UIname, bool isPlayAnim = true,
                              UICallBack callback = nullptr, Objects objs = {});
    // Since a name can stand for several windows, this overload is the one that pins down a
    // particular instance.
    static void CloseUIWindow(UIWindowBase* UI, bool isPlayAnim = true,
                              UICallBack callback = nullptr, Objects objs = {});
    static void CloseAndDestroyUIWindow(const std::string& UIname, bool isPlayAnim = true,
                                        UICallBack callback = nullptr, Objects objs = {});
    static void CloseAllUI(bool isPlayerAnim = true);
    static void CloseLastUI(UIType uiType = UIType::Normal);
    static UIWindowBase* ShowUI(const std::string& UIname);
    static UIWindowBase* ShowUI(UIWindowBase* ui);
    static UIWindowBase* HideUI(const std::string& UIname);
    static UIWindowBase* HideUI(UIWindowBase* ui);
    static void ShowOtherUI(const std::string& UIName);
    static void HideOtherUI(const std::string& UIName);

    // Queries.
    static UIWindowBase* GetUI(const std::string& UIname);
    static UIWindowBase* GetHideUI(const std::string& UIname);
    static bool GetIsExits(UIWindowBase* UI);
    static bool GetIsExitsHide(UIWindowBase* UI);
    static bool GetIsExits(const std::string& uiName);
    static bool GeIsCreating(const std::string& uiName);
    static bool GetUiIsOrTryOpen(const std::string& uiName);
    static int32_t GetNormalUICount();
    static int32_t GetUIID(const std::string& UIname);
    static bool CheckCanOpenAgain(const std::string& UIName);
    static bool CheckCanCreateAgain(const std::string& UIName);

    // Destruction and lookups by event key.
    static void DestroyUI(UIWindowBase* UI);
    static void OnClosedToDestroy(UIWindowBase* uiClosed, const Objects& objs);
    static void DestroyAllUI();
    static void DestroyAllActiveUI();
    static void DestroyAllHideUI();
    static UIWindowBase* GetUIWindowByEventKey(const std::string& eventKey);
    static UIBase* GetUIBaseByEventKey(const std::string& eventKey);

    // Cameras and canvases of the camera entries.
    static Engine::Camera* GetCamera(const std::string& CameraKey = {});
    static Engine::Canvas* GetCanvas(const std::string& CameraKey = {});
    static std::vector<std::string> GetCameraNames();
    static void ChangeUICamera(UIWindowBase* ui, const std::string& cameraKey);
    static void ResetUICamera(UIWindowBase* ui);
    static void SetEventSystemEnable(bool enable);

    // Screen values: the notch height and the extra scale of relatively tall screens.
    float SafeScreenTopOffset();
    // Both screen getters need an instance because their cached values are fields of the
    // component, and they are not const, which leaves them free to fill those fields.
    float GetSafeHeightScale();

    // Typed entry points: the window name is the simple name of T.
    template <class T>
    static T* OpenUIWindow(UICallBack callback = nullptr, Objects objs = {}) {
        // T cannot be deduced from arguments, so this inner call resolves to the string overload
        // and not back to the template. The callback and objs were taken by value and are moved on
        // to avoid a second copy.
        return As<T>(OpenUIWindow(NameOf<T>(), std::move(callback), std::move(objs)));
    }
    template <class T>
    static T* OpenUIWindowSync(UICallBack callback = nullptr, Objects objs = {}) {
        return As<T>(OpenUIWindowSync(NameOf<T>(), std::move(callback), std::move(objs)));
    }
    template <class T>
    static T* OpenUIWindowFromResourcesSync(UICallBack callback = nullptr, Objects objs = {}) {
        return As<T>(
            OpenUIWindowFromResourcesSync(NameOf<T>(), std::move(callback), std::move(objs)));
    }
    template <class T>
    static T* OpenUIWindowFromResourcesAsync(UICallBack callback = nullptr, Objects objs = {}) {
        // Null passes through the cast unchanged, so callers must test the result before using it,
        // above all when the load is still under way.
        return As<T>(
            OpenUIWindowFromResourcesAsync(NameOf<T>(), std::move(callback), std::move(objs)));
    }
    template <class T>
    static std::shared_ptr<vaxo::AssetRequest> CreateUIWindow() {
        // No cast is needed, since a load request is not tied to T.
        return CreateUIWindow(NameOf<T>());
    }
    template <class T>
    static std::shared_ptr<vaxo::AssetRequest> CreateUIWindowFromResources() {
        return CreateUIWindowFromResources(NameOf<T>());
    }
    template <class T>
    static std::shared_ptr<vaxo::AssetRequest> CreateUIWindowSync() {
        return CreateUIWindowSync(NameOf<T>());
    }
    template <class T>
    static std::shared_ptr<vaxo::AssetRequest> CreateUIWindowFromResourcesSync() {
        return CreateUIWindowFromResourcesSync(NameOf<T>());
    }
    template <class T>
    static T* GetUI() {
        // The lookup goes by name alone; T is checked only afterwards, on the window that was
        // found.
        return As<T>(GetUI(NameOf<T>()));
    }
    template <class T>
    static T* GetHideUI() {
        return As<T>(GetHideUI(NameOf<T>()));
    }
    template <class T>
    static void CloseUIWindow(bool isPlayAnim = true, UICallBack callback = nullptr,
                              Objects objs = {}) {
        // The window's type is not checked here, unlike in the forms that return T*.
        CloseUIWindow(NameOf<T>(), isPlayAnim, std::move(callback), std::move(objs));
    }
    template <class T>
    static void CloseAndDestroyUIWindow(bool isPlayAnim = true, UICallBack callback = nullptr,
                                        Objects objs = {}) {
        CloseAndDestroyUIWindow(NameOf<T>(), isPlayAnim, std::move(callback), std::move(objs));
    }
    template <class T>
    static T* ShowUI() {
        return As<T>(ShowUI(NameOf<T>()));
    }
    template <class T>
    static T* HideUI() {
        return As<T>(HideUI(NameOf<T>()));
    }
    template <class T>
    static void ShowOtherUI() {
        ShowOtherUI(NameOf<T>());
    }
    template <class T>
    static void HideOtherUI() {
        HideOtherUI(NameOf<T>());
    }

    // A destroyed window leaves every registry and stack (its object is gone).
    static void ForgetWindow(UIWindowBase* UI);

    void OnSingletonInit() override;
    void Start() override;
    // Static registries outlive the component, so destroying it does not empty them on its own;
    // whatever must go has to be cleared explicitly.
    void OnDestroy() override;
    void UIMgrUpdate(const std::any& sender, Event::UpdateEventArgs* e);

private:
    template <class T>
    static std::string NameOf() {
        // Namespaces do not take part in the key, so two window classes with the same simple name
        // would share one entry. The string is a temporary that lasts until the calling expression
        // ends, so code that finishes later must keep its own copy.
        return std::string(T::StaticType().name);
    }
    template <class T>
    static T* As(UIWindowBase* window) {
        // This must come first: a null window would also give a null cast, and building the error
        // message would then dereference it.
        if (window == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(window);
        // The cast runs after the string overload has returned, so its effects, such as an opened
        // window, remain when this throws.
        if (typed == nullptr)
            throw PellimorneFrameworkException(
                "Specified cast is not valid: " + window->GetGameObject()->Name() + " is not a " +
                NameOf<T>());
        return typed;
    }

    // These add and remove helpers receive no name, so the registry key has to be obtained from
    // the window itself.
    static void AddUI(UIWindowBase* UI);
    static void RemoveUI(UIWindowBase* UI);
    static void AddHideUI(UIWindowBase* UI);
    static void RemoveHideUI(UIWindowBase* UI);
    static UIWindowBase* OpenSteps(UIWindowBase* UI, UICallBack callback, Objects objs);
    // Returns nothing, so a window opened at this point cannot reach the original requester as a
    // return value; the callback is passed along for that stage.
    static void OpenCompletion(const std::string& UIName, vaxo::AssetRequest& request,
                               UICallBack callback, const Objects& objs);
    static bool TemplateLoaded(const std::string& UIName, vaxo::AssetRequest& request);
    static void CloseUIWindowCallBack(UIWindowBase* UI, const Objects& objs);
    static std::string TemplatePath(const std::string& UIName, bool isFromAssetBundle);
    // One flat list across names, unlike the two window maps.
    static WindowList& s_closingUIs();

    // These fields start afresh with each new component, so a switch turned off earlier is on
    // again after the singleton is recreated, while the static registries are unaffected.
    bool _isEscapeWork = true;
    float _safeScreenTopOffsetFloat = -1;
    float _heightScale = -1;
};

}  // namespace Pellimorne::Framework::UI
