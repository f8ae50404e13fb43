#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIEvent.h"
#include "framework/ui/UIType.h"

namespace Engine {
class Button;
}

class InputUIOnClickEvent;

namespace Pellimorne::Framework::UI {

class UIAnimManager;

// The base of every window: its layer and camera entry, status, open and close parameters, the
// lifecycle hooks the window manager calls, the default enter and exit animations (which finish
// at once), the back-key hook, the notch fix and screen-height scaling, refresh on app events and
// a timed click guard for buttons.
class UIWindowBase : public UIBase {
    PELLI_COMPONENT(UIWindowBase, "Pellimorne.Framework.UI.UIWindowBase")
public:
    enum class WindowStatus : int32_t {
        Create = 0,
        Open = 1,
        Close = 2,
        OpenAnim = 3,
        CloseAnim = 4,
        Hide = 5,
    };

    std::string cameraKey;
    UIType m_UIType = UIType::GameUI;
    WindowStatus windowStatus = WindowStatus::Create;
    Engine::Ref<Engine::GameObject> m_bgMask;
    Engine::Ref<Engine::GameObject> m_uiRoot;
    std::vector<std::any> m_OpenUIParams;
    std::vector<std::any> m_CloseUIParams;
    float m_PosZ = 0;
    std::vector<Engine::Ref<Engine::GameObject>> m_objectNeedAutoScaleWithScreen;
    std::vector<std::string> m_btnControledList;

    // Called once by the window manager after spawning.
    void InitWindow(int32_t id);

    void OnInit() override;
    void RemoveAllListener() override;

    virtual bool IsAutoFixNotchScreen() const { return true; }
    virtual float OffsetIfNotchScreen() const { return 0.0f; }
    virtual void OnOpen() {}
    virtual void OnClose() {}
    virtual void OnHide() {}
    virtual void OnShow() {}
    virtual void OnRefresh() {}
    // Routines that end by calling animComplete(this, callBack, objs) exactly once.
    virtual Engine::Routine EnterAnim(UIAnimCallBack animComplete, UICallBack callBack,
                                      std::vector<std::any> objs);
    virtual void OnCompleteEnterAnim() {}
    virtual Engine::Routine ExitAnim(UIAnimCallBack animComplete, UICallBack callBack,
                                     std::vector<std::any> objs);
    virtual void OnCompleteExitAnim() {}
    virtual void Show();
    virtual void Hide();
    virtual bool Escape2CloseWindow() const { return false; }
    // True when the window handled the back key.
    virtual bool OnEscapeActive();

    // Refreshes the window whenever the app event is fired (subscribed once per id).
    void AddEventListener(int32_t eventId);
    using UIBase::AddEventListener;
    void Refresh(const std::any& sender, Event::AppEventArgs* e);
    void SetOpenParam(std::vector<std::any> objs) { m_OpenUIParams = std::move(objs); }
    void SetCloseParam(std::vector<std::any> objs) { m_CloseUIParams = std::move(objs); }

    // Makes the button non-interactable for the given seconds of real time.
    void BtnCanClickControl(Engine::Button* btn, float seconds);
    void BtnCanClickControl(InputUIOnClickEvent* e, float seconds);

    void Serialize(Engine::Archive& ar) override;
    void OnDestroy() override;

    // Keeps the handle of an animation routine the animation manager runs for this window, so a
    // destroyed window stops it.
    void TrackAnimRoutine(Engine::RoutineHandle handle);

private:
    void InitLifeCycleComponents(UIBase* owner, std::vector<Engine::Component*>& met);

    std::vector<Engine::RoutineHandle> m_animRoutines;
    // The pending click-guard timer of each guarded button, by its object name.
    struct BtnGuard {
        int32_t timer = -1;
        Engine::Ref<Engine::Button> button;
    };
    std::map<std::string, BtnGuard> m_btnGuards;
};

}  // namespace Pellimorne::Framework::UI
