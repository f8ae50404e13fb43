/*
 * Moves a bar towards the reported load and releases the start signal when two conditions meet:
 * the bar is past its mark and the switch event has come. Either may be last, so both Update and
 * the event handler lead to YoungAgeStep, which decides. OnOpen resets the bar and the signal
 * flags for each opening. The fades run beside the base class's own enter and exit routines.
 */
#include "app/shell/CompanyLogoWindow.h"

#include <algorithm>

#include "app/shell/AppBoot.h"
#include "app/shell/AppHooks.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/FreshYoungAgeLimitEventArgs.h"
#include "app/shell/YoungAgeMgr.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

namespace Pellimorne::App {

namespace {
// Lies above the opening target of 0.3, so the bar cannot pass it until SetProgressValue reports
// more.
constexpr float kProgressOk = 0.6f;
constexpr float kFadeInSeconds = 0.1f;
constexpr float kFadeOutSeconds = 0.3f;
}  // namespace

void CompanyLogoWindow::OnInit() {
    UIWindowBase::OnInit();
    m_slider = GetSlider("Slider_percentage");
    // Subscribed here and not in OnOpen, so that opening the window again adds no second listener.
    AddEventListener(FreshYoungAgeLimitEventArgs::EventId(),
                     AppEventHandler(this, &CompanyLogoWindow::OnFreshYoungAge));
}

void CompanyLogoWindow::OnOpen() {
    UIWindowBase::OnOpen();
    // Cleared first, or an opening without a parameter would run the action of the opening before.
    _animFinishCallback = nullptr;
    if (!m_OpenUIParams.empty()) {
        // The pointer form of any_cast gives null for another type, so a foreign parameter is
        // passed over without an exception.
        if (const auto* action = std::any_cast<Action>(&m_OpenUIParams[0]))
            _animFinishCallback = *action;
    }
    // _hasGetYoungAgeInfo is left out of this reset: a switch that came during an earlier opening
    // still counts.
    _realTargetProcessValue = 0.3f;
    _seeCurrentProcesValue = 0;
    _progressBarOk = false;
    m_signalGiven = false;
    m_checkStarted = false;
    if (Engine::Slider* slider = m_slider.Get()) slider->SetValueWithoutNotify(0);
    const bool showAds =
        AppComponent::AppBoot::DataRecord()->GetBool("OpenLogoWindowHideElement", false);
    SetActive("Go_ads", showAds);
    SetActive("Go_ads2", showAds);
    FinshAnim();
}

void CompanyLogoWindow::FinshAnim() {
    if (_animFinishCallback) _animFinishCallback();
}

void CompanyLogoWindow::SetProgressValue(float progress) {
    if (progress >= _realTargetProcessValue) _realTargetProcessValue = progress;
}

void CompanyLogoWindow::Update() {
    if (_realTargetProcessValue < _seeCurrentProcesValue) return;
    // With the multiplier 0.25 the bar moves at 0.25 a second from 0 and at 0.55 a second from
    // 0.3; the min below stops it at the target.
    const float step =
        (_seeCurrentProcesValue + _progressAnimationMultiplier) * Engine::Time::DeltaTime();
    _seeCurrentProcesValue = std::min(_realTargetProcessValue, _seeCurrentProcesValue + step);
    if (Engine::Slider* slider = m_slider.Get())
        slider->SetValueWithoutNotify(_seeCurrentProcesValue);
    if (!_progressBarOk && _seeCurrentProcesValue > kProgressOk) {
        // Must be set before YoungAgeStep, which returns at once while it is false.
        _progressBarOk = true;
        if (_hasGetYoungAgeInfo) YoungAgeStep();
    }
}

void CompanyLogoWindow::OnFreshYoungAge(const std::any&, Framework::Event::AppEventArgs*) {
    YoungAgeStep();
}

void CompanyLogoWindow::YoungAgeStep() {
    _hasGetYoungAgeInfo = true;
    if (!_progressBarOk) return;
    // The switch can arrive more than once (a failed remote item announces it off, a retry may
    // announce it again). Each opening gives at most one start signal and runs the check at most
    // once: a later "on" still runs the check, a repeat never gives a second signal.
    YoungAgeMgr* gate = YoungAgeMgr::Instance();
    if (gate->IsOpenYoungAgeLimit()) {
        if (m_checkStarted) return;
        m_checkStarted = true;
        gate->CheckYoungAge(
            YoungAgeMgr::Action(AppHooks::Play(), &IAppPlayHooks::LogoWindowProgressDone));
    } else if (!m_signalGiven && !m_checkStarted) {
        // Set before the call, so that a switch handled during the call finds the signal already
        // given.
        m_signalGiven = true;
        AppHooks::Play()->LogoWindowProgressDone();
    }
}

// Adds the group on first use, so the prefab need not carry one.
Engine::CanvasGroup* CompanyLogoWindow::Fader() {
    Engine::GameObject* go = GetGameObject();
    auto* group = go->GetComponent<Engine::CanvasGroup>();
    return group != nullptr ? group : go->AddComponent<Engine::CanvasGroup>();
}

Engine::Routine CompanyLogoWindow::EnterAnim(Framework::UI::UIAnimCallBack animComplete,
                                             Framework::UI::UICallBack callBack,
                                             std::vector<std::any> objs) {
    Engine::CanvasGroup* group = Fader();
    // Stops a fade still running on the group, which would otherwise pull the alpha against the
    // new one.
    Engine::Tweens::Kill(group);
    group->SetAlpha(0);
    Engine::Tweens::Fade(group, 1, kFadeInSeconds);
    // Waits one frame and not the length of the fade, so the base routine starts while the fade
    // goes on.
    co_await Engine::EndOfFrame();
    co_await UIWindowBase::EnterAnim(animComplete, callBack, std::move(objs));
}

Engine::Routine CompanyLogoWindow::ExitAnim(Framework::UI::UIAnimCallBack animComplete,
                                            Framework::UI::UICallBack callBack,
                                            std::vector<std::any> objs) {
    Engine::CanvasGroup* group = Fader();
    Engine::Tweens::Kill(group);
    // Starts from the present alpha, so closing during the fade-in does not jump to full first.
    Engine::Tweens::Fade(group, 0, kFadeOutSeconds);
    co_await Engine::EndOfFrame();
    co_await UIWindowBase::ExitAnim(animComplete, callBack, std::move(objs));
}

}  // namespace Pellimorne::App
