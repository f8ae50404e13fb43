#pragma once

#include "app/shell/ProcedureBase.h"

namespace Pellimorne::App {

// The play procedure, where the machine stays for the rest of the run.
class ProcedureAppPlayLaunch : public ProcedureBase {
    PELLI_TYPE(ProcedureAppPlayLaunch, "Pellimorne.App.ProcedureAppPlayLaunch")
protected:
    void OnEnter(ProcedureOwner* procedureOwner) override;
    void OnLeave(ProcedureOwner* procedureOwner, bool isShutdown) override;
};

}  // namespace Pellimorne::App
