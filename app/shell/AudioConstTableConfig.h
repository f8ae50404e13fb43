#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "framework/content/ATableConfig.h"
#include "framework/content/TableRowJson.h"

namespace Pellimorne::App {

// The file name of the main music or of one sound, named by an AudioConstType member.
class AudioConstTableConfig : public Framework::TableConfig::ATableConfig {
    PELLI_TYPE(AudioConstTableConfig, "Pellimorne.App.AudioConstTableConfig")
public:
    void FromJson(const nlohmann::json& row) {
        using Framework::TableConfig::TableRowJson;
        ReadId(row);
        TableRowJson::Read(row, "Key", m_Key);
        TableRowJson::Read(row, "Value", m_Value);
    }

    PELLI_TABLE_PROPERTY(std::string, Key, {})
    PELLI_TABLE_PROPERTY(std::string, Value, {})

public:
    const std::string& StringVal() const { return m_Value; }
};

}  // namespace Pellimorne::App
