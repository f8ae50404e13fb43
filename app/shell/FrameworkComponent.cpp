#include "app/shell/FrameworkComponent.h"

#include "app/shell/ComponentBoot.h"

namespace Pellimorne::AppComponent {

void FrameworkComponent::Awake() {
    ComponentBoot::RegisterComponent(this);
}

}  // namespace Pellimorne::AppComponent
