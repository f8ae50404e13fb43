/*
 * Owns the registries of open, hidden and closing windows and moves each window between them. A
 * window is spawned from a pool into the hidden list, opened from there, and goes back to it when
 * its close has finished, ready for the next open. Templates that have no pool yet are loaded
 * first, and the open goes on when the load completes. The window root with its layer, animation
 * and stack managers is built on first need by Init, which the accessors call while their
 * reference is empty. Steps that run window hooks work on copies, because a hook may open or close
 * windows.
 */
#include "framework/ui/UIManager.h"

#include <algorithm>
#include <exception>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/native/WebView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "framework/content/Assets.h"
#include "framework/content/ILanguageManager.h"
#include "framework/content/ITableConfigManager.h"
#include "framework/content/UniUpdater.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/core/FrameworkConstant.h"
#include "framework/core/IEventManager.h"
#include "framework/core/ITimerManager.h"
#include "framework/core/Log.h"
#include "framework/core/UpdateEventArgs.h"
#include "framework/pool/IGameObjectPoolManager.h"
#include "framework/pool/PoolManager.h"
#include "framework/pool/PrefabPool.h"
#include "framework/pool/SpawnPool.h"
#include "framework/pool/SpawnPoolsDict.h"
#include "framework/pool/UIPoolStrategy.h"
#include "framework/ui/MessageBox.h"
#include "framework/ui/UIAnimManager.h"
#include "framework/ui/UILayerManager.h"
#include "framework/ui/UIStackManager.h"
#include "framework/ui/UISystemEvent.h"

namespace Pellimorne::Framework::UI {

namespace {

// The state behind UIManager's static methods. The lists hold Ref handles, which turn empty when
// their object is destroyed, so entries have to be pruned or checked before they are used.
struct Statics {
    bool isInit = false;
    // Tells a root that was made and later destroyed, which Init builds again, from one that never
    // came to be.
    bool rootMade = false;
    Engine::Ref<Engine::GameObject> s_UIManagerGo;
    Engine::Ref<class UILayerManager> s_UILayerManager;
    Engine::Ref<class UIAnimManager> s_UIAnimManager;
    Engine::Ref<class UIStackManager> s_UIStackManager;
    Engine::Ref<Engine::EventSystem> s_EventSystem;
    Engine::Ref<Gorsewick::SpawnPool> m_uiPoolGroup;
    // Open windows by object name, the newest at the back. A window hidden through HideUI stays in
    // here.
    UIManager::WindowMap s_UIs;
    // Instances that exist but are not open: fresh from the pool, or closed and waiting to be
    // opened again.
    UIManager::WindowMap s_hideUIs;
    // Windows playing their exit animation: in neither list, but still counted by the limits.
    UIManager::WindowList s_closingUIs;
    // The greatest number of windows for a name. A missing or negative entry means no limit, and 0
    // forbids the window.
    std::map<std::string, int32_t> s_uiRestrict;
    std::map<std::string, std::string> s_uiCustomPath;
    // Load requests of templates by window name, kept until OnClosedToDestroy unloads them.
    std::map<std::string, std::shared_ptr<vaxo::AssetRequest>> m_assetsDict;
    // Names whose open is still waiting for a template; a further open of such a name is turned
    // away.
    std::vector<std::string> m_windowIsCreating;
};

// Never destroyed: windows may still reach the registries while the process exits.
Statics& S() {
    static Statics& s = *new Statics();
    return s;
}

// The windows, loads and template requests of a run whose root is gone. The limits and custom
// paths stay: they are the app's settings, not the run's state.
void ForgetOldRun(Statics& s) {
    s.s_UIs.clear();
    s.s_hideUIs.clear();
    s.s_closingUIs.clear();
    s.m_assetsDict.clear();
    s.m_windowIsCreating.clear();
}

// Drops the entries whose window has been destroyed, and keeps the order of the rest.
void Prune(UIManager::WindowList& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const Engine::Ref<UIWindowBase>& w) { return !w; }),
               list.end());
}

bool Contains(const UIManager::WindowList& list, const UIWindowBase* ui) {
    return std::any_of(list.begin(), list.end(),
                       [ui](const Engine::Ref<UIWindowBase>& w) { return w.Get() == ui; });
}

// Searches from the back, where the newest windows are. A false result means the window was not
// listed; RemoveUI treats that as an error, while ForgetWindow ignores it.
bool EraseLast(UIManager::WindowList& list, const UIWindowBase* ui) {
    for (auto it = list.end(); it != list.begin();) {
        --it;
        if (it->Get() == ui) {
            list.erase(it);
            return true;
        }
    }
    return false;
}

// The live entries of a name's list, or null when the name has none.
UIManager::WindowList* ListOf(UIManager::WindowMap& map, const std::string& name) {
    // A known name whose windows are all gone gives an empty list and not null, so callers have to
    // check both. The pointer refers into the map and ends with its entry.
    auto it = map.find(name);
    if (it == map.end()) return nullptr;
    Prune(it->second);
    return &it->second;
}

// Missing and negative entries are both turned into -1, so callers have one value to test for "no
// limit". A limit of 0 is passed on as it is.
int32_t LimitOf(const std::string& name) {
    auto it = S().s_uiRestrict.find(name);
    if (it == S().s_uiRestrict.end() || it->second < 0) return -1;
    return it->second;
}

std::string TextOf(UIWindowBase* UI) {
    return UI->GetGameObject()->Name() + " (" + std::string(UI->GetTypeInfo().fullName) + ")";
}

// The three managers of the window root; a missing root is logged once per call.
bool HasRoot(const std::string& name) {
    // The accessors call Init while a manager is missing, so this check can itself build the root.
    if (UIManager::UILayerManager() && UIManager::UIStackManager() && UIManager::UIAnimManager())
        return true;
    Log::Error("UIManager: no window root, so " + name + " cannot be shown");
    return false;
}

// The layer manager of the window root; a missing root is logged for what it stops.
class UILayerManager* LayersFor(const char* what) {
    if (class UILayerManager* layers = UIManager::UILayerManager()) return layers;
    Log::Error(std::string("UIManager: no window root, so there is no ") + what);
    return nullptr;
}

void RemoveCreating(const std::string& name) {
    auto& creating = S().m_windowIsCreating;
    creating.erase(std::remove(creating.begin(), creating.end(), name), creating.end());
}

