/*
 * Builds lookup caches once the rows are in, and uses the row cache both to find a companion by id
 * and to record unlocked ones. UnlockSister writes one saved flag per companion, so EndInit must
 * have run before it has any effect.
 */
#include "app/shell/SisterTableConfigCategory.h"

#include <stdexcept>
#include <string>

#include "app/shell/AppBoot.h"
#include "app/shell/DataRecordComponent.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/core/Log.h"
#include "framework/data/IDataRecordManager.h"

namespace Pellimorne::App {

void SisterTableConfigCategory::EndInit() {
    // Both caches are emptied first, so running this again leaves no rows from an earlier load.
    m_DataCache.Clear();
    m_levelCache.clear();
    for (const auto& row : GetAllTyped()) {
        AddToCache(m_DataCache, row);
        AddToCache(m_levelCache, row->Level(), row->Id());
    }
}

std::shared_ptr<SisterTableConfig> SisterTableConfigCategory::GetSisterTable(int32_t id) {
    auto row = m_DataCache.Find(id);
    if (!row)
        throw std::out_of_range("The given key '" + std::to_string(id) +
                                "' was not present in the dictionary.");
    // The cast holds because EndInit fills the cache from typed rows.
    return std::static_pointer_cast<SisterTableConfig>(row);
}

void SisterTableConfigCategory::UnlockSister(int32_t playerLevelCount) {
    // Through the data-record wrapper once the app has booted (it saves at once when asked to),
    // else straight to the module.
    auto* wrapper = AppComponent::AppBoot::DataRecord();
    auto* records = wrapper ? nullptr : Framework::FrameworkBoot::DataRecord();
    if (!wrapper && !records) {
        Framework::Log::Error("DataRecord manager is invalid.");
        return;
    }
    for (const auto& row : m_DataCache.Values()) {
        const auto& sister = static_cast<const SisterTableConfig&>(*row);
        // The level must be strictly below the count: a count of 5 unlocks levels up to 4.
        if (sister.Level() >= playerLevelCount) continue;
        // Id 7 gives "HasSister_7". Flags are only ever set to true here, so a lower count later
        // locks nothing again.
        std::string key = "HasSister_" + std::to_string(sister.Id());
        if (wrapper)
            wrapper->SetBool(key, true);
        else
            records->SetBool(key, true);
    }
}

}  // namespace Pellimorne::App
