/*
 * Turns property maps into JSON text and back and checks their keys and values. The Parse2
 * conversions catch exceptions, log them and return nullopt, while the checks log the reason and
 * return false. ToBridgeArgument chains two of the conversions, so a map that fails in either
 * comes out as a JSON null.
 */
#include "framework/content/DataAnalyticsUtils.h"

#include <regex>

#include "framework/core/Log.h"

namespace Pellimorne::Framework {

namespace {

// After the first character the stored pattern admits a backslash and "d" where the service's
// own rule admits digits; the pattern is kept as the game has always checked it.
const std::regex& KeyPattern() {
    // Compiled once, on the first call, as building a regex is costly. The lookahead bars the
    // reserved names just as whole keys: "time" is refused, "time_left" is accepted.
    static const std::regex pattern(
        R"(^((?!^(distinct_id|original_id|time|properties|id|first_id|second_id|users|events|event|user_id|date|datetime)$)[a-zA-Z_$][a-zA-Z\\d_$]{0,99})$)");
    return pattern;
}

std::string ValueText(const nlohmann::ordered_json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
}

}  // namespace

std::optional<std::string> DataAnalyticsUtils::Parse2JsonStr(
    const std::optional<AnalyticsProperties>& map) {
    if (!map) return std::nullopt;
    try {
        if (!map->is_object()) throw std::runtime_error("the properties are not a map");
        // The strict handler throws on text that is not valid UTF-8, which the catch below turns
        // into nullopt.
        return map->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return std::nullopt;
    }
}

std::optional<AnalyticsProperties> DataAnalyticsUtils::Parse2JavaJSONObject(
    const std::optional<std::string>& jsonStr) {
    if (!jsonStr || *jsonStr == "null") return std::nullopt;
    try {
        auto object = AnalyticsProperties::parse(*jsonStr);
        if (!object.is_object()) throw std::runtime_error("not a JSON object");
        return object;
    } catch (const std::exception& e) {
        Log::Error("Can not parse " + *jsonStr + "to JSONObject: " + e.what());
        return std::nullopt;
    }
}

std::optional<AnalyticsProperties> DataAnalyticsUtils::Parse2Dictionary(
    const std::optional<std::string>& jsonStr) {
    if (!jsonStr) return std::nullopt;
    try {
        auto value = AnalyticsProperties::parse(*jsonStr);
        // Valid JSON of another kind, such as an array or null, gives none without a log entry.
        if (!value.is_object()) return std::nullopt;
        return value;
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return std::nullopt;
    }
}

bool DataAnalyticsUtils::AssertKey(const std::optional<std::string>& key) {
    if (!key || key->empty()) {
        Log::Error("The key is empty.");
        return false;
    }
    if (key->size() >= 256) {
        Log::Error("The key [" + *key + "] is too long, max length is 255.");
        return false;
    }
    // One first character and at most 99 more fit the pattern, so a key of 101 to 255 characters
    // passes the length test and is refused here.
    if (!std::regex_match(*key, KeyPattern())) {
        Log::Error("The key [" + *key + "] is invalid.");
        return false;
    }
    return true;
}

bool DataAnalyticsUtils::IsNumeric(const nlohmann::ordered_json& value) {
    return value.is_number();
}

bool DataAnalyticsUtils::AssertValue(const std::optional<AnalyticsProperties>& dic) {
    if (!dic) return true;
    for (const auto& [key, value] : dic->items()) {
        (void)key;
        // Booleans, nulls, arrays and nested objects are refused, and the first one found ends the
        // check; a date has to come as text or a number.
        if (!value.is_string() && !IsNumeric(value)) {
            Log::Error("The property values must be an instance of string, number or DateTime");
            return false;
        }
    }
    return true;
}

std::optional<std::string> DataAnalyticsUtils::ToDebugString(
    const std::optional<AnalyticsProperties>& map) {
    if (!map) return std::nullopt;
    std::string out = "[";
    for (const auto& [key, value] : map->items()) out += key + "," + ValueText(value) + "),";
    return out + "]";
}

nlohmann::ordered_json DataAnalyticsUtils::ToBridgeArgument(
    const std::optional<AnalyticsProperties>& map) {
    auto object = Parse2JavaJSONObject(Parse2JsonStr(map));
    return object ? *object : nlohmann::ordered_json(nullptr);
}

}  // namespace Pellimorne::Framework
