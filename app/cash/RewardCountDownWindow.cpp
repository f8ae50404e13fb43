/*
 * Drives a short count-down window from a repeating timer. OnOpen stores the action and posts the
 * timer, whose ticks update the text until the last one closes the window and runs the action. A
 * tap or the back key takes the other way out through CloseEarly, which drops the action before
 * closing. The timer id, the action and the opening number are shared by these paths.
 */
#include "app/cash/RewardCountDownWindow.h"

#include <any>
#include <string>

#include "app/shell/AppBoot.h"
#include "app/shell/TimerComponent.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

using AppComponent::AppBoot;
using Framework::UI::UIManager;

void RewardCountDownWindow::OnInit() {
    UIDoozyWindowBase::OnInit();
}

void RewardCountDownWindow::OnOpen() {
    UIDoozyWindowBase::OnOpen();
    ++m_opening;
    m_action = nullptr;
    // The cast matches only a parameter held as exactly std::function<void()>. A bare lambda in
    // the std::any leaves m_action empty, and the window then just counts down and closes.
    if (!m_OpenUIParams.empty()) {
        if (const auto* action = std::any_cast<std::function<void()>>(&m_OpenUIParams[0]))
            m_action = *action;
    }
    _countDownSecondInt = 3;
    SetText("Txt_countDownSecond", std::to_string(_countDownSecondInt));
    CancelTimer();
    if (AppBoot::Timer() != nullptr) {
        Engine::Ref<RewardCountDownWindow> self(this);
        const int32_t opening = m_opening;
        m_timerId = AppBoot::Timer()->Post2Real(
            Framework::Timer::TimerCallback([self, opening](int32_t count) {
                RewardCountDownWindow* w = self.Get();
                if (w != nullptr && w->m_opening == opening && w->IsShowing()) w->OnTick(count);
            }),
            1.0f, _countDownSecondInt);
    }
    AddOnClickListener("Btn_bg", ClickHandler(this, &RewardCountDownWindow::On_Btn_bg_Clicked));
}

void RewardCountDownWindow::OnTick(int32_t count) {
    // With 3 seconds, counts 1, 2 and 3 set the text to 2, 1 and 0.
    SetText("Txt_countDownSecond", std::to_string(_countDownSecondInt - count));
    if (count < _countDownSecondInt) return;
    // The window goes first: the action may open the ad over it.
    m_timerId = -1;
    // Moved to a local first because OnClose clears m_action, which would lose it before the call
    // below.
    std::function<void()> action = std::move(m_action);
    m_action = nullptr;
    UIManager::CloseUIWindow(this, true, nullptr, {});
    if (action) action();
}

void RewardCountDownWindow::CancelTimer() {
    if (m_timerId >= 0 && AppBoot::Timer() != nullptr) AppBoot::Timer()->Cancel(m_timerId);
    m_timerId = -1;
}

bool RewardCountDownWindow::IsShowing() const {
    return windowStatus == WindowStatus::Open || windowStatus == WindowStatus::OpenAnim;
}

void RewardCountDownWindow::CloseEarly() {
    // Ignores a second tap or key press once the window is no longer showing.
    if (!IsShowing()) return;
    CancelTimer();
    m_action = nullptr;
    UIManager::CloseUIWindow(this, true, nullptr, {});
}

void RewardCountDownWindow::On_Btn_bg_Clicked(InputUIOnClickEvent*) {
    CloseEarly();
}

bool RewardCountDownWindow::OnEscapeActive() {
    CloseEarly();
    return true;
}

void RewardCountDownWindow::OnClose() {
    CancelTimer();
    m_action = nullptr;
    RemoveOnClickListener("Btn_bg", ClickHandler(this, &RewardCountDownWindow::On_Btn_bg_Clicked));
}

}  // namespace Pellimorne::App
