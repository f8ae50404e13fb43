#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "framework/core/Log.h"

namespace Pellimorne::Framework {

// Objects of data records to and from JSON text through their nlohmann conversions.
class RecordJson {
public:
    template <class T>
    static std::string ToJson(const T& obj) {
        return nlohmann::json(obj).dump();
    }

    // nullopt for an empty text, and (logged) for a text that is not a T.
    template <class T>
    static std::optional<T> FromJson(std::string_view text, std::string_view settingName) {
        if (text.empty()) return std::nullopt;
        try {
            return nlohmann::json::parse(text).get<T>();
        } catch (const nlohmann::json::exception& e) {
            Log::Error("The record '" + std::string(settingName) + "' cannot be read: " + e.what());
            return std::nullopt;
        }
    }
};

}  // namespace Pellimorne::Framework
