/*
 * Wraps one state machine whose states are procedures and whose owner is this manager. Initialize
 * must come first, then StartProcedure; queries go through Machine(), which throws until a machine
 * exists and again after Shutdown.
 */
#include "framework/core/ProcedureManager.h"

namespace Pellimorne::Framework::Procedure {

Fsm::IFsm<IProcedureManager>* ProcedureManager::Machine() const {
    if (m_ProcedureFsm == nullptr)
        throw PellimorneFrameworkException("You must initialize procedure first.");
    return m_ProcedureFsm;
}

ProcedureBase* ProcedureManager::CurrentProcedure() const {
    // The unchecked cast holds because Initialize accepts nothing but ProcedureBase objects as
    // states.
    return static_cast<ProcedureBase*>(Machine()->CurrentState());
}

const Engine::TypeInfo* ProcedureManager::EntranceProcedureType() const {
    // Called only for its check, so that asking before Initialize throws instead of returning
    // null.
    Machine();
    return m_EntranceProcedureType;
}

float ProcedureManager::CurrentProcedureTime() const {
    return Machine()->CurrentStateTime();
}

void ProcedureManager::Initialize(Fsm::IFsmManager* fsmManager,
                                  std::vector<std::unique_ptr<ProcedureBase>> procedures) {
    if (fsmManager == nullptr) throw PellimorneFrameworkException("FSM manager is invalid.");
    m_FsmManager = fsmManager;
    Fsm::Fsm<IProcedureManager>::States states;
    states.reserve(procedures.size());
    // A vector of derived pointers does not convert to a vector of base pointers, so ownership
    // moves over one element at a time.
    for (auto& p : procedures) states.push_back(std::move(p));
    m_ProcedureFsm = m_FsmManager->CreateFsm<IProcedureManager>(this, std::move(states));
}

void ProcedureManager::StartProcedure(const Engine::TypeInfo* procedureType) {
    Fsm::IFsm<IProcedureManager>* machine = Machine();
    // Set before Start, so code that runs during the start already sees the entrance type.
    m_EntranceProcedureType = procedureType;
    machine->Start(procedureType);
}

bool ProcedureManager::HasProcedure(const Engine::TypeInfo* procedureType) const {
    return Machine()->HasState(procedureType);
}

ProcedureBase* ProcedureManager::GetProcedure(const Engine::TypeInfo* procedureType) const {
    return static_cast<ProcedureBase*>(Machine()->GetState(procedureType));
}

void ProcedureManager::Shutdown() {
    if (m_FsmManager != nullptr && m_ProcedureFsm != nullptr) {
        // The machine goes while the manager pointer is still held; with both null afterwards, a
        // second Shutdown does nothing.
        m_FsmManager->DestroyFsm(m_ProcedureFsm);
    }
    m_FsmManager = nullptr;
    m_ProcedureFsm = nullptr;
}

}  // namespace Pellimorne::Framework::Procedure