// The root built from the built-in template: the object named "UIManager" that carries the
// layer manager (the singleton's own object has the same name).
Engine::GameObject* FindRoot() {
    Engine::GameObject* found = nullptr;
    Engine::ForEachGameObject(
        [&found](Engine::GameObject& g) {
            // The walk goes on after a hit, and the null check makes the first match stay.
            if (found == nullptr && g.Name() == "UIManager" &&
                g.GetComponent<class UILayerManager>() != nullptr)
                found = &g;
        },
        true);
    return found;
}

}  // namespace

// Registries -------------------------------------------------------------------------------------

UIManager::WindowMap& UIManager::s_UIs() {
    return S().s_UIs;
}
UIManager::WindowMap& UIManager::s_hideUIs() {
    return S().s_hideUIs;
}
UIManager::WindowList& UIManager::s_closingUIs() {
    return S().s_closingUIs;
}
std::map<std::string, int32_t>& UIManager::s_uiRestrict() {
    return S().s_uiRestrict;
}
std::map<std::string, std::string>& UIManager::s_uiCustomPath() {
    return S().s_uiCustomPath;
}
std::map<std::string, std::shared_ptr<vaxo::AssetRequest>>& UIManager::m_assetsDict() {
    return S().m_assetsDict;
}
std::vector<std::string>& UIManager::m_windowIsCreating() {
    return S().m_windowIsCreating;
}

// Setup ------------------------------------------------------------------------------------------

void UIManager::Init() {
    Statics& s = S();
    // A root that could not be made is not tried again; one made and destroyed since (a restart
    // destroys the old run's objects) is made afresh, with the old run's windows forgotten.
    if (s.isInit && (s.s_UIManagerGo || !s.rootMade)) return;
    if (s.isInit) ForgetOldRun(s);
    // Set before the load, so it survives the early return below and a first load that failed is
    // not repeated by each later accessor call.
    s.isInit = true;
    // A root that is already there is taken over; the built-in template is loaded just when none
    // is found.
    Engine::GameObject* root = FindRoot();
    if (root == nullptr) {
        std::string error;
        auto asset = Engine::Resources::Load<Engine::GameObjectAsset>("UI/UIManager", &error);
        if (!asset || !asset->root) {
            Log::Error("UIManager: the built-in window root \"UI/UIManager\" cannot be loaded: " +
                       error);
            return;
        }
        root = Engine::Instantiate(*asset->root, Engine::Vector3{0, 0, 0},
                                   Engine::Quaternion::Identity());
        root->SetName("UIManager");
        // The setup goes on after this message. HasRoot later refuses to show windows while a
        // manager is missing.
        if (root->GetComponent<class UILayerManager>() == nullptr)
            Log::Error(
                "UIManager: the built-in window root \"UI/UIManager\" has no layer manager; no "
                "window can be shown");
    }
    // The windows live under the root, which outlives the scene that was active at start.
    Engine::DontDestroyOnLoad(root);
    // Outside play mode neither the singleton nor the pool group is wanted. Both calls are made
    // for what they set up, and their results are dropped.
    if (Engine::Application::IsPlaying()) {
        Instance();
        UIPoolGroup();
    }
    s.s_UIManagerGo = root;
    s.rootMade = true;
    // Inside UIManager the plain name UILayerManager means the static method, so the type needs
    // the word `class` in front. The same holds for the other managers.
    s.s_UILayerManager = root->GetComponent<class UILayerManager>();
    s.s_UIAnimManager = root->GetComponent<class UIAnimManager>();
    s.s_UIStackManager = root->GetComponent<class UIStackManager>();
    s.s_EventSystem = root->GetComponentInChildren<Engine::EventSystem>(true);
}

void UIManager::SetUIManager(Engine::GameObject* instance) {
    Statics& s = S();
    // Null clears the root reference and nothing else. With an instance, the layer and animation
    // managers are read from it, while the stack manager and the event system have setters of
    // their own.
    s.s_UIManagerGo = instance;
    if (instance == nullptr) return;
    s.s_UILayerManager = instance->GetComponent<class UILayerManager>();
    s.s_UIAnimManager = instance->GetComponent<class UIAnimManager>();
    Engine::DontDestroyOnLoad(instance);
}

Gorsewick::SpawnPool* UIManager::UIPoolGroup() {
    Statics& s = S();
    // Tried in order: the remembered group, an object named "UIGroup" that is already there, and
    // at last a new one.
    if (Gorsewick::SpawnPool* pool = s.m_uiPoolGroup.Get()) return pool;
    auto* pools = FrameworkBoot::GetModule<ObjectPool::IGameObjectPoolManager>();
    Engine::GameObject* group = Engine::GameObject::Find("UIGroup");
    Gorsewick::SpawnPool* pool = nullptr;
    if (group == nullptr) {
        Engine::Transform* defaultRoot = pools ? pools->GetDefaultRootTransform() : nullptr;
        // The new group becomes a sibling of the default pool root. Without that root it has no
        // parent, and then has to be kept across scene changes by itself.
        Engine::Transform* parent = defaultRoot ? defaultRoot->Parent() : nullptr;
        group = Engine::GameObject::Create("UIGroup", parent);
        if (parent == nullptr) Engine::DontDestroyOnLoad(group);
        // Without a pool module the group is created directly in the pool library, so windows can
        // still be spawned.
        pool = pools ? pools->CreatePoolGroup("UIGroup", group)
                     : Gorsewick::PoolManager::Pools().Create("UIGroup", group);
    } else {
        Gorsewick::PoolManager::Pools().TryGetValue("UIGroup", pool);
    }
    s.m_uiPoolGroup = pool;
    return pool;
}

void UIManager::SetUIPoolGroup(Gorsewick::SpawnPool* pool) {
    S().m_uiPoolGroup = pool;
}

Engine::GameObject* UIManager::UIManagerGo() {
    // Like the accessors below, this tries to build the root when the reference is empty, and can
    // still return null when that fails.
    if (!S().s_UIManagerGo) Init();
    return S().s_UIManagerGo.Get();
}
void UIManager::SetUIManagerGo(Engine::GameObject* go) {
    S().s_UIManagerGo = go;
}
UILayerManager* UIManager::UILayerManager() {
    if (!S().s_UILayerManager) Init();
    return S().s_UILayerManager.Get();
}
void UIManager::SetUILayerManager(class UILayerManager* manager) {
    S().s_UILayerManager = manager;
}
UIAnimManager* UIManager::UIAnimManager() {
    if (!S().s_UIAnimManager) Init();
    return S().s_UIAnimManager.Get();
}
void UIManager::SetUIAnimManager(class UIAnimManager* manager) {
    S().s_UIAnimManager = manager;
}
UIAnimManager* UIManager::UIAnimManagerIfAny() {
    // Reads the reference without calling Init, for callers that must not bring a root into being.
    return S().s_UIAnimManager.Get();
}
UIStackManager* UIManager::UIStackManager() {
    if (!S().s_UIStackManager) Init();
    return S().s_UIStackManager.Get();
}
void UIManager::SetUIStackManager(class UIStackManager* manager) {
    S().s_UIStackManager = manager;
}
Engine::EventSystem* UIManager::EventSystem() {
    if (!S().s_EventSystem) Init();
    return S().s_EventSystem.Get();
}
void UIManager::SetEventSystem(Engine::EventSystem* eventSystem) {
    S().s_EventSystem = eventSystem;
}

