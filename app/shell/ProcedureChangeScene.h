#pragma once

#include "app/shell/ProcedureBase.h"

namespace Pellimorne::App {

// A scene-change step that nothing enters: normal speed, and the loading window when the machine
// data asks for it.
class ProcedureChangeScene : public ProcedureBase {
    PELLI_TYPE(ProcedureChangeScene, "Pellimorne.App.ProcedureChangeScene")
protected:
    void OnEnter(ProcedureOwner* procedureOwner) override;
};

}  // namespace Pellimorne::App
