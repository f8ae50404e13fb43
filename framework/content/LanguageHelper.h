#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Pellimorne::Framework::LanguageManager {

// Names of languages and of their tables.
class LanguageHelper {
public:
    // rawName + "_" + identifier ("LanguageTableConfig_chinese").
    static std::string FormatTableName(std::string_view rawName, std::string_view identifier);
    // The lower-case identifier of a language code (0 to 42): "english" for 10, "chinese" for 6
    // and 40, "chinesetraditional" for 41; empty for any other code.
    static std::string GetLangugeIdentifier(int32_t code);
    // A language name cut at its first "_" (when that is not the first character), lower-cased.
    static std::string SetLang(std::string_view name);
    // The name of a code, or empty.
    static std::string_view LanguageName(int32_t code);
};

}  // namespace Pellimorne::Framework::LanguageManager
