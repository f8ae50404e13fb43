#pragma once

#include "app/shell/CoreData.h"
#include "framework/data/ObjectDataRecord.h"

namespace Pellimorne::App {

// The core record, stored under "Pellimorne.App.CoreData", with the new-day step.
class CoreDataController : public Framework::ObjectDataRecord<CoreData> {
    PELLI_TYPE(CoreDataController, "Pellimorne.App.CoreDataController")
public:
    static constexpr const char* kPlayDayKey = "playDay";

    bool GetIsPrivacyAgree() const { return Data()._isPrivacyAgree; }
    // In memory; stored at the next save of the data records.
    void SetIsPrivacyAgree(bool isAgree) { Data()._isPrivacyAgree = isAgree; }

    // The first start of a new day: counts the day and refreshes the daily money pool.
    void TodayIsNewDayFirstLogin();

    void OnLoadDataFinish() override {}
    void OnTablePreReadDone() {}
    void OnTableDelayReadDone() {}
};

}  // namespace Pellimorne::App
