/*
 * Fetches the procedure module on waking, then hands it the procedures with the state-machine
 * module and starts the entrance procedure by its runtime type.
 */
#include "app/shell/ProcedureComponent.h"

namespace Pellimorne::AppComponent {

void ProcedureComponent::Awake() {
    FrameworkComponent::Awake();
    m_ProcedureManager = FetchModule<Framework::Procedure::IProcedureManager>(kMissing, true);
}

void ProcedureComponent::Start(std::vector<std::unique_ptr<ProcedureBase>> procedures,
                               ProcedureBase* entranceProcedure) {
    m_EntranceProcedure = entranceProcedure;
    M().Initialize(Framework::FrameworkBoot::GetModule<Framework::Fsm::IFsmManager>(),
                   std::move(procedures));
    // Checked after Initialize, so when this throws the procedures have already been handed over.
    if (entranceProcedure == nullptr)
        throw Framework::PellimorneFrameworkException("State type is invalid.");
    M().StartProcedure(&entranceProcedure->GetTypeInfo());
}

}  // namespace Pellimorne::AppComponent
