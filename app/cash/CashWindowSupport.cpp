/*
 * Small helpers that the cash windows call instead of reaching the shell directly: the board's
 * input gate, scaled timers, toasts, sounds and events. BtnClickDelay builds on PostScale, and
 * FireRefreshUseInfoData on Fire. PostScale and Fire check that their shell module exists first,
 * so they do nothing without it.
 */
#include "app/cash/CashWindowSupport.h"

#include <any>

#include "app/cash/CashMgr.h"
#include "app/net/RefreshUseInfoDataEventArgs.h"
#include "app/shell/AppBoot.h"
#include "app/shell/AppHooks.h"
#include "app/shell/AudioMgr.h"
#include "app/shell/EventComponent.h"
#include "app/shell/SystemWindowHooks.h"
#include "app/shell/TimerComponent.h"
#include "engine/ui/Button.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App::CashWindowSupport {

using AppComponent::AppBoot;

void SetCanClickExtra(bool value) {
    SystemWindowHooks::CanClickExtra(value);
}

void ReleaseBoardIfNoCashWindow() {
    namespace W = AppComponent::CashWindows;
    // The first window found ends the function with the gate untouched; it opens only when all six
    // lookups return null.
    for (const char* name :
         {W::kWatchAds, W::kTakeIt, W::kLuckyCrit, W::kEveryDay, W::kStorage, W::kShare})
        if (Framework::UI::UIManager::GetUI(name) != nullptr) return;
    SetCanClickExtra(true);
}

int32_t PostScale(std::function<void()> f, float seconds) {
    if (AppBoot::Timer() == nullptr) return -1;
    return AppBoot::Timer()->Post2Scale(
        Framework::Timer::TimerCallback([f = std::move(f)](int32_t) {
            if (f) f();
        }),
        seconds);
}

void BtnClickDelay(Engine::Button* button, float seconds) {
    if (button == nullptr) return;
    button->SetInteractable(false);
    // The timer may outlast the button, so the callback holds a Ref and looks the button up again
    // instead of keeping the raw pointer.
    Engine::Ref<Engine::Button> handle(button);
    PostScale(
        [handle] {
            if (Engine::Button* b = handle.Get()) b->SetInteractable(true);
        },
        seconds);
}

void Toast(const std::string& text) {
    Framework::UI::FloatMessage::Show(text, 2);
}

void PlaySound(const std::string& name) {
    // Recorded before the name is matched, so a name outside the three branches is still listed
    // although nothing plays.
    s_soundsPlayed.push_back(name);
    if (name == "Sound_22")
        AudioMgr::Sound_22();
    else if (name == "Sound_23")
        AudioMgr::Sound_23();
    else if (name == "Sound_25")
        AudioMgr::Sound_25();
}

void Fire(Framework::Event::AppEventArgs* e) {
    if (AppBoot::Event() != nullptr && e != nullptr) AppBoot::Event()->Fire(std::any(e->Id()), e);
}

void FireRefreshUseInfoData() {
    Fire(RefreshUseInfoDataEventArgs::Create());
}

}  // namespace Pellimorne::App::CashWindowSupport
