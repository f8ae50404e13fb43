/*
 * Fetches the table manager and steers its loading through events. Init starts the first load;
 * when that is reported as finished, the handler builds the three phase lists from the fixed
 * tables and the asset's names, hands them to the manager and starts the pre-read and the delayed
 * read. A language change reads the language table of the new prefix. Awake has to come before
 * Init, because every call to the manager goes through the pointer it stores.
 */
#include "app/shell/TableConfigComponent.h"

#include <memory>

#include "app/shell/AppBoot.h"
#include "app/shell/ConstTableConfig.h"
#include "app/shell/EventComponent.h"
#include "framework/content/GuideTableConfig.h"
#include "framework/content/LanguageTableConfig.h"
#include "framework/content/OnLanguageChangeEventArgs.h"
#include "framework/content/OnTableConfigInitLoadFinishedEventArgs.h"
#include "framework/content/TableConfigAttribute.h"
#include "framework/content/TableConfigHelper.h"
#include "framework/content/UniUpdater.h"
#include "framework/core/UtilityText.h"

namespace Pellimorne::AppComponent {

using Framework::LanguageManager::OnLanguageChangeEventArgs;
using Framework::TableConfig::OnTableConfigInitLoadFinishedEventArgs;
using Framework::TableConfig::TableConfigAttribute;
using Framework::TableConfig::TypeNames;

namespace {

// The phase list of the asset's names after the fixed ones; a name no table has stays an empty
// entry.
std::vector<TableConfigComponent::TableType> WithNames(
    std::vector<TableConfigComponent::TableType> fixed, const TypeNames& names) {
    // Names are added in their own order and without removing duplicates, so a fixed table named
    // again is listed twice. With {guide} fixed and the names A and B, where no table is called B,
    // the result is {guide, A, null}.
    if (names)
        for (const std::string& name : *names)
            fixed.push_back(TableConfigAttribute::FindRowType(name));
    return fixed;
}

}  // namespace

void TableConfigComponent::Awake() {
    FrameworkComponent::Awake();
    m_tableConfigManager = FetchModule<Framework::TableConfig::ITableConfigManager>(kMissing);
    // Without a manager there is nothing to drive, so neither the helper nor the event handlers
    // are set up.
    if (m_tableConfigManager == nullptr) return;
    m_tableConfigManager->SetTableConfigHelper(
        std::make_shared<Framework::TableConfig::TableConfigHelper>());
    // The app's table categories are filed with the table marker by the app's registration at
    // start, before the root object wakes.
    if (EventComponent* events = AppBoot::Event())
        events->Subscribe(
            OnLanguageChangeEventArgs::EventId(),
            EventComponent::Handler(this, &TableConfigComponent::OnLanguageChangeEvent));
    Framework::UniUpdater::Instance()->Uni_OnApplicationQuit +=
        Framework::UniUpdater::VoidHandler(this, &TableConfigComponent::OnApplicationQuitEvent);
}

void TableConfigComponent::Init() {
    // Subscribed before the load starts, so that its finish cannot pass unheard. The event
    // component must already exist here.
    AppBoot::Event()->Subscribe(
        OnTableConfigInitLoadFinishedEventArgs::EventId(),
        EventComponent::Handler(this, &TableConfigComponent::OnTableConfigLoadFinishedEvent));
    M().InitLoad();
}

std::vector<TableConfigComponent::TableType> TableConfigComponent::PreLoadTypes(
    const TypeNames& names) {
    return WithNames({&App::ConstTableConfig::StaticType(),
                      &Framework::TableConfig::LanguageTableConfig::StaticType(),
                      &Framework::TableConfig::GuideTableConfig::StaticType()},
                     names);
}

std::vector<TableConfigComponent::TableType> TableConfigComponent::DelayLoadTypes(
    const TypeNames& names) {
    return WithNames({}, names);
}

std::vector<TableConfigComponent::TableType> TableConfigComponent::LanguageRelatedLoadTypes(
    const TypeNames& names) {
    return WithNames({&Framework::TableConfig::GuideTableConfig::StaticType()}, names);
}

void TableConfigComponent::OnTableConfigLoadFinishedEvent(const std::any&,
                                                          Framework::Event::AppEventArgs*) {
    // Removed first, so one Init leads to one run of the phases. The handler is built afresh, so
    // the removal has to match it by object and method.
    AppBoot::Event()->Unsubscribe(
        OnTableConfigInitLoadFinishedEventArgs::EventId(),
        EventComponent::Handler(this, &TableConfigComponent::OnTableConfigLoadFinishedEvent));
    // The lists must be in place before PreRead, since they tell the manager which tables belong
    // to each phase. The names come from the manager, which has them once the first load is done.
    M().SetHelperLoadTableTypes(
        PreLoadTypes(M().GetHelperPreLoadTypesStringArray()),
        DelayLoadTypes(M().GetHelperDelayLoadTypesStringArray()),
        LanguageRelatedLoadTypes(M().GetHelperLanguageRelatedLoadTypesStringArray()));
    M().PreRead();
    M().DelayRead(100);
}

void TableConfigComponent::OnLanguageChangeEvent(const std::any&,
                                                 Framework::Event::AppEventArgs* e) {
    // An event of another class, or a null one, gives null here and is ignored.
    auto* change = dynamic_cast<OnLanguageChangeEventArgs*>(e);
    if (change == nullptr) return;
    M().LanguageTableRead(
        FormatTableName(std::string(Framework::TableConfig::LanguageTableConfig::StaticType().name),
                        change->LanPrefix));
}

void TableConfigComponent::OnApplicationQuitEvent(const std::any&, Framework::EventArgs*) {
    // The event component may already be gone at quit, hence the check.
    if (EventComponent* events = AppBoot::Event())
        events->Unsubscribe(
            OnLanguageChangeEventArgs::EventId(),
            EventComponent::Handler(this, &TableConfigComponent::OnLanguageChangeEvent));
    Framework::UniUpdater::Instance()->Uni_OnApplicationQuit -=
        Framework::UniUpdater::VoidHandler(this, &TableConfigComponent::OnApplicationQuitEvent);
}

void TableConfigComponent::OnRetire() {
    // The quit event belongs to a shared object, so this handler must come off before the
    // component goes away.
    Framework::UniUpdater::Instance()->Uni_OnApplicationQuit -=
        Framework::UniUpdater::VoidHandler(this, &TableConfigComponent::OnApplicationQuitEvent);
}

std::string TableConfigComponent::FormatTableName(const std::string& rawName,
                                                  const std::string& key) {
    // "LanguageTableConfig" and "english" give "LanguageTableConfig_english".
    return Framework::Utility::Text::Format("{0}_{1}", rawName, key);
}

}  // namespace Pellimorne::AppComponent
