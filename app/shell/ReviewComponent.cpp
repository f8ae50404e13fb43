/*
 * Fetches the review module on waking, ready for the component's forwarding calls.
 */
#include "app/shell/ReviewComponent.h"

namespace Pellimorne::AppComponent {

void ReviewComponent::Awake() {
    FrameworkComponent::Awake();
    m_reviewManager = FetchModule<Framework::Review::IReviewManager>(kMissing);
}

}  // namespace Pellimorne::AppComponent
