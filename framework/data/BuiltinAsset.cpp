/*
 * Maps a resource path to a file in the content folder and parses that file into a JSON object,
 * reporting failures as text instead of throwing.
 */
#include "framework/data/BuiltinAsset.h"

#include "engine/Application.h"
#include "engine/Files.h"

namespace Pellimorne::Framework {

std::string BuiltinAsset::FilePath(std::string_view resourcePath) {
    return Engine::Application::ContentPath() + "/Assets/Resources/" + std::string(resourcePath) +
           ".asset";
}

std::optional<nlohmann::json> BuiltinAsset::Load(std::string_view resourcePath,
                                                 std::string* error) {
    std::string path = FilePath(resourcePath);
    std::string why;
    auto text = Engine::Files::ReadAll(path, &why);
    if (!text) {
        if (error) *error = path + ": " + why;
        return std::nullopt;
    }
    // The false turns parse exceptions off; bad text gives a discarded value, refused below
    // together with arrays and bare values.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        if (error) *error = path + ": not a JSON object";
        return std::nullopt;
    }
    return json;
}

std::string BuiltinAsset::AssetsResourcesPath2Path(std::string_view path) {
    // The prefix is cut by length and not compared; a path of 17 characters or fewer gives "".
    constexpr size_t kPrefix = 17;  // "Assets/Resources/"
    return path.size() > kPrefix ? std::string(path.substr(kPrefix)) : std::string();
}

}  // namespace Pellimorne::Framework
