/*
 * Fetches the event module when the wrapper wakes; a missing module is logged as an error and
 * startup goes on.
 */
#include "app/shell/EventComponent.h"

namespace Pellimorne::AppComponent {

void EventComponent::Awake() {
    FrameworkComponent::Awake();
    m_eventManager = FetchModule<Framework::Event::IEventManager>(kMissing);
}

}  // namespace Pellimorne::AppComponent
