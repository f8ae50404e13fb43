/*
 * Opens the logo window and waits for two signals, the window's own action and a real-time timer.
 * Each signal raises a shared counter and then tries to move on, so the order in which they arrive
 * does not matter.
 */
#include "app/shell/ProcedureSplash.h"

#include "app/shell/AppBoot.h"
#include "app/shell/AppHooks.h"
#include "app/shell/CompanyLogoWindow.h"
#include "app/shell/ProcedureSplashPostProcess.h"
#include "app/shell/TimerComponent.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

void ProcedureSplash::OnEnter(ProcedureOwner* procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    AppHooks::Play()->OnProcedureInitDone();
    // Reset before the window opens, so signals counted on an earlier entry cannot add to this
    // one.
    m_tryGotoNextProcedureTimes = 0;
    Framework::UI::UIManager::OpenUIWindow<CompanyLogoWindow>(
        Framework::UI::UICallBack(this, &ProcedureSplash::OnCompanyLogoWindowOpened),
        {CompanyLogoWindow::Action(this, &ProcedureSplash::OnCompanyLogoSelfAnimFinish)});
}

void ProcedureSplash::OnCompanyLogoWindowOpened(Framework::UI::UIWindowBase*,
                                                const std::vector<std::any>&) {
    // The timer starts only once the window has opened, so a slow opening takes nothing from the
    // 0.5 seconds of showing.
    AppComponent::AppBoot::Timer()->Post2Real(
        AppComponent::TimerComponent::TimerCallback(this, &ProcedureSplash::LogoTimeFinish),
        m_logoShowTime);
}

void ProcedureSplash::OnCompanyLogoSelfAnimFinish() {
    ++m_tryGotoNextProcedureTimes;
    TryGotoNextProcedure();
}

void ProcedureSplash::LogoTimeFinish(int32_t) {
    ++m_tryGotoNextProcedureTimes;
    TryGotoNextProcedure();
}

void ProcedureSplash::TryGotoNextProcedure() {
    // The chain moves on once, at the second signal; a later call of the window's action (the
    // template may bind one to its animation) changes nothing.
    if (m_tryGotoNextProcedureTimes != 2) return;
    ChangeState<ProcedureSplashPostProcess>(m_ProcedureOwner);
}

}  // namespace Pellimorne::App
