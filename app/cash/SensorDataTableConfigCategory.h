#pragma once

#include <string>
#include <unordered_map>

#include "app/cash/SensorDataTableConfig.h"
#include "framework/content/ATableConfigCategory.h"

namespace Pellimorne::App {

// The sensor-data table with its three lookups by originName. An event id is listed when it has
// both a content id and a module id.
class SensorDataTableConfigCategory
    : public Framework::TableConfig::ATableConfigCategory<SensorDataTableConfig> {
    PELLI_TYPE(SensorDataTableConfigCategory, "Pellimorne.App.SensorDataTableConfigCategory")
public:
    // Fills the lookups; two rows of one originName fail the load.
    void EndInit() override;

    bool IsListed(const std::string& eventId) const {
        return GetContentID.count(eventId) > 0 && GetModuleID.count(eventId) > 0;
    }

    std::unordered_map<std::string, int32_t> GetContentID;
    std::unordered_map<std::string, int32_t> GetModuleID;
    std::unordered_map<std::string, std::string> GetNameID;
};

}  // namespace Pellimorne::App
