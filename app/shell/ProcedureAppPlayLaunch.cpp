/*
 * Passes entering and leaving play on to the app's play hooks, in both cases after the base class
 * has done its own part.
 */
#include "app/shell/ProcedureAppPlayLaunch.h"

#include "app/shell/AppHooks.h"

namespace Pellimorne::App {

void ProcedureAppPlayLaunch::OnEnter(ProcedureOwner* procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    AppHooks::Play()->OnEnterProcedureAppPlay();
}

void ProcedureAppPlayLaunch::OnLeave(ProcedureOwner* procedureOwner, bool isShutdown) {
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
    AppHooks::Play()->OnLeaveProcedureAppPlay();
}

}  // namespace Pellimorne::App
