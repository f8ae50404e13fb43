#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "framework/content/ATableConfig.h"
#include "framework/content/TableRowJson.h"

namespace Pellimorne::App {

// One pooled gameplay object: a template from the object folder ("Prefab") or the effect
// folder ("Effects"), pooled under its asset name.
class EntityTableConfig : public Framework::TableConfig::ATableConfig {
    PELLI_TYPE(EntityTableConfig, "Pellimorne.App.EntityTableConfig")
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