// Kept per run of the module registry, so a restart reaches its fresh modules.
Event::IEventManager* UIManager::EventMgr() {
    return FrameworkBoot::Event();
}
LanguageManager::ILanguageManager* UIManager::LanguageMgr() {
    return FrameworkBoot::Cached<LanguageManager::ILanguageManager>();
}
TableConfig::ITableConfigManager* UIManager::TableConfigMgr() {
    return FrameworkBoot::TableConfig();
}
Timer::ITimerManager* UIManager::TimerMgr() {
    return FrameworkBoot::Timer();
}

void UIManager::SetIsEscapeWork(bool value) {
    _isEscapeWork = value;
    // The in-app web view takes the back key only while the windows would.
    Engine::WebView::SetBackKeyEnabled(value);
}

void UIManager::InitUIPool(Engine::GameObject* go) {
    auto pool = std::make_shared<Gorsewick::PrefabPool>(go->GetTransform());
    // Windows are registered under their object's name and spawned by the same name, so an
    // instance has to carry the name of its template.
    pool->SetNeedRename(true);
    pool->SetStrategy(ObjectPool::UIPoolStrategy::Instance());
    UIPoolGroup()->CreatePrefabPool(pool);
}

// Singleton component ----------------------------------------------------------------------------

namespace {
Engine::Ref<UIManager>& ExistingRef() {
    // Filled by OnSingletonInit, so Existing can answer null when there is no instance instead of
    // asking for one.
    static Engine::Ref<UIManager> s_existing;
    return s_existing;
}
}  // namespace

UIManager* UIManager::Existing() {
    return ExistingRef().Get();
}

void UIManager::OnSingletonInit() {
    ExistingRef() = this;
}

void UIManager::Start() {
    // The handler is built from the same object and method here and in OnDestroy, which is how the
    // removal finds it again.
    UniUpdater::Instance()->Uni_Update += UniUpdater::UpdateHandler(this, &UIManager::UIMgrUpdate);
}

void UIManager::OnDestroy() {
    UniUpdater::Instance()->Uni_Update -= UniUpdater::UpdateHandler(this, &UIManager::UIMgrUpdate);
}

void UIManager::UIMgrUpdate(const std::any&, Event::UpdateEventArgs*) {
    // Runs on each update, so the cheap test of the key comes first and the stacks are left alone
    // on other frames.
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape) || !_isEscapeWork) return;
    // A message box answered this press already.
    if (MessageBox::EscapeTakenThisFrame()) return;
    class UIStackManager* stacks = UIStackManager();
    if (stacks == nullptr) return;
    // The layers are asked from front to back, and GameUI windows are left out. An empty layer, or
    // a top window whose OnEscapeActive returns false, passes the press on to the next layer. If
    // the pop-up declines, for example, the top bar is asked and then the normal window.
    for (UIType type : {UIType::PopUp, UIType::TopBar, UIType::Normal, UIType::Fixed}) {
        UIWindowBase* top = stacks->GetLastUI(type);
        if (top == nullptr) continue;
        // The top window is already leaving: the press is spent on it, so it is not closed
        // twice and the window below is not closed by the same press.
        if (top->windowStatus == UIWindowBase::WindowStatus::CloseAnim) return;
        if (top->OnEscapeActive()) return;
    }
}

// Limits and ids ---------------------------------------------------------------------------------

bool UIManager::CheckCanOpenAgain(const std::string& UIName) {
    // Counts open windows alone. With a limit of 2, one open window gives 1 < 2 and allows
    // another, and two refuse it. For a name that was never open the limit itself decides, so 0
    // refuses.
    int32_t limit = LimitOf(UIName);
    if (WindowList* open = ListOf(S().s_UIs, UIName))
        return limit == -1 || static_cast<int32_t>(open->size()) < limit;
    return limit > 0 || limit == -1;
}

bool UIManager::CheckCanCreateAgain(const std::string& UIName) {
    // Counts the instances that exist, not just the open ones. With a limit of 2, one open and one
    // hidden window give 2 < 2, which is false: the hidden one has to be reused instead of
    // spawning a third.
    int32_t limit = LimitOf(UIName);
    if (limit == -1) return true;
    size_t count = 0;
    if (WindowList* open = ListOf(S().s_UIs, UIName)) count += open->size();
    if (WindowList* hidden = ListOf(S().s_hideUIs, UIName)) count += hidden->size();
    // A window in its exit animation still exists: another one must not be spawned beside it.
    Prune(S().s_closingUIs);
    // The list was pruned just before, so each entry can be dereferenced here.
    for (const auto& w : S().s_closingUIs)
        if (w->GetGameObject()->Name() == UIName) ++count;
    return static_cast<int32_t>(count) < limit;
}

int32_t UIManager::GetUIID(const std::string& UIname) {
    WindowList* open = ListOf(S().s_UIs, UIname);
    if (open == nullptr) return 0;
    // Starts at the number of open windows and moves up past ids in use, scanning again from the
    // front after each clash. With ids 0 and 2 open, the start is 2, which is taken, and a full
    // scan with 3 finds no clash, so the result is 3. The gap at 1 is not filled. The search ends
    // because the candidate only grows.
    int32_t candidate = static_cast<int32_t>(open->size());
    for (size_t i = 0; i < open->size();) {
        if ((*open)[i]->UIID() == candidate) {
            ++candidate;
            i = 0;
        } else {
            ++i;
        }
    }
    return candidate;
}

// Registry steps ---------------------------------------------------------------------------------

void UIManager::AddUI(UIWindowBase* UI) {
    // Appending makes this window the one GetUI returns for the name. Show is called here without
    // the OnShow event and hook, which belong to SetShown.
    S().s_UIs[UI->GetGameObject()->Name()].push_back(UI);
    UI->Show();
}

