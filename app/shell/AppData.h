#pragma once

#include "app/shell/CoreDataController.h"

namespace Pellimorne::App {

// The app's object records, filled when the records are loaded. The server-cache and ad records
// join them with the server client and the ad facade.
class AppData {
public:
    static CoreDataController* CoreData() { return s_CoreData; }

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
};

}  // namespace Pellimorne::App
