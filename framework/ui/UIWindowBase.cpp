/*
 * Gives a window its default behaviour between spawning and destruction. InitWindow sets the
 * window's key, then walks the object references and registers the life-cycle components it finds,
 * nested ones included. While the window lives, its app-event subscriptions, click guards and
 * animation routines are recorded in member lists. RemoveAllListener and OnDestroy work from those
 * lists, so anything started without being recorded there is not undone. OnInit adapts the layout
 * to the screen, and the default animations report completion without waiting.
 */
#include "framework/ui/UIWindowBase.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/IEventManager.h"
#include "framework/core/ITimerManager.h"
#include "framework/core/Log.h"
#include "framework/ui/InputUIOnClickEvent.h"
#include "framework/ui/UIAnimManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UISystemEvent.h"

namespace Pellimorne::Framework::UI {

// Only the authored settings go through the archive. windowStatus, the open and close parameters
// and the click guards are left out, so they start from their defaults.
void UIWindowBase::Serialize(Engine::Archive& ar) {
    UIBase::Serialize(ar);
    ar.Value("cameraKey", cameraKey);
    ar.Value("m_UIType", m_UIType);
    ar.Value("m_bgMask", m_bgMask);
    ar.Value("m_uiRoot", m_uiRoot);
    ar.Value("m_PosZ", m_PosZ);
    ar.Value("m_objectNeedAutoScaleWithScreen", m_objectNeedAutoScaleWithScreen);
}

void UIWindowBase::InitWindow(int32_t id) {
    // Init comes before the walk because the walk's error text uses UIEventKey(). With an empty
    // key, an object named Holder and id 3, the key comes out as "Holder@3".
    UIBase::Init(std::string(), id);
    std::vector<Engine::Component*> met;
    InitLifeCycleComponents(this, met);
}

// Walks the references depth first. The met list is shared by the whole recursion, so a component
// listed by both the window and a nested UIBase is registered at its first occurrence and logged
// at the next.
void UIWindowBase::InitLifeCycleComponents(UIBase* owner, std::vector<Engine::Component*>& met) {
    for (const auto& ref : owner->m_objectList) {
        Engine::GameObject* go = ref.Get();
        if (go == nullptr) continue;
        Engine::Component* c = nullptr;
        // One component per object is taken: the first that implements UILifeCycleInterface.
        // Further ones on the same object are passed over.
        for (Engine::Component* candidate : go->GetComponents<Engine::Component>()) {
            if (dynamic_cast<UILifeCycleInterface*>(candidate) != nullptr) {
                c = candidate;
                break;
            }
        }
        // An owner may list its own object; without the second test it would be registered as its
        // own child.
        if (c == nullptr || c == owner) continue;
        if (std::find(met.begin(), met.end(), c) != met.end()) {
            Log::Error("InitWindow 重复的引用 " + UIEventKey() + " " + go->Name());
            continue;
        }
        met.push_back(c);
        AddLifeCycleComponent(c);
        if (auto* nested = dynamic_cast<UIBase*>(c)) InitLifeCycleComponents(nested, met);
    }
}

void UIWindowBase::OnInit() {
    UIManager* manager = UIManager::Existing();
    if (IsAutoFixNotchScreen() && manager != nullptr) {
        float offset = manager->SafeScreenTopOffset();
        Engine::GameObject* root = m_uiRoot.Get();
        auto* rt = root ? dynamic_cast<Engine::RectTransform*>(root->GetTransform()) : nullptr;
        if (offset != 0 && rt != nullptr) {
            Engine::Vector2 max = rt->OffsetMax();
            // The top edge moves down by at least 100 units, less what the window already allows
            // for. An offset of 60 with no allowance gives max.y = -100; an offset of 130 with an
            // allowance of 30 also gives -(130 - 30) = -100.
            rt->SetOffsetMax({max.x, -(std::max(100.0f, offset) - OffsetIfNotchScreen())});
        }
    }
    if (!m_objectNeedAutoScaleWithScreen.empty() && manager != nullptr) {
        float scale = manager->GetSafeHeightScale();
        // A zero or negative factor would collapse or mirror the objects, so it is ignored.
        if (scale > 0) {
            for (const auto& ref : m_objectNeedAutoScaleWithScreen) {
                Engine::GameObject* go = ref.Get();
                if (go == nullptr) continue;
                Engine::Transform* t = go->GetTransform();
                // The factor multiplies the current scale, so a second pass over the same object
                // would compound it: 0.9 twice gives 0.81.
                t->SetLocalScale(t->LocalScale() * scale);
            }
        }
    }
}

Engine::Routine UIWindowBase::EnterAnim(UIAnimCallBack animComplete, UICallBack callBack,
                                        std::vector<std::any> objs) {
    animComplete(this, callBack, objs);
    // The body never suspends; co_return is what makes it a coroutine, as the return type
    // requires. An override that does suspend can rely on its by-value parameters living in the
    // coroutine frame.
    co_return;
}

Engine::Routine UIWindowBase::ExitAnim(UIAnimCallBack animComplete, UICallBack callBack,
                                       std::vector<std::any> objs) {
    animComplete(this, callBack, objs);
    co_return;
}

void UIWindowBase::Show() {
    GetGameObject()->SetActive(true);
}

void UIWindowBase::Hide() {
    GetGameObject()->SetActive(false);
}

bool UIWindowBase::OnEscapeActive() {
    // False tells the caller that the key was not used here.
    if (!Escape2CloseWindow()) return false;
    UIManager::CloseUIWindow(this, true, nullptr, {});
    return true;
}

void UIWindowBase::AddEventListener(int32_t eventId) {
    if (std::find(m_EventNames.begin(), m_EventNames.end(), eventId) != m_EventNames.end()) return;
    // RemoveAllListener unsubscribes by this list, and the search above keeps one id from being
    // subscribed twice, which would refresh the window twice per event.
    m_EventNames.push_back(eventId);
    if (Event::IEventManager* events = EventMgr())
        events->Subscribe(eventId, AppEventHandler(this, &UIWindowBase::Refresh));
}

void UIWindowBase::Refresh(const std::any&, Event::AppEventArgs*) {
    // The OnRefresh system event goes out before the window's own hook runs. Sender and arguments
    // are not passed on to either.
    UISystemEvent::Dispatch(this, UIEvent::OnRefresh, {});
    OnRefresh();
}

void UIWindowBase::RemoveAllListener() {
    UIBase::RemoveAllListener();
    Event::IEventManager* events = m_EventNames.empty() ? nullptr : EventMgr();
    // A fresh handler is built from the same object and method as in AddEventListener, so finding
    // the subscription depends on handlers comparing equal by target and not by identity.
    const AppEventHandler refresh(this, &UIWindowBase::Refresh);
    for (int32_t id : m_EventNames)
        if (events != nullptr && events->Check(id, refresh)) events->Unsubscribe(id, refresh);
    m_EventNames.clear();
    Timer::ITimerManager* timers = m_btnGuards.empty() ? nullptr : UIManager::TimerMgr();
    for (const auto& [name, guard] : m_btnGuards) {
        if (timers != nullptr && guard.timer != -1) timers->Cancel(guard.timer);
        // The cancelled timer would have re-enabled the button, so that has to happen here.
        // Otherwise a window closed during a guard would keep a dead button when it is shown
        // again.
        if (Engine::Button* button = guard.button.Get()) button->SetInteractable(true);
    }
    m_btnGuards.clear();
    m_btnControledList.clear();
}

void UIWindowBase::BtnCanClickControl(Engine::Button* btn, float seconds) {
    if (btn == nullptr) return;
    btn->SetInteractable(false);
    const std::string name = btn->GetGameObject()->Name();
    // A first guard creates the entry with timer -1, meaning nothing is pending; a repeated one
    // finds the running timer's id, which is cancelled below.
    BtnGuard& guard = m_btnGuards[name];
    guard.button = btn;
    if (Timer::ITimerManager* timers = UIManager::TimerMgr()) {
        // A newer guard replaces the older one, so a stale timer cannot end it early.
        if (guard.timer != -1) timers->Cancel(guard.timer);
        Engine::Ref<Engine::Button> guarded(btn);
        // The callback can outlive the window, so it holds its own share of the flag and reaches
        // m_btnGuards through this only while the flag is true. The button is reached through its
        // Ref instead, which is checked separately.
        std::shared_ptr<bool> alive = m_alive;
        guard.timer = timers->Post2Real(Timer::TimerCallback([this, guarded, name, alive](int32_t) {
                                            if (Engine::Button* b = guarded.Get())
                                                b->SetInteractable(true);
                                            if (*alive) m_btnGuards[name].timer = -1;
                                        }),
                                        seconds);
    }
    // The name is listed once however often the button is guarded, and it stays listed after the
    // timer ends, until RemoveAllListener.
    if (std::find(m_btnControledList.begin(), m_btnControledList.end(), name) ==
        m_btnControledList.end())
        m_btnControledList.push_back(name);
}

void UIWindowBase::BtnCanClickControl(InputUIOnClickEvent* e, float seconds) {
    if (e == nullptr) return;
    // A null button for an unknown name is ignored by the other overload.
    BtnCanClickControl(GetButton(e->m_compName), seconds);
}

// Finished handles are dropped on each call, so repeated opening and closing does not grow the
// list. A routine that is already over, as the default animations can be, is not stored at all.
void UIWindowBase::TrackAnimRoutine(Engine::RoutineHandle handle) {
    m_animRoutines.erase(
        std::remove_if(m_animRoutines.begin(), m_animRoutines.end(),
                       [](const Engine::RoutineHandle& h) { return !h.IsRunning(); }),
        m_animRoutines.end());
    if (handle.IsRunning()) m_animRoutines.push_back(std::move(handle));
}

void UIWindowBase::OnDestroy() {
    UIAnimManager* anims = UIManager::UIAnimManagerIfAny();
    // Routines are stopped first because they hold this window's pointer for animComplete and must
    // not resume once the teardown below has run.
    for (const Engine::RoutineHandle& h : m_animRoutines)
        if (anims != nullptr && h.IsRunning()) anims->StopRoutine(h);
    m_animRoutines.clear();
    UIManager::ForgetWindow(this);
    UIBase::OnDestroy();
}

}  // namespace Pellimorne::Framework::UI
