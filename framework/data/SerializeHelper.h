#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Pellimorne::Framework {

// Writes and reads the JSON files of the preferences store, enciphered with the save-file key
// pair when asked. T gives its text with ToJson() and reads it with T::FromJson(text, error).
class SerializeHelper {
public:
    // Whether the client settings hold the save-file key pair.
    static bool HasSaveFileKey();

    template <class T>
    static bool SerializeJson(const std::string& path, const T& obj, bool encry) {
        return WriteJsonText(path, obj.ToJson(), encry);
    }

    // The object, or nullopt: for no file, an empty file, a file that does not decipher or that
    // does not hold a T. With error given the reason goes there ("" for an empty file) and the
    // caller reports it; without, it is logged.
    template <class T>
    static std::optional<T> DeserializeJson(const std::string& path, bool encry,
                                            std::string* error = nullptr) {
        std::string why;
        std::optional<T> result;
        if (auto text = ReadJsonText(path, encry, &why)) result = T::FromJson(*text, &why);
        if (!result) Report(path, why, error);
        return result;
    }

    // The text written whole to a temporary file that then replaces the old one; false, logged,
    // when it could not be enciphered or written.
    static bool WriteJsonText(const std::string& path, std::string_view text, bool encry);
    static std::optional<std::string> ReadJsonText(const std::string& path, bool encry,
                                                   std::string* error);

private:
    static void Report(const std::string& path, const std::string& why, std::string* error);
};

}  // namespace Pellimorne::Framework
