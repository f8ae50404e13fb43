#include "app/shell/ProcedureAppPlayLaunch.h"

#include "app/play/AppPlayMgr.h"

namespace Pellimorne::App {

void ProcedureAppPlayLaunch::OnEnter(ProcedureOwner* procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    AppPlayMgr::Instance()->OnEnterProcedureAppPlay();
}

void ProcedureAppPlayLaunch::OnLeave(ProcedureOwner* procedureOwner, bool isShutdown) {
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
    AppPlayMgr::Instance()->OnLeaveProcedureAppPlay();
}

}  // namespace Pellimorne::App
