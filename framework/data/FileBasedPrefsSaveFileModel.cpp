/*
 * Turns the preferences model into JSON text and back. Writing is done by hand, because escapes,
 * member order and float digits have to come out in one exact form; reading goes through
 * nlohmann::json and then checks the type of each entry. Overloads of WriteValue and ReadValue
 * pick the form by value type, so one array template per direction serves the four arrays. The
 * float forms must stay in step: the texts written for non-finite values are the ones the reader
 * accepts. A failed read yields no model at all, never a partial one.
 */
#include "framework/data/FileBasedPrefsSaveFileModel.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "framework/core/UtilityNumber.h"
#include "framework/core/UtilityUtf16.h"

namespace Pellimorne::Framework {

namespace {

using Model = FileBasedPrefsSaveFileModel;

// Non-finite floats have no JSON number; they are kept as these texts so that one odd value
// cannot make the whole file unreadable.
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kNegativeInfinity = "-Infinity";

void WriteString(std::string& out, std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    out += '"';
    Utility::Utf16::ForEachCodeUnit(text, [&](char16_t u) {
        switch (u) {
            case u'"':
                out += "\\\"";
                break;
            case u'\\':
                out += "\\\\";
                break;
            case u'\b':
                out += "\\b";
                break;
            case u'\f':
                out += "\\f";
                break;
            case u'\n':
                out += "\\n";
                break;
            case u'\r':
                out += "\\r";
                break;
            case u'\t':
                out += "\\t";
                break;
            default:
                if (u >= 32 && u <= 126) {
                    out += static_cast<char>(u);
                } else {
                    out += "\\u";
                    // Four bits at a time, highest first: 0x00E9 gives the digits 0, 0, E, 9.
                    out += kHex[(u >> 12) & 15];
                    out += kHex[(u >> 8) & 15];
                    out += kHex[(u >> 4) & 15];
                    out += kHex[u & 15];
                }
        }
    });
    out += '"';
}

void WriteValue(std::string& out, const std::string& v) {
    WriteString(out, v);
}
void WriteValue(std::string& out, int32_t v) {
    out += std::to_string(v);
}
void WriteValue(std::string& out, bool v) {
    out += v ? "true" : "false";
}
// Non-finite values must be caught before FloatToText, whose result goes out without quotes and
// has to be a JSON number.
void WriteValue(std::string& out, float v) {
    if (std::isnan(v)) return WriteString(out, kNaN);
    if (std::isinf(v)) return WriteString(out, v > 0 ? kInfinity : kNegativeInfinity);
    out += Model::FloatToText(v);
}

template <class It>
void WriteArray(std::string& out, const char* name, const std::vector<It>& data) {
    out += '"';
    // The name is written without escaping, so it must be plain text that needs none; ToJson
    // passes fixed names.
    out += name;
    out += "\":[";
    for (size_t i = 0; i < data.size(); ++i) {
        if (i) out += ',';
        out += "{\"Key\":";
        WriteString(out, data[i].Key);
        out += ",\"Value\":";
        WriteValue(out, data[i].Value);
        out += '}';
    }
    out += ']';
}

bool ReadValue(const nlohmann::json& j, std::string& v) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
}

bool ReadValue(const nlohmann::json& j, int32_t& v) {
    // A number written with a fraction is not an integer here, so 1.5 is refused and not cut to 1.
    if (j.is_number_integer()) {
        // Read at 64 bits so that 2147483648 can be compared with the limit and refused, where a
        // direct 32-bit read would wrap.
        auto n = j.get<int64_t>();
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            return false;
        v = static_cast<int32_t>(n);
        return true;
    }
    return false;
}

bool ReadValue(const nlohmann::json& j, float& v) {
    // Integers count too, so a Value of 3 reads as 3.0f.
    if (j.is_number()) {
        // IEEE narrowing: out of float range gives an infinity, as it did on the phone.
        v = static_cast<float>(j.get<double>());
        return true;
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == kNaN)
            v = std::numeric_limits<float>::quiet_NaN();
        else if (s == kInfinity)
            v = std::numeric_limits<float>::infinity();
        else if (s == kNegativeInfinity)
            v = -std::numeric_limits<float>::infinity();
        else
            return false;
        return true;
    }
    return false;
}

