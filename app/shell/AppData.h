#pragma once

#include "app/shell/CoreDataController.h"
#include "app/shell/NetCacheDataController.h"

namespace Pellimorne::App {

// The app's object records, filled when the records are loaded. The ad record joins them
// with the ad facade.
class AppData {
public:
    static CoreDataController* CoreData() { return s_CoreData; }
    static NetCacheDataController* NetCacheData() { return s_NetCacheData; }

    // Creates and loads every registered record, then fills the statics.
    static void LoadAppDatas();
    static void OnLoadAppDatasFinish();
    static void OnTablePreReadDone();
    static void OnTableDelayReadDone();
    static void SaveAppDatas();
    static void ResetAppDatas();
    static void DeleteAppDatas();

private:
    static inline CoreDataController* s_CoreData = nullptr;
    static inline NetCacheDataController* s_NetCacheData = nullptr;
};

}  // namespace Pellimorne::App
