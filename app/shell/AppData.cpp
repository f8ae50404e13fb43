/*
 * Loads the object records through AppDataHelper and keeps pointers to three of their controllers.
 * Until loading has filled these pointers they are null, and the two table notifications do
 * nothing. Saving goes through the root object's DataRecord component, while reset and delete go
 * to the helper.
 */
#include "app/shell/AppData.h"

#include "app/shell/AppBoot.h"
#include "app/shell/DataRecordComponent.h"
#include "framework/data/AppDataHelper.h"

namespace Pellimorne::App {

using Framework::AppDataHelper;

void AppData::LoadAppDatas() {
    AppDataHelper::Instance()->LoadDatas();
    OnLoadAppDatasFinish();
}

// Needs the records to be loaded already, which is why LoadAppDatas calls it last.
void AppData::OnLoadAppDatasFinish() {
    s_CoreData = AppDataHelper::GetController<App::CoreData, CoreDataController>();
    s_NetCacheData = AppDataHelper::GetController<App::NetCacheData, NetCacheDataController>();
    s_AdData = AppDataHelper::GetController<App::AdData, AdDataController>();
}

void AppData::OnTablePreReadDone() {
    if (s_CoreData != nullptr) s_CoreData->OnTablePreReadDone();
}

void AppData::OnTableDelayReadDone() {
    if (s_CoreData != nullptr) s_CoreData->OnTableDelayReadDone();
}

void AppData::SaveAppDatas() {
    AppComponent::AppBoot::DataRecord()->Save();
}

void AppData::ResetAppDatas() {
    AppDataHelper::Instance()->ResetDatas();
}

void AppData::DeleteAppDatas() {
    AppDataHelper::Instance()->DeleteDatas();
}

}  // namespace Pellimorne::App
