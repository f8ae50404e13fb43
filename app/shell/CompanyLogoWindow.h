#pragma once

#include <any>
#include <vector>

#include "engine/Delegate.h"
#include "engine/Object.h"
#include "framework/ui/UIWindowBase.h"

namespace Engine {
class CanvasGroup;
class Slider;
}  // namespace Engine

namespace Pellimorne::App {

// The start screen while no content update runs: background, logo and a bar that follows the
// main scene's load. Once the bar has passed 60 % and the anti-addiction switch has arrived it
// gives the play manager its start signal once, directly or through the anti-addiction check.
class CompanyLogoWindow : public Framework::UI::UIWindowBase {
    PELLI_COMPONENT(CompanyLogoWindow, "Pellimorne.App.CompanyLogoWindow")
public:
    // The open parameter the window runs as soon as it is open.
    using Action = Engine::Delegate<void()>;

    // Raises the bar's target; it never falls.
    void SetProgressValue(float progress);
    // The window shows no messages.
    void SetMessageString(const std::string&) {}
    // Runs the open action.
    void FinshAnim();
    void OnFreshYoungAge(const std::any& sender, Framework::Event::AppEventArgs* e);

    float ShownProgress() const { return _seeCurrentProcesValue; }
    float TargetProgress() const { return _realTargetProcessValue; }
    bool ProgressBarOk() const { return _progressBarOk; }

    void OnInit() override;
    void OnOpen() override;
    Engine::Routine EnterAnim(Framework::UI::UIAnimCallBack animComplete,
                              Framework::UI::UICallBack callBack,
                              std::vector<std::any> objs) override;
    Engine::Routine ExitAnim(Framework::UI::UIAnimCallBack animComplete,
                             Framework::UI::UICallBack callBack,
                             std::vector<std::any> objs) override;
    void Update() override;

private:
    void YoungAgeStep();
    Engine::CanvasGroup* Fader();

    Action _animFinishCallback;
    bool _hasGetYoungAgeInfo = false;
    float _realTargetProcessValue = 0.3f;
    float _seeCurrentProcesValue = 0.3f;
    float _progressAnimationMultiplier = 0.25f;
    bool _progressBarOk = false;
    Engine::Ref<Engine::Slider> m_slider;
    bool m_signalGiven = false;
    bool m_checkStarted = false;
};

}  // namespace Pellimorne::App
