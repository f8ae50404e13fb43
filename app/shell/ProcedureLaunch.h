#pragma once

#include "app/shell/ProcedureBase.h"

namespace Pellimorne::App {

// The first procedure: the pool root and the window manager, then the splash.
class ProcedureLaunch : public ProcedureBase {
    PELLI_TYPE(ProcedureLaunch, "Pellimorne.App.ProcedureLaunch")
protected:
    void OnEnter(ProcedureOwner* procedureOwner) override;
};

}  // namespace Pellimorne::App
