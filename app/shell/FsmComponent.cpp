/*
 * Fetches the state machine module with the fatal flag set, so a missing module raises during
 * Awake rather than at first use.
 */
#include "app/shell/FsmComponent.h"

namespace Pellimorne::AppComponent {

void FsmComponent::Awake() {
    FrameworkComponent::Awake();
    m_FsmManager = FetchModule<Framework::Fsm::IFsmManager>(kMissing, true);
}

}  // namespace Pellimorne::AppComponent
