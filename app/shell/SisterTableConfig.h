/*
 * Holds one table row and fills it from a JSON object. FromJson reads the id through the base,
 * then each column into the member behind the matching property line.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "framework/content/ATableConfig.h"
#include "framework/content/TableRowJson.h"

namespace Pellimorne::App {

// One companion: its name, its pictures, its description, the level that unlocks it and the
// line it says when unlocked.
class SisterTableConfig : public Framework::TableConfig::ATableConfig {
    PELLI_TYPE(SisterTableConfig, "Pellimorne.App.SisterTableConfig")
public:
    void FromJson(const nlohmann::json& row) {
        using Framework::TableConfig::TableRowJson;
        ReadId(row);
        // The string is the column's name in the table data, so renaming a property must leave it
        // unchanged.
        TableRowJson::Read(row, "SisterName", m_SisterName);
        TableRowJson::Read(row, "NormalAssetsName", m_NormalAssetsName);
        TableRowJson::Read(row, "FullAssetsName", m_FullAssetsName);
        TableRowJson::Read(row, "CartonAssetsName", m_CartonAssetsName);
        TableRowJson::Read(row, "Dec", m_Dec);
        // SisterTableConfigCategory::UnlockSister compares this with the player's level count: a
        // row with 3 is unlocked from a count of 4.
        TableRowJson::Read(row, "Level", m_Level);
        TableRowJson::Read(row, "Message", m_Message);
    }

    // Type, name and starting value; FromJson writes the m_ member, and other code reads through
    // the accessor, such as Level().
    PELLI_TABLE_PROPERTY(std::string, SisterName, {})
    PELLI_TABLE_PROPERTY(std::string, NormalAssetsName, {})
    PELLI_TABLE_PROPERTY(std::string, FullAssetsName, {})
    PELLI_TABLE_PROPERTY(std::string, CartonAssetsName, {})
    PELLI_TABLE_PROPERTY(std::string, Dec, {})
    PELLI_TABLE_PROPERTY(int32_t, Level, 0)
    PELLI_TABLE_PROPERTY(std::string, Message, {})
};

}  // namespace Pellimorne::App
