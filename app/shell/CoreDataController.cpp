/*
 * Counts a new play day, from 1 when none is stored, then refreshes the money pool; the caller
 * decides that the day is new.
 */
#include "app/shell/CoreDataController.h"

#include "app/shell/AppBoot.h"
#include "app/shell/AppHooks.h"
#include "app/shell/DataRecordComponent.h"

namespace Pellimorne::App {

void CoreDataController::TodayIsNewDayFirstLogin() {
    auto* record = AppComponent::AppBoot::DataRecord();
    const int32_t days = record->HasKey(kPlayDayKey) ? record->GetInt(kPlayDayKey) + 1 : 1;
    record->SetInt(kPlayDayKey, days);
    AppHooks::Play()->FreshMoneyPool();
}

}  // namespace Pellimorne::App
