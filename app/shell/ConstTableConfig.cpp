/*
 * Fills one constant row from JSON and derives its numbers from its text. FromJson has to run
 * before Reset, because Reset replaces IntVal and FloatVal with what Value parses to.
 */
#include "app/shell/ConstTableConfig.h"

#include "framework/core/UtilityNumber.h"

namespace Pellimorne::App {

using Framework::TableConfig::TableRowJson;

void ConstTableConfig::FromJson(const nlohmann::json& row) {
    ReadId(row);
    TableRowJson::Read(row, "Key", m_Key);
    TableRowJson::Read(row, "Value", m_Value);
    TableRowJson::Read(row, "IntVal", m_IntVal);
    TableRowJson::Read(row, "FloatVal", m_FloatVal);
}

void ConstTableConfig::Reset() {
    m_IntVal = String2Int(m_Value);
    m_FloatVal = String2Float(m_Value);
}

int32_t ConstTableConfig::String2Int(std::string_view value) {
    int32_t result = 0;
    // Whatever a failed parse leaves in result is dropped.
    return Framework::Utility::Number::TryParseInt32(value, result) ? result : 0;
}

float ConstTableConfig::String2Float(std::string_view value) {
    float result = 0;
    return Framework::Utility::Number::TryParseFloat(value, result) ? result : 0;
}

}  // namespace Pellimorne::App