bool ReadValue(const nlohmann::json& j, bool& v) {
    if (!j.is_boolean()) return false;
    v = j.get<bool>();
    return true;
}

// Appends the entries of one named array to data. On failure data may already hold the earlier
// entries, so the caller has to discard it; error may be null when the reason is not wanted.
template <class It>
bool ReadArray(const nlohmann::json& root, const char* name, std::vector<It>& data,
               std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    auto member = root.find(name);
    if (member == root.end() || member->is_null()) return true;
    if (!member->is_array()) return fail(std::string(name) + " is not an array");
    for (size_t i = 0; i < member->size(); ++i) {
        const auto& entry = (*member)[i];
        if (entry.is_null()) continue;
        std::string where = std::string(name) + "[" + std::to_string(i) + "]";
        if (!entry.is_object()) return fail(where + " is not an object");
        auto key = entry.find("Key");
        if (key == entry.end() || key->is_null()) continue;
        if (!key->is_string()) return fail(where + ".Key is not a text");
        It item;
        item.Key = key->get<std::string>();
        auto value = entry.find("Value");
        // A missing Value keeps the type's default, so {"Key":"a"} in IntData reads as 0. A Value
        // that is present but null fails the type check instead.
        if (value != entry.end() && !ReadValue(*value, item.Value))
            return fail(where + ".Value has the wrong type");
        // Repeated keys are kept as separate entries: lookups then see the first, while an update
        // changes them all.
        data.push_back(std::move(item));
    }
    return true;
}

}  // namespace

void FileBasedPrefsSaveFileModel::DeleteKey(std::string_view key) {
    Delete<StringItem>(key);
    Delete<IntItem>(key);
    Delete<FloatItem>(key);
    Delete<BoolItem>(key);
}

std::string FileBasedPrefsSaveFileModel::ToJson() const {
    std::string out = "{";
    WriteArray(out, "StringData", StringData);
    out += ',';
    WriteArray(out, "IntData", IntData);
    out += ',';
    WriteArray(out, "FloatData", FloatData);
    out += ',';
    WriteArray(out, "BoolData", BoolData);
    out += '}';
    return out;
}

std::optional<FileBasedPrefsSaveFileModel> FileBasedPrefsSaveFileModel::FromJson(
    std::string_view text, std::string* error) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Not the library's message: it quotes the text, which for the store is deciphered data.
        if (error) *error = "the text is not valid JSON (at byte " + std::to_string(e.byte) + ")";
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        if (error) *error = "the text is not valid JSON";
        return std::nullopt;
    }
    // Needed because find on a non-object just reports nothing found: without this check "[]"
    // would read as four missing arrays, that is, as a valid empty model.
    if (!root.is_object()) {
        if (error) *error = "the text is not a JSON object";
        return std::nullopt;
    }
    Model model;
    // Evaluation stops at the first array that fails, so error keeps that array's reason.
    if (!ReadArray(root, "StringData", model.StringData, error) ||
        !ReadArray(root, "IntData", model.IntData, error) ||
        !ReadArray(root, "FloatData", model.FloatData, error) ||
        !ReadArray(root, "BoolData", model.BoolData, error))
        return std::nullopt;
    return model;
}

std::string FileBasedPrefsSaveFileModel::FloatToText(float value) {
    // The widened double with 15 significant digits, and ".0" when that reads as an integer.
    std::string out = Utility::Number::ToString(static_cast<double>(value), "G15");
    // The exponent is checked too, since ".0" after an exponent would not be a number.
    if (out.find('.') == std::string::npos && out.find('E') == std::string::npos) out += ".0";
    return out;
}

}  // namespace Pellimorne::Framework
