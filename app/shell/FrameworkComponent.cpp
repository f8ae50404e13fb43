/*
 * Holds the process-wide lists behind the wrappers: the reset steps still to run and the wrappers
 * already retired. A wrapper class files its step on creation, and a restart runs the filed steps,
 * each of which retires one wrapper.
 */
#include "app/shell/FrameworkComponent.h"

#include "app/shell/ComponentBoot.h"

#include <vector>

namespace Pellimorne::AppComponent {

namespace {
std::vector<void (*)()>& Resets() {
    // Allocated once and not deleted, so no destructor at exit can take the list away from code
    // that still runs late.
    static auto& resets = *new std::vector<void (*)()>();
    return resets;
}
}  // namespace

void FrameworkComponent::Awake() {
    ComponentBoot::RegisterComponent(this);
}

void FrameworkComponent::FileReset(void (*reset)()) {
    Resets().push_back(reset);
}

void FrameworkComponent::Retire(FrameworkComponent* component) {
    static auto& retired = *new std::vector<FrameworkComponent*>();
    if (component == nullptr) return;
    component->OnRetire();
    retired.push_back(component);
}

void FrameworkComponent::ResetAllForRestart() {
    std::vector<void (*)()> resets;
    // Empties the shared list before the steps run. A wrapper made after the restart files its
    // step again, so an entry left behind would run twice at the following restart.
    resets.swap(Resets());
    for (auto reset : resets) reset();
}

}  // namespace Pellimorne::AppComponent
