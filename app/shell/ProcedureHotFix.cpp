/*
 * Picks the window that reports progress, then runs a routine that starts the table procedure and
 * the main scene load side by side. The routine polls the load once a frame and calls the play
 * hook when it is done. SetProgress and SetMessage pass each report to the window chosen on
 * entering.
 */
#include "app/shell/ProcedureHotFix.h"

#include "app/shell/AppBoot.h"
#include "app/shell/AppHooks.h"
#include "app/shell/CheckVersionWindow.h"
#include "app/shell/CompanyLogoWindow.h"
#include "app/shell/Constant.h"
#include "app/shell/ProcedureLoadTableConfig.h"
#include "framework/content/Assets.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

using AppComponent::AppBoot;
using Framework::UI::UIManager;

void ProcedureHotFix::OnEnter(ProcedureOwner* procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    AppBoot* boot = AppBoot::Instance();
    if (boot->NeedCheckVersion())
        m_cvWindow = UIManager::GetUI<CheckVersionWindow>();
    else
        m_cpWindow = UIManager::GetUI<CompanyLogoWindow>();
    // The scripted continuation of the hot-update mode is not part of this game.
    if (boot->HotUpdateScriptMode()) return;
    // Run by the boot object, so the routine can go on polling after this procedure has been left.
    boot->StartRoutine(LoadMainScene());
}

Engine::Routine ProcedureHotFix::LoadMainScene() {
    co_await Engine::NextFrame();
    SetProgress(0);
    SetMessage("加载游戏场景");
    // Changed before the scene is requested, so table reading does not wait for the scene.
    ChangeState<ProcedureLoadTableConfig>(m_ProcedureOwner);
    std::shared_ptr<vaxo::SceneAssetRequest> request =
        vaxo::Assets::LoadSceneAsync(Constant::AssetPath::GetScene("Main"), false);
    while (true) {
        // Tested before the wait, so a finished request reports 1 without spending another frame.
        if (request->isDone()) {
            SetProgress(1);
            AppHooks::Play()->LoadMainSceneDone();
            co_return;
        }
        SetProgress(request->progress());
        co_await Engine::NextFrame();
    }
}

void ProcedureHotFix::SetProgress(float progress) {
    // OnEnter fills one of the two refs; an empty one is skipped, so callers need not know which
    // window is showing.
    if (CheckVersionWindow* window = m_cvWindow.Get()) window->SetLoadSceneProgressValue(progress);
    if (CompanyLogoWindow* window = m_cpWindow.Get()) window->SetProgressValue(progress);
}

void ProcedureHotFix::SetMessage(const std::string& msg) {
    if (CheckVersionWindow* window = m_cvWindow.Get()) window->SetMessageString(msg);
    if (CompanyLogoWindow* window = m_cpWindow.Get()) window->SetMessageString(msg);
}

}  // namespace Pellimorne::App
