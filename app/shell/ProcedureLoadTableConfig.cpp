/*
 * Waits for two table events that end differently. The pre-read event leads on to the next
 * procedure, while the delayed one only informs the play hook and may come after this procedure
 * has been left. Each handler unsubscribes itself when it runs, and OnDestroy removes whatever is
 * still subscribed.
 */
#include "app/shell/ProcedureLoadTableConfig.h"

#include "app/shell/AppBoot.h"
#include "app/shell/AppHooks.h"
#include "app/shell/ConstTableConfigCategory.h"
#include "app/shell/EventComponent.h"
#include "app/shell/ProcedureAppPlayPreProcess.h"
#include "framework/content/OnTableConfigDelayReadFinishEventArgs.h"
#include "framework/content/OnTableConfigPreReadFinishEventArgs.h"

namespace Pellimorne::App {

using AppComponent::AppBoot;
using AppComponent::EventComponent;
using Framework::TableConfig::OnTableConfigDelayReadFinishEventArgs;
using Framework::TableConfig::OnTableConfigPreReadFinishEventArgs;

void ProcedureLoadTableConfig::OnEnter(ProcedureOwner* procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    // Both subscriptions come before the boot call below, so a finish event raised during that
    // call is still received.
    AppBoot::Event()->Subscribe(
        OnTableConfigPreReadFinishEventArgs::EventId(),
        EventComponent::Handler(this, &ProcedureLoadTableConfig::OnTableConfigPreLoadFinish));
    AppBoot::Event()->Subscribe(
        OnTableConfigDelayReadFinishEventArgs::EventId(),
        EventComponent::Handler(this, &ProcedureLoadTableConfig::OnTableConfigDelayLoadFinish));
    AppBoot::Instance()->ProcedureLoadTableConfigOnEnter();
}

void ProcedureLoadTableConfig::OnTableConfigPreLoadFinish(const std::any&,
                                                          Framework::Event::AppEventArgs*) {
    // Done before the hook and the change of procedure, so both find the arrays set up.
    ConstTableConfigCategory::InitArrays();
    AppBoot::Event()->Unsubscribe(
        OnTableConfigPreReadFinishEventArgs::EventId(),
        EventComponent::Handler(this, &ProcedureLoadTableConfig::OnTableConfigPreLoadFinish));
    AppHooks::Play()->OnTableConfigPreReadFinish();
    // The delayed subscription is left in place here, since those tables may still be on their
    // way.
    ChangeState<ProcedureAppPlayPreProcess>(m_ProcedureOwner);
}

void ProcedureLoadTableConfig::OnTableConfigDelayLoadFinish(const std::any&,
                                                            Framework::Event::AppEventArgs*) {
    AppBoot::Event()->Unsubscribe(
        OnTableConfigDelayReadFinishEventArgs::EventId(),
        EventComponent::Handler(this, &ProcedureLoadTableConfig::OnTableConfigDelayLoadFinish));
    // No change of state: by now the machine may be in a later procedure.
    AppHooks::Play()->OnTableConfigDelayLoadFinish();
}

void ProcedureLoadTableConfig::OnDestroy(ProcedureOwner* procedureOwner) {
    ProcedureBase::OnDestroy(procedureOwner);
    EventComponent* events = AppBoot::Event();
    // The event component can already be gone when the machine is destroyed; then there is nothing
    // to unsubscribe from.
    if (events == nullptr) return;
    // Built from the same object and method as in OnEnter, which is what lets it stand for the
    // earlier subscription.
    const EventComponent::Handler preRead(this,
                                          &ProcedureLoadTableConfig::OnTableConfigPreLoadFinish);
    const EventComponent::Handler delayRead(
        this, &ProcedureLoadTableConfig::OnTableConfigDelayLoadFinish);
    // A handler that has run is no longer subscribed, and one whose event never came still is, so
    // each is checked before removal.
    if (events->Check(OnTableConfigPreReadFinishEventArgs::EventId(), preRead))
        events->Unsubscribe(OnTableConfigPreReadFinishEventArgs::EventId(), preRead);
    if (events->Check(OnTableConfigDelayReadFinishEventArgs::EventId(), delayRead))
        events->Unsubscribe(OnTableConfigDelayReadFinishEventArgs::EventId(), delayRead);
}

}  // namespace Pellimorne::App