// Throws when the window is null or not open, and tells an unknown name from an unknown instance
// in the text. Closing relies on this to stop before it has changed anything.
void UIManager::RemoveUI(UIWindowBase* UI) {
    if (UI == nullptr)
        throw PellimorneFrameworkException("UIManager: RemoveUI error UI is null: !");
    const std::string& name = UI->GetGameObject()->Name();
    WindowList* open = ListOf(S().s_UIs, name);
    if (open == nullptr)
        throw PellimorneFrameworkException("UIManager: RemoveUI error dont find UI name: ->" +
                                           name + "<-  " + TextOf(UI));
    if (!EraseLast(*open, UI))
        throw PellimorneFrameworkException("UIManager: RemoveUI error dont find UI: ->" + name +
                                           "<-  " + TextOf(UI));
}

void UIManager::AddHideUI(UIWindowBase* UI) {
    // The back of the list is also where GetHideUI looks, so the window hidden last is the first
    // to be reused.
    S().s_hideUIs[UI->GetGameObject()->Name()].push_back(UI);
    UI->Hide();
}

// Unlike RemoveUI, one message covers both a missing name and a missing instance.
void UIManager::RemoveHideUI(UIWindowBase* UI) {
    if (UI == nullptr)
        throw PellimorneFrameworkException("UIManager: RemoveUI error l_UI is null: !");
    const std::string& name = UI->GetGameObject()->Name();
    WindowList* hidden = ListOf(S().s_hideUIs, name);
    if (hidden == nullptr || !EraseLast(*hidden, UI))
        throw PellimorneFrameworkException("UIManager: RemoveUI error dont find: " + name + "  " +
                                           TextOf(UI));
}

void UIManager::ForgetWindow(UIWindowBase* UI) {
    if (UI == nullptr) return;
    Statics& s = S();
    // Searches the lists of each name instead of asking the window for its own, so the window's
    // object is not needed here. Empty references met on the way are dropped too.
    for (WindowMap* map : {&s.s_UIs, &s.s_hideUIs})
        for (auto& [name, list] : *map)
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [UI](const Engine::Ref<UIWindowBase>& w) {
                                          return !w || w.Get() == UI;
                                      }),
                       list.end());
    EraseLast(s.s_closingUIs, UI);
    // Reads the stored reference and not the accessor, which could build a new root while windows
    // are being torn down.
    if (class UIStackManager* stacks = s.s_UIStackManager.Get()) stacks->Forget(UI);
}

// Create -----------------------------------------------------------------------------------------

std::string UIManager::TemplatePath(const std::string& UIName, bool isFromAssetBundle) {
    // A custom path wins whichever source was asked for; the flag matters just for names without
    // one.
    auto& custom = S().s_uiCustomPath;
    if (auto it = custom.find(UIName); it != custom.end()) return it->second;
    return isFromAssetBundle ? FrameworkConstant::AssetPath::GetUI(UIName)
                             : FrameworkConstant::AssetPath::GetUIFromResources(UIName);
}

std::shared_ptr<vaxo::AssetRequest> UIManager::CreateUIWindow(const std::string& UIName) {
    return CreateUIWindow(UIName, true, true);
}
std::shared_ptr<vaxo::AssetRequest> UIManager::CreateUIWindowFromResources(
    const std::string& UIName) {
    return CreateUIWindow(UIName, false, true);
}
std::shared_ptr<vaxo::AssetRequest> UIManager::CreateUIWindowSync(const std::string& UIName) {
    return CreateUIWindow(UIName, true, false);
}
std::shared_ptr<vaxo::AssetRequest> UIManager::CreateUIWindowFromResourcesSync(
    const std::string& UIName) {
    return CreateUIWindow(UIName, false, false);
}

// Makes sure a pool exists for the loaded template. False means that the load failed or brought no
// root object, and then nothing is registered.
bool UIManager::TemplateLoaded(const std::string& UIName, vaxo::AssetRequest& request) {
    if (Gorsewick::SpawnPool* pool = UIPoolGroup(); pool && pool->HasPrefabPool(UIName))
        return true;
    auto asset = request.GetAsset<Engine::GameObjectAsset>();
    if (!request.error().empty() || !asset || !asset->root) return false;
    // The pool is built on the template object inside the asset, not on a copy made here.
    InitUIPool(asset->root.get());
    return true;
}

// Returns the request while a template is being loaded. Null means that nothing is left to wait
// for: the instance was spawned from its pool, the limit refused it, or the loader gave no
// request. The caller tells these apart by looking in the hidden list.
std::shared_ptr<vaxo::AssetRequest> UIManager::CreateUIWindow(const std::string& UIName,
                                                              bool isFromAseetBundle,
                                                              bool isAsync) {
    Gorsewick::SpawnPool* pool = UIPoolGroup();
    if (pool != nullptr && pool->HasPrefabPool(UIName)) {
        CreateUIWindowFromPool(UIName);
        return nullptr;
    }
    const std::string path = TemplatePath(UIName, isFromAseetBundle);
    const Engine::TypeInfo& type = Engine::GameObjectAsset::StaticType();
    std::shared_ptr<vaxo::AssetRequest> request =
        isAsync ? vaxo::Assets::LoadAssetAsync(path, type) : vaxo::Assets::LoadAsset(path, type);
    if (!request) return nullptr;
    // The name is captured by value, because the load may complete after the caller's string is
    // gone.
    request->completed += [UIName](vaxo::AssetRequest& r) {
        // Another load of the same template may have registered it already.
        if (TemplateLoaded(UIName, r)) CreateUIWindowFromPool(UIName);
    };
    return request;
}

// Spawns, initialises and places one instance, but does not open it: the window ends up in the
// hidden list, where OpenUIWindow picks it up.
UIWindowBase* UIManager::CreateUIWindowFromPool(const std::string& UIName) {
    if (!CheckCanCreateAgain(UIName) || !HasRoot(UIName)) return nullptr;
    Gorsewick::SpawnPool* pool = UIPoolGroup();
    if (pool == nullptr) return nullptr;
    Engine::Transform* spawned = pool->Spawn(UIName);
    if (spawned == nullptr) return nullptr;
    Engine::GameObject* go = spawned->GetGameObject();
    // The root is a first parent for the time of the init; SetLayer below moves the window to its
    // real layer.
    if (Engine::GameObject* root = UIManagerGo()) spawned->SetParent(root->GetTransform(), false);
    go->SetActive(true);
    UIWindowBase* window = go->GetComponent<UIWindowBase>();
    if (window == nullptr) {
        Log::Error("UIManager: the template " + UIName + " has no window component");
        // The instance goes back to the pool, since without a window component no registry would
        // ever hold it.
        pool->Despawn(spawned);
        return nullptr;
    }
    try {
        // A failure in the listeners or in InitWindow is logged, and the window is still
        // registered below. The id is worked out before the window joins a list, so it is not
        // counted against itself.
        UISystemEvent::Dispatch(window, UIEvent::OnInit, {});
        window->windowStatus = UIWindowBase::WindowStatus::Create;
        window->InitWindow(GetUIID(UIName));
    } catch (const std::exception& e) {
        Log::Error(UIName + "OnInit Exception: " + e.what());
    }
    AddHideUI(window);
    // Stands outside the try block, so an unknown camera key reaches the caller. The window is
    // already in the hidden list by then.
    UILayerManager()->SetLayer(window);
    return window;
}

