/*
 * Fetches the timer manager on waking and initialises it at once, if there is one.
 */
#include "app/shell/TimerComponent.h"

namespace Pellimorne::AppComponent {

void TimerComponent::Awake() {
    FrameworkComponent::Awake();
    m_timerManager = FetchModule<Framework::Timer::ITimerManager>(kMissing);
    if (m_timerManager == nullptr) return;
    m_timerManager->Init();
}

}  // namespace Pellimorne::AppComponent
