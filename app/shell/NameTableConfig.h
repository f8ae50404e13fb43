#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "framework/content/ATableConfig.h"
#include "framework/content/TableRowJson.h"

namespace Pellimorne::App {

// One display name of the main window's withdrawal broadcast.
class NameTableConfig : public Framework::TableConfig::ATableConfig {
    PELLI_TYPE(NameTableConfig, "Pellimorne.App.NameTableConfig")
public:
    void FromJson(const nlohmann::json& row) {
        ReadId(row);
        Framework::TableConfig::TableRowJson::Read(row, "Name", m_Name);
    }

    PELLI_TABLE_PROPERTY(std::string, Name, {})
};

}  // namespace Pellimorne::App
