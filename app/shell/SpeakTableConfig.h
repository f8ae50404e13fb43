/*
 * Turns one JSON row of the speech table into an object: the id first, then the "Speak" text,
 * which is an empty string until a row is read.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "framework/content/ATableConfig.h"
#include "framework/content/TableRowJson.h"

namespace Pellimorne::App {

// One short line picked at random.
class SpeakTableConfig : public Framework::TableConfig::ATableConfig {
    PELLI_TYPE(SpeakTableConfig, "Pellimorne.App.SpeakTableConfig")
public:
    void FromJson(const nlohmann::json& row) {
        ReadId(row);
        Framework::TableConfig::TableRowJson::Read(row, "Speak", m_Speak);
    }

    PELLI_TABLE_PROPERTY(std::string, Speak, {})
};

}  // namespace Pellimorne::App
