#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "framework/content/ITableConfig.h"
#include "framework/content/TableRowJson.h"

namespace Pellimorne::Framework::TableConfig {

// One text of the language table: its key and its text in one language.
class LanguageTableConfig : public ITableConfig {
    PELLI_TYPE(LanguageTableConfig, "Pellimorne.Framework.TableConfig.LanguageTableConfig")
public:
    int32_t Id() const override { return m_Id; }
    void SetId(int32_t value) override { m_Id = value; }
    void Reset() override {}
    void FromJson(const nlohmann::json& row) {
        TableRowJson::Read(row, "Id", m_Id);
        TableRowJson::Read(row, "Key", m_Key);
        TableRowJson::Read(row, "Value", m_Value);
    }

    PELLI_TABLE_PROPERTY(std::string, Key, {})
    PELLI_TABLE_PROPERTY(std::string, Value, {})

private:
    int32_t m_Id = 0;
};

}  // namespace Pellimorne::Framework::TableConfig
