/*
 * Declares the module that runs the game's procedures on a state machine obtained from the
 * state-machine manager. Callers initialize it with the procedures, start one by its type, then
 * query it. The using-declarations keep the interface's other overloads visible, which the
 * overrides below would otherwise hide.
 */
#pragma once

#include "framework/core/IProcedureManager.h"
#include "framework/core/PellimorneFrameworkModule.h"

namespace Pellimorne::Framework::Procedure {

// No per-frame work of its own: the state-machine module updates the procedure machine.
class ProcedureManager : public PellimorneFrameworkModule, public IProcedureManager {
    PELLI_TYPE(ProcedureManager, "Pellimorne.Framework.Procedure.ProcedureManager")
public:
    int32_t Priority() const override { return 80; }
    void Update(float, float) override {}
    void Shutdown() override;

    using IProcedureManager::GetProcedure;
    using IProcedureManager::HasProcedure;
    using IProcedureManager::StartProcedure;

    ProcedureBase* CurrentProcedure() const override;
    const Engine::TypeInfo* EntranceProcedureType() const override;
    float CurrentProcedureTime() const override;
    void Initialize(Fsm::IFsmManager* fsmManager,
                    std::vector<std::unique_ptr<ProcedureBase>> procedures) override;
    void StartProcedure(const Engine::TypeInfo* procedureType) override;
    bool HasProcedure(const Engine::TypeInfo* procedureType) const override;
    ProcedureBase* GetProcedure(const Engine::TypeInfo* procedureType) const override;

private:
    // Gives the machine or throws when there is none; the other methods use it in place of the raw
    // pointer.
    Fsm::IFsm<IProcedureManager>* Machine() const;

    // Both pointers are non-owning, and null before Initialize and after Shutdown.
    Fsm::IFsmManager* m_FsmManager = nullptr;
    Fsm::IFsm<IProcedureManager>* m_ProcedureFsm = nullptr;
    // Stays null until StartProcedure is first called on an initialized manager.
    const Engine::TypeInfo* m_EntranceProcedureType = nullptr;
};

}  // namespace Pellimorne::Framework::Procedure
