/*
 * Parses one line of text into a JSON object and copies single fields out of it into typed
 * variables. ParseObject comes first, and the row it returns goes to the Read overloads. They
 * share one pattern: look the key up, leave the target alone when it is absent, throw when the
 * kind is wrong, and assign only once the checks have passed. Nothing is kept between calls, so
 * fields can be read in any order.
 */
#include "framework/content/TableRowJson.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Pellimorne::Framework::TableConfig {

namespace {

// The pointer aims into row and is valid only while row lives unchanged. Null means the key is
// absent, which is not the same as a key holding JSON null.
const nlohmann::json* Field(const nlohmann::json& row, std::string_view name) {
    auto it = row.find(name);
    return it == row.end() ? nullptr : &*it;
}

[[noreturn]] void Wrong(std::string_view name, const char* expected, const nlohmann::json& value) {
    throw std::runtime_error("field '" + std::string(name) + "' should be " + expected + ", not " +
                             value.type_name());
}

}  // namespace

nlohmann::json TableRowJson::ParseObject(std::string_view line) {
    // The last argument turns parser exceptions off, so bad text comes back as a discarded value
    // and is reported as a std::runtime_error like the other failures here.
    nlohmann::json row = nlohmann::json::parse(line, nullptr, false);
    if (row.is_discarded()) throw std::runtime_error("the line is not JSON");
    if (!row.is_object()) throw std::runtime_error("the line is not a JSON object");
    return row;
}

void TableRowJson::Read(const nlohmann::json& row, std::string_view name, int32_t& field) {
    const nlohmann::json* v = Field(row, name);
    if (v == nullptr) return;
    if (v->is_number_integer()) {
        // Unsigned values above the signed range compare as large positives.
        if (v->is_number_unsigned()
                ? v->get<uint64_t>() <= uint64_t(INT32_MAX)
                : (v->get<int64_t>() >= INT32_MIN && v->get<int64_t>() <= INT32_MAX)) {
            field = static_cast<int32_t>(v->get<int64_t>());
            return;
        }
        throw std::runtime_error("field '" + std::string(name) + "' is out of the 32-bit range");
    }
    if (v->is_number_float()) {
        double d = v->get<double>();
        // A float without a fraction counts as an integer: 1e3 stores 1000, while 2.5 and
        // 3000000000.0 fall through to Wrong. The range test must precede the cast, which is
        // undefined for values that do not fit.
        if (std::isfinite(d) && d == std::floor(d) && d >= INT32_MIN && d <= INT32_MAX) {
            field = static_cast<int32_t>(d);
            return;
        }
    }
    Wrong(name, "a 32-bit integer", *v);
}

void TableRowJson::Read(const nlohmann::json& row, std::string_view name, float& field) {
    const nlohmann::json* v = Field(row, name);
    if (v == nullptr) return;
    if (!v->is_number()) Wrong(name, "a number", *v);
    field = v->get<float>();
}

void TableRowJson::Read(const nlohmann::json& row, std::string_view name, bool& field) {
    const nlohmann::json* v = Field(row, name);
    if (v == nullptr) return;
    if (!v->is_boolean()) Wrong(name, "true or false", *v);
    field = v->get<bool>();
}

void TableRowJson::Read(const nlohmann::json& row, std::string_view name, std::string& field) {
    const nlohmann::json* v = Field(row, name);
    if (v == nullptr) return;
    // Only the text overload takes JSON null; in the other overloads null is a wrong kind and
    // throws.
    if (v->is_null()) {
        field.clear();
        return;
    }
    if (!v->is_string()) Wrong(name, "a text", *v);
    field = v->get<std::string>();
}

}  // namespace Pellimorne::Framework::TableConfig
