#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "framework/content/ATableConfig.h"
#include "framework/content/TableRowJson.h"

namespace Pellimorne::App {

// A row that names a pooled template by its asset name and folder.
class AAssetTableConfig : public Framework::TableConfig::ATableConfig {
public:
    void FromJson(const nlohmann::json& row) {
        using Framework::TableConfig::TableRowJson;
        ReadId(row);
        TableRowJson::Read(row, "AssetsName", m_AssetsName);
        TableRowJson::Read(row, "FolderName", m_FolderName);
    }

    PELLI_TABLE_PROPERTY(std::string, AssetsName, {})
    PELLI_TABLE_PROPERTY(std::string, FolderName, {})
};

}  // namespace Pellimorne::App
