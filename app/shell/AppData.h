#pragma once

#include "app/shell/AdDataController.h"
#include "app/shell/CoreDataController.h"
#include "app/shell/NetCacheDataController.h"

namespace Pellimorne::App {

// The app's object records, filled when the records are loaded.
class AppData {
public:
    static CoreDataController* CoreData() { return s_CoreData; }
    static NetCacheDataController* NetCacheData() { return s_NetCacheData; }
    static AdDataController* AdData() { return s_AdData; }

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
    static inline AdDataController* s_AdData = nullptr;
};

}  // namespace Pellimorne::App
