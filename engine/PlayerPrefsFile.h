#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// The text of "PlayerPrefs.json": {"int": {key: n}, "float": {key: x}, "string": {key: "text"}}.
class PlayerPrefsFile {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    // False with the reason in why when the text is no such file: not JSON, a section or value of
    // the wrong kind, an integer outside the 32-bit range. The reason never quotes the text.
    static bool Parse(std::string_view text, Values& out, std::string& why);
    static std::string Write(const Values& values);
};

}  // namespace Engine