// Open -------------------------------------------------------------------------------------------

UIWindowBase* UIManager::OpenUIWindow(const std::string& UIName, UICallBack callback,
                                      Objects objs) {
    return OpenUIWindow(true, true, UIName, std::move(callback), std::move(objs));
}
UIWindowBase* UIManager::OpenUIWindowSync(const std::string& UIName, UICallBack callback,
                                          Objects objs) {
    return OpenUIWindow(true, false, UIName, std::move(callback), std::move(objs));
}
UIWindowBase* UIManager::OpenUIWindowFromResourcesSync(const std::string& UIName,
                                                       UICallBack callback, Objects objs) {
    return OpenUIWindow(false, false, UIName, std::move(callback), std::move(objs));
}
UIWindowBase* UIManager::OpenUIWindowFromResourcesAsync(const std::string& UIName,
                                                        UICallBack callback, Objects objs) {
    return OpenUIWindow(false, true, UIName, std::move(callback), std::move(objs));
}

UIWindowBase* UIManager::OpenUIWindow(bool isFromAssetBundle, bool isAsync,
                                      const std::string& UIName, UICallBack callback,
                                      Objects objs) {
    // An open of a name that is still loading is dropped and not queued, so its callback will not
    // be called.
    if (GeIsCreating(UIName) || !HasRoot(UIName)) return nullptr;
    // A hidden instance is reused before a new one is thought of.
    UIWindowBase* window = GetHideUI(UIName);
    if (window == nullptr) {
        if (!CheckCanOpenAgain(UIName)) return nullptr;
        // Marked before the load starts, so that opens arriving while it runs are turned away.
        auto& creating = S().m_windowIsCreating;
        if (std::find(creating.begin(), creating.end(), UIName) == creating.end())
            creating.push_back(UIName);
        std::shared_ptr<vaxo::AssetRequest> request =
            CreateUIWindow(UIName, isFromAssetBundle, isAsync);
        if (request) {
            // Added after the handler of CreateUIWindow, which spawns the window; run in that
            // order, the instance is already hidden and waiting when OpenCompletion looks for it.
            // The parameters are copied because the load can outlive this call.
            request->completed += [UIName, callback, objs](vaxo::AssetRequest& r) {
                OpenCompletion(UIName, r, callback, objs);
            };
            // Null here means that the open has not been finished by this call, even for a load
            // that is not asynchronous; the window is then handed over through the callback.
            return nullptr;
        }
        RemoveCreating(UIName);
        window = GetHideUI(UIName);
        // The limit refused a new instance.
        if (window == nullptr) return nullptr;
    }
    // A reused hidden window has skipped the check above, so the limit on open windows is tested
    // here as well.
    if (!CheckCanOpenAgain(UIName)) return nullptr;
    return OpenSteps(window, std::move(callback), std::move(objs));
}

void UIManager::OpenCompletion(const std::string& UIName, vaxo::AssetRequest& request,
                               UICallBack callback, const Objects& objs) {
    auto& assets = S().m_assetsDict;
    // Taken off the list before anything can return, or a failed load would block the name for
    // good.
    RemoveCreating(UIName);
    Gorsewick::SpawnPool* pool = UIPoolGroup();
    if (pool == nullptr || !pool->HasPrefabPool(UIName)) {
        // A template that failed to load: later opens of the name may try again.
        Log::Error("UIManager: the window " + UIName + " cannot be opened, its template \"" +
                   request.url + "\" did not load: " + request.error());
        return;
    }
    // The first request of a name is kept, so that its template can be unloaded when the window is
    // destroyed.
    if (assets.count(UIName) == 0) assets[UIName] = request.shared_from_this();
    UIWindowBase* window = GetHideUI(UIName);
    // The template has loaded, but no instance is waiting, for example because the limit refused
    // it.
    if (window == nullptr) return;
    OpenSteps(window, std::move(callback), objs);
}

UIWindowBase* UIManager::OpenSteps(UIWindowBase* UI, UICallBack callback, Objects objs) {
    // Leaves the hidden list before joining the open one, so the window is not in both. This
    // throws if it was not hidden.
    RemoveHideUI(UI);
    AddUI(UI);
    UIStackManager()->OnUIOpen(UI);
    try {
        UILayerManager()->SetLayer(UI);
    } catch (...) {
        // Not placeable (an unknown camera key): back to the pool as it was, not half open.
        UIStackManager()->OnUIClose(UI);
        RemoveUI(UI);
        AddHideUI(UI);
        throw;
    }
    // Set after the window has been placed and before the events, so listeners and hooks already
    // see it as opening.
    UI->windowStatus = UIWindowBase::WindowStatus::OpenAnim;
    UISystemEvent::Dispatch(UI, UIEvent::OnOpen, {});
    // Stored before OnOpen so that the hook can read them. This is a copy, since the original is
    // moved into the enter animation below.
    UI->m_OpenUIParams = objs;
    UI->OnOpen();
    UISystemEvent::Dispatch(UI, UIEvent::OnOpened, {});
    UIAnimManager()->StartEnterAnim(UI, std::move(callback), std::move(objs));
    return UI;
}

// Close ------------------------------------------------------------------------------------------

void UIManager::CloseUIWindow(const std::string& UIname, bool isPlayAnim, UICallBack callback,
                              Objects objs) {
    // Takes the newest open window of the name. A missing one is logged here, while the overload
    // that takes a pointer throws.
    UIWindowBase* window = GetUI(UIname);
    if (window == nullptr) {
        Log::Error("CloseUIWindow Error UI ->" + UIname + "<-  not Exist!");
        return;
    }
    CloseUIWindow(window, isPlayAnim, std::move(callback), std::move(objs));
}

