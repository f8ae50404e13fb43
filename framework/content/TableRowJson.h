#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// Declares a row field as a read and write property: the value in m_<Name>, read by Name() and
// written by Set<Name>(value).
#define PELLI_TABLE_PROPERTY(Type, Name, Initial) \
public:                                           \
    const Type& Name() const {                    \
        return m_##Name;                          \
    }                                             \
    void Set##Name(const Type& value) {           \
        m_##Name = value;                         \
    }                                             \
                                                  \
private:                                          \
    Type m_##Name = Initial;

namespace Pellimorne::Framework::TableConfig {

// Reads the fields of one table row from its JSON object the way the object mapper does: by
// field name, a missing field keeps its value, unknown fields are ignored, and a value of the
// wrong kind is an error (std::runtime_error naming the field).
class TableRowJson {
public:
    // The line as a JSON object; throws when it is no JSON or not an object.
    static nlohmann::json ParseObject(std::string_view line);

    static void Read(const nlohmann::json& row, std::string_view name, int32_t& field);
    static void Read(const nlohmann::json& row, std::string_view name, float& field);
    static void Read(const nlohmann::json& row, std::string_view name, bool& field);
    // A null text reads as empty.
    static void Read(const nlohmann::json& row, std::string_view name, std::string& field);
};

}  // namespace Pellimorne::Framework::TableConfig
