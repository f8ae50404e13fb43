#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Pellimorne::Framework {

// A property map of the analytics bridges: text keys to texts or numbers, in insertion order.
using AnalyticsProperties = nlohmann::ordered_json;

// JSON conversion and checks of the analytics bridges' property maps.
class DataAnalyticsUtils {
public:
    // The map as JSON text; nullopt for none or a failure (logged).
    static std::optional<std::string> Parse2JsonStr(const std::optional<AnalyticsProperties>& map);
    // The native JSON object made from the text; nullopt for none, for "null" (unlogged) and
    // for text that does not parse (logged).
    static std::optional<AnalyticsProperties> Parse2JavaJSONObject(
        const std::optional<std::string>& jsonStr);
    // The text read back into a map; nullopt when it is none, not a map, or does not parse.
    static std::optional<AnalyticsProperties> Parse2Dictionary(
        const std::optional<std::string>& jsonStr);
    // A property key the analytics service accepts; the reason is logged otherwise.
    static bool AssertKey(const std::optional<std::string>& key);
    // Every value is a text or a number (true for none).
    static bool AssertValue(const std::optional<AnalyticsProperties>& dic);
    static std::optional<std::string> ToDebugString(const std::optional<AnalyticsProperties>& map);
    static bool IsNumeric(const nlohmann::ordered_json& value);

    // A map as the bridge argument: through JSON text into the native object; none stays none.
    static nlohmann::ordered_json ToBridgeArgument(const std::optional<AnalyticsProperties>& map);
};

}  // namespace Pellimorne::Framework
