/*
 * Prepares the pool and the UI before changing to the splash, which needs the UI at once because
 * it opens a window on entering.
 */
#include "app/shell/ProcedureLaunch.h"

#include "app/shell/AppBoot.h"
#include "app/shell/ProcedureSplash.h"

namespace Pellimorne::App {

void ProcedureLaunch::OnEnter(ProcedureOwner* procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    AppComponent::AppBoot* boot = AppComponent::AppBoot::Instance();
    boot->InitialPool();
    boot->InitialUI();
    ChangeState<ProcedureSplash>(procedureOwner);
}

}  // namespace Pellimorne::App
