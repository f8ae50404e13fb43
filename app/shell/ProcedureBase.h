#pragma once

#include "framework/core/ProcedureBase.h"

namespace Pellimorne::App {

using ProcedureOwner = Framework::Procedure::ProcedureOwner;

// Base of the app's start-up procedures: keeps the machine that owns them.
class ProcedureBase : public Framework::Procedure::ProcedureBase {
    PELLI_TYPE(ProcedureBase, "Pellimorne.App.ProcedureBase")
protected:
    void OnInit(ProcedureOwner* procedureOwner) override {
        Framework::Procedure::ProcedureBase::OnInit(procedureOwner);
        m_ProcedureOwner = procedureOwner;
    }

    ProcedureOwner* m_ProcedureOwner = nullptr;
};

}  // namespace Pellimorne::App
