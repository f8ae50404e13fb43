/*
 * Runs a loading screen from the fixed update. Opening resets the display, subscribes
 * MyFixedUpdate and holds back scene activation; each update then moves the slider towards the
 * load progress. When the text reaches 100 %, LoadingFinished lets the scene activate, once per
 * opening, and closing unsubscribes.
 */
#include "app/shell/SceneLoadingWindow.h"

#include <algorithm>
#include <cmath>

#include "app/shell/AppBoot.h"
#include "app/shell/Constant.h"
#include "app/shell/LanguageComponent.h"
#include "app/shell/SceneComponent.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "framework/content/Assets.h"
#include "framework/content/UniUpdater.h"
#include "framework/core/UpdateEventArgs.h"

namespace Pellimorne::App {

using AppComponent::AppBoot;

namespace {
using FixedHandler = Engine::Delegate<void(const std::any&, Framework::Event::UpdateEventArgs*)>;

// While activation is held the scene module stops at 0.9: that is a finished load.
float LoadProgress() {
    // With no scene component the progress stays 0, so the window never counts the load as
    // finished.
    if (AppBoot::Scene() == nullptr) return 0;
    const float progress = AppBoot::Scene()->GetLoadingProgress();
    return progress >= 0.9f ? 1.0f : progress;
}
}  // namespace

void SceneLoadingWindow::OnInit() {
    UIWindowBase::OnInit();
    hasOpen = false;
    m_slider = GetSlider("Slider_percentage");
}

void SceneLoadingWindow::OnOpen() {
    UIWindowBase::OnOpen();
    m_realProgressValue = 0;
    m_activated = false;
    // Set without notifying, so listeners on the slider do not take the reset for user input.
    if (Engine::Slider* slider = m_slider.Get()) slider->SetValueWithoutNotify(0);
    SetText("Txt_bottomLeft", "加载ing...");
    SetText("Txt_bottomRight", "0%");
    if (AppBoot::Language() != nullptr) SetText("Txt_tips", AppBoot::Language()->GetOneRandomTip());
    hasOpen = true;
    Framework::UniUpdater::Instance()->Uni_FixedUpdate +=
        FixedHandler(this, &SceneLoadingWindow::MyFixedUpdate);
    // Keeps a quickly loaded scene from activating before the bar has filled.
    if (AppBoot::Scene() != nullptr) AppBoot::Scene()->StopAutoActiveScene();
}

void SceneLoadingWindow::OnClose() {
    hasOpen = false;
    // The handler is built from the same object and method as in OnOpen, so that it matches the
    // one added there.
    Framework::UniUpdater::Instance()->Uni_FixedUpdate -=
        FixedHandler(this, &SceneLoadingWindow::MyFixedUpdate);
}

void SceneLoadingWindow::MyFixedUpdate(const std::any&, Framework::Event::UpdateEventArgs* e) {
    if (!hasOpen) return;
    const float progress = LoadProgress();
    Engine::Slider* slider = m_slider.Get();
    // With no bar to wait for, activation is released as soon as the load is finished; otherwise
    // it would stay held.
    if (slider == nullptr) {
        if (progress >= 1) LoadingFinished();
        return;
    }
    float bar = slider->Value();
    if (bar < progress) {
        const float delta = e != nullptr ? e->DeltaTime : 0;
        // The divisor is the seconds a full bar takes, so a larger value is slower: with 1, a step
        // of 0.02 s adds 0.02; with 2, it adds 0.01. The minimum keeps the bar from passing the
        // real progress.
        bar = std::min(progress, bar + delta / m_sceneSliderLerpSpeed);
    }
    // Closes the last small gap: 0.995 against 1 becomes 1, where the truncated percentage would
    // otherwise read 99 and not finish.
    if (std::fabs(progress - bar) < 0.01f) bar = progress;
    slider->SetValueWithoutNotify(bar);
    const int percent = static_cast<int>(bar * 100);
    SetText("Txt_bottomRight", std::to_string(percent) + "%");
    if (percent >= 100) LoadingFinished();
}

void SceneLoadingWindow::LoadingFinished() {
    // Updates keep coming at 100 % until the window closes, so repeats are dropped here.
    if (m_activated) return;
    m_activated = true;
    if (AppBoot::Scene() != nullptr) AppBoot::Scene()->AllowSceneActivation();
}

// Prefers the named background and falls back to an image on the window's own object; null when
// there is neither, which both callers check.
Engine::Image* SceneLoadingWindow::BgImage() {
    if (Engine::Image* image = GetImage("Img_bg")) return image;
    return GetGameObject()->GetComponent<Engine::Image>();
}

void SceneLoadingWindow::SetBgImage(const std::string& nameImage) {
    Engine::Image* image = BgImage();
    if (image == nullptr) return;
    SetImageSpriteSync({image}, Constant::AssetPath::GetImageSprite(nameImage));
}

std::shared_ptr<Engine::Sprite> SceneLoadingWindow::GetBgImage() {
    Engine::Image* image = BgImage();
    return image ? image->GetSprite() : nullptr;
}

}  // namespace Pellimorne::App
