#include "app/shell/CoreDataController.h"

#include "app/play/AppPlayMgr.h"
#include "app/shell/AppBoot.h"
#include "app/shell/DataRecordComponent.h"

namespace Pellimorne::App {

void CoreDataController::TodayIsNewDayFirstLogin() {
    auto* record = AppComponent::AppBoot::DataRecord();
    const int32_t days = record->HasKey(kPlayDayKey) ? record->GetInt(kPlayDayKey) + 1 : 1;
    record->SetInt(kPlayDayKey, days);
    AppPlayMgr::Instance()->FreshMoneyPool();
}

}  // namespace Pellimorne::App