void UIManager::CloseUIWindow(UIWindowBase* UI, bool isPlayAnim, UICallBack callback,
                              Objects objs) {
    // A second close of a window that is already leaving changes nothing.
    if (UI != nullptr && UI->windowStatus == UIWindowBase::WindowStatus::CloseAnim &&
        Contains(S().s_closingUIs, UI))
        return;
    // Throws for a null window or one that is not open, before its listeners or status are
    // touched.
    RemoveUI(UI);
    // Listeners go at the start of the close, so clicks during the exit animation no longer reach
    // the window's handlers.
    UI->RemoveAllListener();
    UI->m_CloseUIParams = objs;
    if (!isPlayAnim) {
        CloseUIWindowCallBack(UI, objs);
        return;
    }
    // Status and list are set together, because the guard above needs both to recognise a second
    // close.
    UI->windowStatus = UIWindowBase::WindowStatus::CloseAnim;
    S().s_closingUIs.push_back(UI);
    // Holds its own copy of the callback, since the animation ends long after this call has
    // returned.
    UICallBack done = [callback](UIWindowBase* w, const Objects& o) {
        // The close steps run even when the caller's callback fails.
        if (callback) {
            try {
                callback(w, o);
            } catch (const std::exception& e) {
                Log::Error(w->UIName() + " close callback Exception: " + e.what());
            }
        }
        CloseUIWindowCallBack(w, o);
    };
    UIAnimManager()->StartExitAnim(UI, std::move(done), std::move(objs));
}

void UIManager::CloseUIWindowCallBack(UIWindowBase* UI, const Objects& objs) {
    // Finds nothing after a close without animation, which never entered the list; the false
    // result is ignored.
    EraseLast(S().s_closingUIs, UI);
    UI->windowStatus = UIWindowBase::WindowStatus::Close;
    // A failing listener or hook is logged, so the window still leaves the stack and reaches the
    // hidden list.
    try {
        UISystemEvent::Dispatch(UI, UIEvent::OnClose, {});
        UI->OnClose();
    } catch (const std::exception& e) {
        Log::Error(UI->UIName() + " OnClose Exception: " + e.what());
    }
    UIStackManager()->OnUIClose(UI);
    // The window is kept for reuse and not destroyed. It has to be in the hidden list before
    // OnClosed goes out, because OnClosedToDestroy looks for it there.
    AddHideUI(UI);
    UISystemEvent::Dispatch(UI, UIEvent::OnClosed, {});
    (void)objs;
}

void UIManager::CloseAllUI(bool isPlayerAnim) {
    // Closing takes entries out of the very lists walked here, so the windows are collected first.
    WindowList all;
    for (auto& [name, list] : S().s_UIs) {
        Prune(list);
        all.insert(all.end(), list.begin(), list.end());
    }
    // An earlier close may have closed or destroyed a later window through its hooks. Without the
    // second look, RemoveUI would throw for it.
    for (const auto& ref : all)
        if (UIWindowBase* w = ref.Get(); w != nullptr && GetIsExits(w))
            CloseUIWindow(w, isPlayerAnim, nullptr, {});
}

void UIManager::CloseLastUI(UIType uiType) {
    UIStackManager()->CloseLastUIWindow(uiType);
}

// Show and hide ----------------------------------------------------------------------------------

UIWindowBase* UIManager::ShowUI(const std::string& UIname) {
    // Works on the newest window of the name; with none open, null passes through and is returned.
    return ShowUI(GetUI(UIname));
}

namespace {

// Shows or hides an open window: status, event, the object, then the window's hook; a failure
// of the hooks is logged.
UIWindowBase* SetShown(UIWindowBase* ui, bool show) {
    if (ui == nullptr) return nullptr;
    // The window stays in the open list either way, so a window hidden like this still counts for
    // the limit and is still found by GetUI.
    ui->windowStatus = show ? UIWindowBase::WindowStatus::Open : UIWindowBase::WindowStatus::Hide;
    try {
        // The event goes out before the object changes and the hook runs after it. If a listener
        // throws, the object stays as it was, though the status has already changed.
        UISystemEvent::Dispatch(ui, show ? UIEvent::OnShow : UIEvent::OnHide, {});
        if (show) {
            ui->Show();
            ui->OnShow();
        } else {
            ui->Hide();
            ui->OnHide();
        }
    } catch (const std::exception& e) {
        Log::Error(ui->UIName() + (show ? " OnShow Exception: " : " OnHide Exception: ") +
                   e.what());
    }
    return ui;
}

}  // namespace

UIWindowBase* UIManager::ShowUI(UIWindowBase* ui) {
    return SetShown(ui, true);
}

UIWindowBase* UIManager::HideUI(const std::string& UIname) {
    return HideUI(GetUI(UIname));
}

UIWindowBase* UIManager::HideUI(UIWindowBase* ui) {
    return SetShown(ui, false);
}

namespace {

void ForOthers(const std::string& UIName, UIWindowBase* (*act)(UIWindowBase*)) {
    // The names are copied and looked up again one by one, because a hook run by `act` may change
    // the map. Each list is copied for the same reason.
    std::vector<std::string> names;
    for (const auto& [name, list] : UIManager::s_UIs()) names.push_back(name);
    for (const std::string& name : names) {
        auto it = UIManager::s_UIs().find(name);
        if (it == UIManager::s_UIs().end()) continue;
        UIManager::WindowList snapshot = it->second;
        // The comparison is with the window's UIName, not with the name its list is stored under.
        for (const auto& ref : snapshot)
            if (UIWindowBase* w = ref.Get(); w != nullptr && w->UIName() != UIName) act(w);
    }
}

}  // namespace

void UIManager::ShowOtherUI(const std::string& UIName) {
    ForOthers(UIName, [](UIWindowBase* w) { return ShowUI(w); });
}

void UIManager::HideOtherUI(const std::string& UIName) {
    ForOthers(UIName, [](UIWindowBase* w) { return HideUI(w); });
}

// Queries ----------------------------------------------------------------------------------------

UIWindowBase* UIManager::GetUI(const std::string& UIname) {
    // Gives the newest open window, or null. Windows in their exit animation have left this list
    // and are not found.
    WindowList* open = ListOf(S().s_UIs, UIname);
    return open == nullptr || open->empty() ? nullptr : open->back().Get();
}

UIWindowBase* UIManager::GetHideUI(const std::string& UIname) {
    WindowList* hidden = ListOf(S().s_hideUIs, UIname);
    // The back of the list is the window that was hidden last.
    return hidden == nullptr || hidden->empty() ? nullptr : hidden->back().Get();
}

