#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "framework/content/ATableConfig.h"
#include "framework/content/TableRowJson.h"

namespace Pellimorne::App {

// One tuning value of the board and the props, named by a ConstType member; its text is read as
// an integer and as a decimal number once it is parsed.
class ConstTableConfig : public Framework::TableConfig::ATableConfig {
    PELLI_TYPE(ConstTableConfig, "Pellimorne.App.ConstTableConfig")
public:
    void Reset() override;
    void FromJson(const nlohmann::json& row);

    PELLI_TABLE_PROPERTY(std::string, Key, {})
    PELLI_TABLE_PROPERTY(std::string, Value, {})
    PELLI_TABLE_PROPERTY(int32_t, IntVal, 0)
    PELLI_TABLE_PROPERTY(float, FloatVal, 0)

public:
    const std::string& StringVal() const { return m_Value; }

    // The text as an integer or a decimal number, independent of the locale; 0 when it does not
    // read.
    static int32_t String2Int(std::string_view value);
    static float String2Float(std::string_view value);
};

}  // namespace Pellimorne::App
