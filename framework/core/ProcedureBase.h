/*
 * Gives procedures their common base: five lifecycle hooks, each forwarding to the state machine's
 * own state class. A concrete procedure overrides the hooks it needs and may call the version here
 * to keep the base behaviour. The machine is handed to each hook as an argument, so the class
 * stores no pointer to it.
 */
#pragma once

#include "framework/core/Fsm.h"
#include "framework/core/IFsm.h"

namespace Pellimorne::Framework::Procedure {

class IProcedureManager;

using ProcedureOwner = Fsm::IFsm<IProcedureManager>;

// A procedure: a state of the procedure machine, whose owner is the procedure module.
class ProcedureBase : public Fsm::FsmState<IProcedureManager> {
    PELLI_TYPE(ProcedureBase, "Pellimorne.Framework.Procedure.ProcedureBase")
protected:
    void OnInit(ProcedureOwner* procedureOwner) override { FsmState::OnInit(procedureOwner); }
    void OnEnter(ProcedureOwner* procedureOwner) override { FsmState::OnEnter(procedureOwner); }
    void OnUpdate(ProcedureOwner* procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override {
        FsmState::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    }
    void OnLeave(ProcedureOwner* procedureOwner, bool isShutdown) override {
        FsmState::OnLeave(procedureOwner, isShutdown);
    }
    void OnDestroy(ProcedureOwner* procedureOwner) override { FsmState::OnDestroy(procedureOwner); }
};

}  // namespace Pellimorne::Framework::Procedure
