/*
 * Fetches the time manager on waking; the header's calls go through it.
 */
#include "app/shell/TimeComponent.h"

namespace Pellimorne::AppComponent {

void TimeComponent::Awake() {
    FrameworkComponent::Awake();
    m_timeManager = FetchModule<Framework::Timer::ITimeManager>(kMissing);
}

}  // namespace Pellimorne::AppComponent
