/*
 * Works out from the saved records whether the app has run before, publishes the answer as a data
 * node and marks the app as run. The next procedure is entered from the first update, after
 * OnEnter has finished.
 */
#include "app/shell/ProcedureSplashPostProcess.h"

#include "app/shell/AppBoot.h"
#include "app/shell/DataNodeComponent.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/ProcedureCheckVersion.h"
#include "framework/core/VariableWrappers.h"

namespace Pellimorne::App {

using AppComponent::AppBoot;

void ProcedureSplashPostProcess::OnEnter(ProcedureOwner* procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    // Must be read before the key is written below, or every start would look like a later one.
    m_isFirstTimeRunningApp = !AppBoot::DataRecord()->HasKey(kRunAppBeforeKey);
    AppBoot::DataNode()->SetData<Framework::VarBool>(kIsFirstTimeRunningPath,
                                                     m_isFirstTimeRunningApp);
    AppBoot::DataRecord()->SetBool(kRunAppBeforeKey, true);
}

void ProcedureSplashPostProcess::OnUpdate(ProcedureOwner* procedureOwner, float elapseSeconds,
                                          float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    ChangeState<ProcedureCheckVersion>(procedureOwner);
}

}  // namespace Pellimorne::App
