#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Pellimorne::Framework {

// Thin helpers over the JSON object mapper (nlohmann::json and the record's to_json/from_json).
class JsonHelper {
public:
    // Compact JSON text; members keep their declared order when the record maps to ordered JSON.
    template <class T>
    static std::string ToJson(const T& obj) {
        if constexpr (std::is_constructible_v<nlohmann::ordered_json, const T&>) {
            return nlohmann::ordered_json(obj).dump();
        } else {
            return nlohmann::json(obj).dump();
        }
    }

    // A new T from JSON text; none for empty text or "null". Text that is not JSON, or a value that
    // does not convert, throws nlohmann::json::exception to the caller. A record with EndInit()
    // has it called before it is returned.
    template <class T>
    static std::optional<T> FromJson(std::string_view str) {
        nlohmann::json j = str.empty() ? nlohmann::json() : nlohmann::json::parse(str);
        if (j.is_null()) return std::nullopt;
        T value = j.get<T>();
        if constexpr (requires(T & t) { t.EndInit(); }) value.EndInit();
        return value;
    }

    template <class T>
    static T Clone(const T& t) {
        return *FromJson<T>(ToJson(t));
    }
};

}  // namespace Pellimorne::Framework
