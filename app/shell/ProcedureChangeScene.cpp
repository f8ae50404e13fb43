/*
 * Restores normal game speed on entering, then reads the machine's data, where a missing
 * IsNeedLoadingUI counts as false and leaves the loading window closed.
 */
#include "app/shell/ProcedureChangeScene.h"

#include "app/shell/AppBoot.h"
#include "framework/core/VariableWrappers.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

void ProcedureChangeScene::OnEnter(ProcedureOwner* procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    AppComponent::AppBoot::Instance()->ResetNormalGameSpeed();
    auto* next = procedureOwner->GetData<Framework::VarString>("NextSceneName");
    auto* needLoading = procedureOwner->GetData<Framework::VarBool>("IsNeedLoadingUI");
    (void)next;  // no scene is loaded by this step
    if (needLoading != nullptr && needLoading->Value())
        Framework::UI::UIManager::OpenUIWindow("SceneLoadingWindow");
}

}  // namespace Pellimorne::App
