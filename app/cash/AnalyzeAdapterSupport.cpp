/*
 * Small lookups for analytics that answer with empty text, null or 0 when a boot component is
 * absent or an id cannot be read.
 */
#include "app/cash/AnalyzeAdapterSupport.h"

#include <charconv>

#include "app/shell/AppBoot.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/TableConfigComponent.h"
#include "framework/core/Log.h"

namespace Pellimorne::App::AnalyzeSupport {

std::string Uid() {
    auto* record = AppComponent::AppBoot::DataRecord();
    return record != nullptr ? record->GetString("uid", "") : std::string();
}

SensorDataTableConfigCategory* SensorTable() {
    auto* tables = AppComponent::AppBoot::TableConfig();
    if (tables == nullptr) return nullptr;
    return tables->GetCategoryType<SensorDataTableConfig, SensorDataTableConfigCategory>();
}

int32_t AdIdNumber(const std::string& adId) {
    int32_t value = 0;
    // The whole text must be digits with at most a leading minus: "12a" stops after the 2 and
    // gives 0, as does a value above 2147483647.
    const auto [end, ec] = std::from_chars(adId.data(), adId.data() + adId.size(), value);
    if (ec != std::errc() || end != adId.data() + adId.size()) {
        Framework::Log::Error("the ad id is not a number: " + adId);
        return 0;
    }
    return value;
}

}  // namespace Pellimorne::App::AnalyzeSupport
