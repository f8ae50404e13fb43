#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "framework/content/ATableConfig.h"
#include "framework/content/TableRowJson.h"

namespace Pellimorne::App {

// The pooled effect played when a tile of a kind is cleared.
class BoomTableConfig : public Framework::TableConfig::ATableConfig {
    PELLI_TYPE(BoomTableConfig, "Pellimorne.App.BoomTableConfig")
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