// Asks for this very instance, while the overload with a name is content with any open window of
// that name.
bool UIManager::GetIsExits(UIWindowBase* UI) {
    if (UI == nullptr) return false;
    WindowList* open = ListOf(S().s_UIs, UI->GetGameObject()->Name());
    return open != nullptr && Contains(*open, UI);
}

bool UIManager::GetIsExitsHide(UIWindowBase* UI) {
    if (UI == nullptr) return false;
    WindowList* hidden = ListOf(S().s_hideUIs, UI->GetGameObject()->Name());
    return hidden != nullptr && Contains(*hidden, UI);
}

bool UIManager::GetIsExits(const std::string& uiName) {
    WindowList* open = ListOf(S().s_UIs, uiName);
    return open != nullptr && !open->empty();
}

bool UIManager::GeIsCreating(const std::string& uiName) {
    const auto& creating = S().m_windowIsCreating;
    return std::find(creating.begin(), creating.end(), uiName) != creating.end();
}

bool UIManager::GetUiIsOrTryOpen(const std::string& uiName) {
    // True from the start of a load until the close begins, so a caller can avoid asking twice.
    return GeIsCreating(uiName) || GetIsExits(uiName);
}

int32_t UIManager::GetNormalUICount() {
    class UIStackManager* stacks = UIStackManager();
    if (stacks == nullptr) return 0;
    // Counts the living entries without removing the dead ones, so the stack itself is left
    // unchanged.
    return static_cast<int32_t>(
        std::count_if(stacks->m_normalStack.begin(), stacks->m_normalStack.end(),
                      [](const Engine::Ref<UIWindowBase>& w) { return static_cast<bool>(w); }));
}

// Destruction ------------------------------------------------------------------------------------

namespace {

// A failure in the listeners or in Dispose is logged, so the object still goes back to its pool. A
// window that the pool does not count as spawned is not despawned.
void DisposeAndDespawn(UIWindowBase* UI) {
    try {
        UISystemEvent::Dispatch(UI, UIEvent::OnDestroy, {});
        UI->Dispose();
    } catch (const std::exception& e) {
        Log::Error(std::string("OnDestroy :") + e.what());
    }
    Gorsewick::SpawnPool* pool = UIManager::UIPoolGroup();
    if (pool != nullptr && pool->IsSpawned(UI->GetTransform())) pool->Despawn(UI->GetTransform());
}

}  // namespace

void UIManager::DestroyUI(UIWindowBase* UI) {
    if (UI == nullptr) return;
    // Copied, because the name is needed while the window is being taken apart.
    const std::string name = UI->GetGameObject()->Name();
    WindowList* hidden = ListOf(S().s_hideUIs, name);
    // The open list is searched just when the window was not hidden. Being in neither is no error,
    // and the window is disposed of all the same.
    if (hidden == nullptr || !EraseLast(*hidden, UI)) {
        if (WindowList* open = ListOf(S().s_UIs, name)) EraseLast(*open, UI);
    }
    // A destroyed window must not stay where the back key and CloseLastUI look.
    EraseLast(S().s_closingUIs, UI);
    if (class UIStackManager* stacks = S().s_UIStackManager.Get()) stacks->Forget(UI);
    DisposeAndDespawn(UI);
}

void UIManager::CloseAndDestroyUIWindow(const std::string& UIname, bool isPlayAnim,
                                        UICallBack callback, Objects objs) {
    // Registered before the close, because a close without animation sends OnClosed before it
    // returns.
    UISystemEvent::RegisterEvent(UIname, UIEvent::OnClosed, &UIManager::OnClosedToDestroy);
    CloseUIWindow(UIname, isPlayAnim, std::move(callback), std::move(objs));
}

void UIManager::OnClosedToDestroy(UIWindowBase* uiClosed, const Objects&) {
    const std::string name = uiClosed->GetGameObject()->Name();
    UIWindowBase* window = GetUI(name);
    if (window == nullptr) window = GetHideUI(name);
    if (window != nullptr) DestroyUI(window);
    // The pool goes before the asset is unloaded, since it was built on the asset's template
    // object. The next open of the name has to load the template again.
    if (Gorsewick::SpawnPool* pool = UIPoolGroup()) pool->DestroyPrefabPool(name);
    auto& assets = S().m_assetsDict;
    if (auto it = assets.find(name); it != assets.end()) {
        vaxo::Assets::UnloadAsset(it->second);
        assets.erase(it);
    }
    // Takes itself off again, so that a later plain close of the same name does not destroy the
    // window.
    UISystemEvent::RemoveEvent(name, UIEvent::OnClosed, &UIManager::OnClosedToDestroy);
}

void UIManager::DestroyAllUI() {
    DestroyAllActiveUI();
    DestroyAllHideUI();
}

namespace {

void DestroyAllIn(UIManager::WindowMap& map) {
    UIManager::WindowList all;
    for (auto& [name, list] : map) all.insert(all.end(), list.begin(), list.end());
    // The map is emptied before the first window is disposed of, so hooks that look into it do not
    // meet windows that are about to go. Disposing of one window may destroy another, hence the
    // null check on each reference.
    map.clear();
    for (const auto& ref : all) {
        UIWindowBase* w = ref.Get();
        if (w == nullptr) continue;
        if (auto* stacks = S().s_UIStackManager.Get()) stacks->Forget(w);
        DisposeAndDespawn(w);
    }
}

}  // namespace

void UIManager::DestroyAllActiveUI() {
    DestroyAllIn(S().s_UIs);
}

void UIManager::DestroyAllHideUI() {
    DestroyAllIn(S().s_hideUIs);
}

// Lookups by event key ---------------------------------------------------------------------------

namespace {

// "Name@12" -> "Name"; a key without a final "@digits" stays as it is.
std::string WindowNameOfKey(const std::string& eventKey) {
    // The last "@" counts, and digits must follow it to the end. "Win@" and "Win@x" are therefore
    // returned whole.
    size_t at = eventKey.rfind('@');
    if (at == std::string::npos || at + 1 == eventKey.size()) return eventKey;
    for (size_t i = at + 1; i < eventKey.size(); ++i)
        if (eventKey[i] < '0' || eventKey[i] > '9') return eventKey;
    return eventKey.substr(0, at);
}

UIWindowBase* FindWindowByKey(const std::string& eventKey) {
    // The name part picks the list and the full key picks the instance. Only open windows are
    // found.
    UIManager::WindowList* open = ListOf(S().s_UIs, WindowNameOfKey(eventKey));
    if (open == nullptr) return nullptr;
    for (const auto& ref : *open)
        if (UIWindowBase* w = ref.Get(); w != nullptr && w->UIEventKey() == eventKey) return w;
    return nullptr;
}

UIBase* FindItemByKey(UIBase* owner, const std::string& key) {
    // Looks at the direct children alone; deeper items are reached by calling this again on the
    // item found.
    for (const auto& ref : owner->ChildList())
        if (UIBase* child = ref.Get(); child != nullptr && child->UIEventKey() == key) return child;
    return nullptr;
}

}  // namespace

