/*
 * Converts preference values to JSON text and back without touching the disk. Write puts each
 * value in the section for its type; Parse merges the three sections into one map, checks kinds
 * and integer ranges, and stops at the first fault with a reason. Non-finite floats travel as
 * fixed texts, which ReadFloat turns back into numbers.
 */
#include "engine/PlayerPrefsFile.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace Engine {

namespace {
// Non-finite floats have no JSON number: they are stored as these texts.
constexpr std::string_view kNaN = "NaN", kInfinity = "Infinity", kNegativeInfinity = "-Infinity";

bool ReadFloat(const nlohmann::json& v, float& out) {
    // Whole numbers are accepted as well, so 1 in the float section reads as 1.0.
    if (v.is_number()) {
        out = v.get<float>();
        return true;
    }
    if (!v.is_string()) return false;
    const auto& s = v.get_ref<const std::string&>();
    if (s == kNaN)
        out = std::numeric_limits<float>::quiet_NaN();
    else if (s == kInfinity)
        out = std::numeric_limits<float>::infinity();
    else if (s == kNegativeInfinity)
        out = -std::numeric_limits<float>::infinity();
    else
        return false;
    return true;
}
}  // namespace

bool PlayerPrefsFile::Parse(std::string_view text, Values& out, std::string& why) {
    // The old contents go even when parsing fails, and entries read before a fault stay in out, so
    // the caller may use it only after true.
    out.clear();
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        why = "the file is empty";
        return false;
    }
    nlohmann::json doc;
    // The parse_error handler has to come first: it derives from the library's general exception,
    // whose handler would otherwise take syntax errors too.
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The library's own message quotes the text it stopped at; the byte offset is enough.
        why = "not valid JSON (at byte " + std::to_string(e.byte) + ")";
        return false;
    } catch (const nlohmann::json::exception&) {
        why = "not valid JSON (a number out of range)";  // such as 1e400
        return false;
    }
    if (!doc.is_object()) {
        why = "the top level is not an object";
        return false;
    }
    // A missing section counts as empty, and other top-level names are ignored. The sections share
    // one map, so a key found in two keeps the later value: int a = 1 with string a = "x" ends as
    // "x".
    for (std::string_view section : {"int", "float", "string"}) {
        auto it = doc.find(section);
        if (it == doc.end()) continue;
        if (!it->is_object()) {
            why = "'" + std::string(section) + "' is not an object";
            return false;
        }
        for (auto& [key, v] : it->items()) {
            // The library holds 1.0 as a float number, so in the int section it is refused just
            // like 1.5.
            if (section == "int" && v.is_number_integer()) {
                // A value no int holds is refused rather than wrapped into another number.
                const bool fits =
                    v.is_number_unsigned()
                        ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                        : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                              v.get<int64_t>() <= std::numeric_limits<int>::max();
                // Unsigned values were compared in their own type: 18446744073709551615 read as
                // int64_t would turn into -1 and pass.
                if (!fits) {
                    why = "the integer '" + key + "' is out of range";
                    return false;
                }
                out[key] = static_cast<int>(v.get<int64_t>());
            } else if (float f = 0; section == "float" && ReadFloat(v, f)) {
                out[key] = f;
            } else if (section == "string" && v.is_string()) {
                out[key] = v.get<std::string>();
            } else {
                why = "the value of '" + key + "' is not of its kind";
                return false;
            }
        }
    }
    return true;
}

std::string PlayerPrefsFile::Write(const Values& values) {
    // The library builds an object from a list made up of pairs that start with a string. All
    // three sections are written, even when empty.
    nlohmann::json doc = {{"int", nlohmann::json::object()},
                          {"float", nlohmann::json::object()},
                          {"string", nlohmann::json::object()}};
    for (const auto& [key, v] : values) {
        // A variant holds one kind, so each key lands in exactly one section. Finite floats are
        // widened to double, which represents every float exactly, so Parse gets the same value
        // back.
        if (const int* i = std::get_if<int>(&v))
            doc["int"][key] = *i;
        else if (const float* f = std::get_if<float>(&v))
            doc["float"][key] = std::isnan(*f) ? nlohmann::json(kNaN)
                                : std::isinf(*f)
                                    ? nlohmann::json(*f > 0 ? kInfinity : kNegativeInfinity)
                                    : nlohmann::json(static_cast<double>(*f));
        else
            doc["string"][key] = std::get<std::string>(v);
    }
    // Keys and texts that are not UTF-8 are written with replacement characters, not thrown on.
    return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Engine
