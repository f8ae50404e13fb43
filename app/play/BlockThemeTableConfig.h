/*
 * Holds one theme row read from JSON: the id goes through ReadId, while ThemeID is a separate
 * column with its own value and a default of 0.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "framework/content/ATableConfig.h"
#include "framework/content/TableRowJson.h"

namespace Pellimorne::App {

// One tile theme.
class BlockThemeTableConfig : public Framework::TableConfig::ATableConfig {
    PELLI_TYPE(BlockThemeTableConfig, "Pellimorne.App.BlockThemeTableConfig")
public:
    void FromJson(const nlohmann::json& row) {
        using Framework::TableConfig::TableRowJson;
        ReadId(row);
        TableRowJson::Read(row, "ThemeID", m_ThemeID);
    }

    PELLI_TABLE_PROPERTY(int32_t, ThemeID, 0)
};

}  // namespace Pellimorne::App
