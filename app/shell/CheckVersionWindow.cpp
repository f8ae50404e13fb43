/*
 * Drives one bar in two phases. During the download SetProgressValue writes bar and text directly
 * and Update stays idle; the first SetLoadSceneProgressValue hands the bar to Update, which moves
 * it towards the target frame by frame. OnOpen returns the window to the first phase.
 */
#include "app/shell/CheckVersionWindow.h"

#include <algorithm>

#include "app/shell/AppBoot.h"
#include "app/shell/AppHooks.h"
#include "engine/Time.h"
#include "engine/ui/Slider.h"
#include "framework/core/UtilityText.h"

namespace Pellimorne::App {

void CheckVersionWindow::OnInit() {
    UIWindowBase::OnInit();
    m_slider = GetSlider("Slider_percentage");
}

void CheckVersionWindow::OnOpen() {
    UIWindowBase::OnOpen();
    // A floor for the second phase: the bar runs up to 30 % even while the reported load is lower.
    _realTargetProcessValue = 0.3f;
    _seeCurrentProcesValue = 0;
    _progressBarOk = false;
    _isLoadingScene = false;
}

void CheckVersionWindow::SetProgressValue(float progress) {
    SetText("Txt_bottomRight", Framework::Utility::Text::Format("{0:F0}%", progress * 100));
    if (Engine::Slider* slider = m_slider.Get()) slider->SetValueWithoutNotify(progress);
}

void CheckVersionWindow::SetLoadSceneProgressValue(float progress) {
    _isLoadingScene = true;
    // A lower report is ignored, so the bar cannot run backwards.
    if (progress >= _realTargetProcessValue) _realTargetProcessValue = progress;
}

void CheckVersionWindow::SetVersionString(const std::string& version) {
    SetText("Txt_bottomLeft", version);
}

void CheckVersionWindow::SetMessageString(const std::string& msg) {
    SetText("Txt_tips", msg);
}

void CheckVersionWindow::Update() {
    if (!_isLoadingScene || _realTargetProcessValue < _seeCurrentProcesValue) return;
    // The speed grows with the bar: with the multiplier 0.7 it is 0.7 a second at 0 and 1.0 at
    // 0.3.
    const float step =
        (_seeCurrentProcesValue + _progressAnimationMultiplier) * Engine::Time::DeltaTime();
    _seeCurrentProcesValue = std::min(_realTargetProcessValue, _seeCurrentProcesValue + step);
    if (Engine::Slider* slider = m_slider.Get())
        slider->SetValueWithoutNotify(_seeCurrentProcesValue);
    // The corner follows the bar while the scene loads, so it never reads 100 % over a short bar.
    SetText("Txt_bottomRight",
            Framework::Utility::Text::Format("{0:F0}%", _seeCurrentProcesValue * 100));
    // The flag keeps this to once per opening, since Update goes on running at the target.
    if (!_progressBarOk && _seeCurrentProcesValue > 0.95f) {
        _progressBarOk = true;
        if (AppComponent::AppBoot::Instance()->NeedCheckVersion())
            AppHooks::Play()->CheckVersionWindowProgressDone();
    }
}

}  // namespace Pellimorne::App
