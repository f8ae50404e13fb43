#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "framework/content/ATableConfig.h"
#include "framework/content/TableRowJson.h"

namespace Pellimorne::App {

// One analytics event of the framework (originName) with the event name, content id and module
// id the Sensors service expects; the Umeng adapter reads the table as its list of events.
class SensorDataTableConfig : public Framework::TableConfig::ATableConfig {
    PELLI_TYPE(SensorDataTableConfig, "Pellimorne.App.SensorDataTableConfig")
public:
    void FromJson(const nlohmann::json& row) {
        using Framework::TableConfig::TableRowJson;
        ReadId(row);
        TableRowJson::Read(row, "originName", m_originName);
        TableRowJson::Read(row, "module", m_module);
        TableRowJson::Read(row, "content_id", m_content_id);
        TableRowJson::Read(row, "event_type", m_event_type);
        TableRowJson::Read(row, "event_name", m_event_name);
        TableRowJson::Read(row, "position", m_position);
        TableRowJson::Read(row, "args", m_args);
        TableRowJson::Read(row, "content_model", m_content_model);
    }

    PELLI_TABLE_PROPERTY(std::string, originName, {})
    PELLI_TABLE_PROPERTY(int32_t, module, 0)
    PELLI_TABLE_PROPERTY(int32_t, content_id, 0)
    PELLI_TABLE_PROPERTY(std::string, event_type, {})
    PELLI_TABLE_PROPERTY(std::string, event_name, {})
    PELLI_TABLE_PROPERTY(std::string, position, {})
    PELLI_TABLE_PROPERTY(std::string, args, {})
    PELLI_TABLE_PROPERTY(std::string, content_model, {})
};

}  // namespace Pellimorne::App