// The strict form of the lookup: a missing window is an exception here and null in
// FindWindowByKey.
UIWindowBase* UIManager::GetUIWindowByEventKey(const std::string& eventKey) {
    UIWindowBase* window = FindWindowByKey(eventKey);
    if (window == nullptr)
        throw PellimorneFrameworkException(
            "UIManager: GetUIWindowByEventKey error dont find UI name: ->" + eventKey + "<-  " +
            WindowNameOfKey(eventKey));
    return window;
}

UIBase* UIManager::GetUIBaseByEventKey(const std::string& eventKey) {
    const std::string head = eventKey.substr(0, eventKey.find('.'));
    std::vector<std::string> segments;
    for (size_t start = 0;;) {
        size_t cut = head.find('_', start);
        segments.push_back(head.substr(start, cut == std::string::npos ? cut : cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    // Names may hold "_" themselves: a key part grows segment by segment until it names an
    // object, so "Win@0_Item_Cell@1" finds the item "Item_Cell" as well as nested items.
    size_t i = 0;
    std::string key = segments[i++];
    UIBase* current = FindWindowByKey(key);
    // Lets window names contain "_" as well: for "My_Win@0" the key "My" finds nothing, and
    // "My_Win@0" is tried next.
    while (current == nullptr && i < segments.size()) {
        key += "_" + segments[i++];
        current = FindWindowByKey(key);
    }
    // The first segment was already looked up without success, so this call is made for the
    // exception it throws.
    if (current == nullptr) return GetUIWindowByEventKey(segments[0]);
    std::string pending;
    for (; i < segments.size(); ++i) {
        pending = pending.empty() ? segments[i] : pending + "_" + segments[i];
        // For "Win@0_Item_Cell@1" the window is "Win@0". "Win@0_Item" then names no item, so
        // "Item" stays pending, and "Win@0_Item_Cell@1" matches. The shortest match wins, and the
        // search goes on inside the item found.
        if (UIBase* item = FindItemByKey(current, key + "_" + pending)) {
            key += "_" + pending;
            pending.clear();
            current = item;
        }
    }
    // Segments left over name no direct child, so the last object found is asked for the rest
    // under the full key.
    if (!pending.empty()) return current->GetItemByKey(key + "_" + pending);
    return current;
}

// Cameras, canvases and the event system
// -----------------------------------------------------------

Engine::Camera* UIManager::GetCamera(const std::string& CameraKey) {
    // A missing root gives null and a log entry, but an unknown key still throws in the lookup. An
    // empty key means the first entry.
    class UILayerManager* layers = LayersFor("window camera");
    return layers ? layers->GetUICameraDataByKey(CameraKey).m_camera.Get() : nullptr;
}

Engine::Canvas* UIManager::GetCanvas(const std::string& CameraKey) {
    class UILayerManager* layers = LayersFor("window canvas");
    return layers ? layers->GetUICameraDataByKey(CameraKey).m_canvas.Get() : nullptr;
}

std::vector<std::string> UIManager::GetCameraNames() {
    std::vector<std::string> names;
    // Without a root the result is an empty list, and no message is logged here.
    if (class UILayerManager* layers = UILayerManager())
        for (const UICameraData& data : layers->UICameraList) names.push_back(data.m_key);
    return names;
}

void UIManager::ChangeUICamera(UIWindowBase* ui, const std::string& cameraKey) {
    // The window's own cameraKey is left as it is, which is what lets ResetUICamera bring it back.
    if (class UILayerManager* layers = LayersFor("window layer to move the window to"))
        layers->SetLayer(ui, &cameraKey);
}

void UIManager::ResetUICamera(UIWindowBase* ui) {
    if (class UILayerManager* layers = LayersFor("window layer to move the window to"))
        layers->SetLayer(ui, &ui->cameraKey);
}

void UIManager::SetEventSystemEnable(bool enable) {
    Engine::EventSystem* eventSystem = EventSystem();
    if (eventSystem == nullptr) {
        Log::Error("EventSystem.current is null !");
        return;
    }
    eventSystem->SetEnabled(enable);
}

// Screen values ----------------------------------------------------------------------------------

float UIManager::SafeScreenTopOffset() {
    // A negative value stands for "not worked out yet". The offset is the part of the screen above
    // the top edge of the safe area: a height of 2400 with a top edge at 2300 gives 100. The
    // result is stored, so a later change of the screen is not noticed here.
    if (_safeScreenTopOffsetFloat < 0) {
        Engine::Rect safe = Engine::Screen::SafeArea();
        _safeScreenTopOffsetFloat = static_cast<float>(Engine::Screen::Height()) - safe.yMax();
    }
    return _safeScreenTopOffsetFloat;
}

float UIManager::GetSafeHeightScale() {
    if (_heightScale < 0) {
        class UILayerManager* layers = UILayerManager();
        Engine::Canvas* canvas = nullptr;
        // Measured on the canvas of the first camera entry. The null checks cover a missing root,
        // an empty list and an unset canvas.
        if (layers != nullptr && !layers->UICameraList.empty())
            canvas = layers->UICameraList.front().m_canvas.Get();
        Engine::CanvasScaler* scaler =
            canvas ? canvas->GetGameObject()->GetComponent<Engine::CanvasScaler>() : nullptr;
        // A reference height of 0 would make the division below meaningless, so it is ruled out
        // together with the missing parts.
        if (canvas != nullptr && scaler != nullptr && scaler->ReferenceResolution().y > 0) {
            float scale = canvas->ScaleFactor();
            float ratio =
                static_cast<float>(Engine::Screen::Height()) / scaler->ReferenceResolution().y;
            // A screen height of 2400 over a reference height of 1920 gives a ratio of 1.25; with
            // a canvas scale of 1 the result is 1.25. When the ratio is not above the scale, the
            // value stays negative, is returned like that and is worked out again on the next
            // call.
            if (ratio > scale) _heightScale = ratio / scale;
        }
    }
    return _heightScale;
}

}  // namespace Pellimorne::Framework::UI
