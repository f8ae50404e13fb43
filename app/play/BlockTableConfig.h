/*
 * Holds one tile-kind row and fills it from JSON. FromJson takes the id first and then four
 * columns, and BlockTableConfigCategory later picks rows by their BlockTheme value.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "framework/content/ATableConfig.h"
#include "framework/content/TableRowJson.h"

namespace Pellimorne::App {

// One tile kind: its pooled asset, its clear effect (a Boom row) and its theme.
class BlockTableConfig : public Framework::TableConfig::ATableConfig {
    PELLI_TYPE(BlockTableConfig, "Pellimorne.App.BlockTableConfig")
public:
    void FromJson(const nlohmann::json& row) {
        using Framework::TableConfig::TableRowJson;
        ReadId(row);
        // The quoted strings are the JSON keys and must match the table's columns; the m_ members
        // come from the PELLI_TABLE_PROPERTY lines below.
        TableRowJson::Read(row, "BlockAssetsName", m_BlockAssetsName);
        TableRowJson::Read(row, "BlockFolderName", m_BlockFolderName);
        TableRowJson::Read(row, "BoomId", m_BoomId);
        TableRowJson::Read(row, "BlockTheme", m_BlockTheme);
    }

    PELLI_TABLE_PROPERTY(std::string, BlockAssetsName, {})
    PELLI_TABLE_PROPERTY(std::string, BlockFolderName, {})
    PELLI_TABLE_PROPERTY(int32_t, BoomId, 0)
    PELLI_TABLE_PROPERTY(int32_t, BlockTheme, 0)
};

}  // namespace Pellimorne::App
