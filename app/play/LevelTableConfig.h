#pragma once

#include <nlohmann/json.hpp>

#include "framework/content/ATableConfig.h"
#include "framework/content/TableRowJson.h"

namespace Pellimorne::App {

// The target score a level adds, its nominal play time and the companion that accompanies it.
class LevelTableConfig : public Framework::TableConfig::ATableConfig {
    PELLI_TYPE(LevelTableConfig, "Pellimorne.App.LevelTableConfig")
public:
    void FromJson(const nlohmann::json& row) {
        using Framework::TableConfig::TableRowJson;
        ReadId(row);
        TableRowJson::Read(row, "LevelId", m_LevelId);
        TableRowJson::Read(row, "Target", m_Target);
        TableRowJson::Read(row, "PlayTime", m_PlayTime);
        TableRowJson::Read(row, "Sister", m_Sister);
    }

    PELLI_TABLE_PROPERTY(int32_t, LevelId, 0)
    PELLI_TABLE_PROPERTY(int32_t, Target, 0)
    PELLI_TABLE_PROPERTY(int32_t, PlayTime, 0)
    PELLI_TABLE_PROPERTY(int32_t, Sister, 0)
};

}  // namespace Pellimorne::App
