/*
 * Refills the three lookups from the table's rows. Clearing first keeps a repeated load from
 * meeting its own old entries as duplicates, which would fail it.
 */
#include "app/cash/SensorDataTableConfigCategory.h"

namespace Pellimorne::App {

void SensorDataTableConfigCategory::EndInit() {
    GetContentID.clear();
    GetModuleID.clear();
    GetNameID.clear();
    for (const auto& record : dict.Values()) {
        const auto& row = static_cast<const SensorDataTableConfig&>(*record);
        AddToCache(GetContentID, row.originName(), row.content_id());
        AddToCache(GetModuleID, row.originName(), row.module());
        AddToCache(GetNameID, row.originName(), row.event_name());
    }
}

}  // namespace Pellimorne::App
