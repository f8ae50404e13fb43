/*
 * Shows the quit hint and decides how it ends. Opening starts a real-time timer; the timer or a
 * background tap closes the window, while a back press shuts the app down. These paths share
 * _timerId, which is cleared before a close so that one hint's timer cannot act on a later one.
 */
#include "app/play/ReadyQuitWindow.h"

#include "app/shell/AppBoot.h"
#include "app/shell/ComponentBoot.h"
#include "app/shell/TimerComponent.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

using AppComponent::AppBoot;
using Framework::UI::UIManager;

void ReadyQuitWindow::OnOpen() {
    UIDoozyWindowBase::OnOpen();
    if (auto* timer = AppBoot::Timer()) {
        _timerId = timer->Post2Real(
            [self = Engine::Ref<ReadyQuitWindow>(this)](int32_t) {
                // The timer holds a Ref, so a window that is gone by then reads as null here.
                ReadyQuitWindow* window = self.Get();
                if (window == nullptr) return;
                window->CancelTimer();
                UIManager::CloseUIWindow(window, true, nullptr, {});
            },
            kShowSeconds);
    }
    AddOnClickListener("Btn_bg", ClickHandler(this, &ReadyQuitWindow::OnBgBtnClicked));
}

void ReadyQuitWindow::CancelTimer() {
    // Id 0 is a live timer and -1 means none, so calling this again after a cancel does nothing.
    if (_timerId >= 0 && AppBoot::Timer() != nullptr) AppBoot::Timer()->Cancel(_timerId);
    _timerId = -1;
}

void ReadyQuitWindow::OnBgBtnClicked(InputUIOnClickEvent*) {
    CancelTimer();
    UIManager::CloseUIWindow(this, true, nullptr, {});
}

void ReadyQuitWindow::OnClose() {
    // A hint closed some other way leaves no timer to close the next one early.
    CancelTimer();
}

bool ReadyQuitWindow::OnEscapeActive() {
    AppComponent::ComponentBoot::Shutdown(AppComponent::ShutdownType::Quit);
    return true;
}

}  // namespace Pellimorne::App
