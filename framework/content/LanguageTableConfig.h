#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "framework/content/ATableConfig.h"
#include "framework/content/TableRowJson.h"

namespace Pellimorne::Framework::TableConfig {

// One text of the language table: its key and its text in one language.
class LanguageTableConfig : public ATableConfig {
    PELLI_TYPE(LanguageTableConfig, "Pellimorne.Framework.TableConfig.LanguageTableConfig")
public:
    void FromJson(const nlohmann::json& row) {
        ReadId(row);
        TableRowJson::Read(row, "Key", m_Key);
        TableRowJson::Read(row, "Value", m_Value);
    }

    PELLI_TABLE_PROPERTY(std::string, Key, {})
    PELLI_TABLE_PROPERTY(std::string, Value, {})
};

}  // namespace Pellimorne::Framework::TableConfig
