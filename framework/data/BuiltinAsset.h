#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Pellimorne::Framework {

// Settings assets among the built-in resources: JSON objects of their fields, found by their
// resource path ("Preferences/Preferences_DataRecord") under the content folder's
// "Assets/Resources/" with the ".asset" extension.
class BuiltinAsset {
public:
    static std::string FilePath(std::string_view resourcePath);
    // The asset's object, or nullopt with the reason when it is missing or not a JSON object.
    static std::optional<nlohmann::json> Load(std::string_view resourcePath, std::string* error);
    // The project path without "Assets/Resources/", the way the resource loader takes it.
    static std::string AssetsResourcesPath2Path(std::string_view path);
};

}  // namespace Pellimorne::Framework
