/*
 * Turns language codes into the identifiers that name the per-language tables. A code indexes a
 * fixed array, the name found is cut and lower-cased, and the result can be joined to a raw table
 * name.
 */
#include "framework/content/LanguageHelper.h"

#include <array>

#include "framework/core/UtilityText.h"

namespace Pellimorne::Framework::LanguageManager {

namespace {

// The position is the language code, so inserting or reordering entries would change what a stored
// code means. Chinese stands at both 6 and 40.
constexpr std::array<std::string_view, 43> kNames = {
    "Afrikaans", "Arabic",        "Basque",     "Belarusian", "Bulgarian",  "Catalan",
    "Chinese",   "Czech",         "Danish",     "Dutch",      "English",    "Estonian",
    "Faroese",   "Finnish",       "French",     "German",     "Greek",      "Hebrew",
    "Hungarian", "Icelandic",     "Indonesian", "Italian",    "Japanese",   "Korean",
    "Latvian",   "Lithuanian",    "Norwegian",  "Polish",     "Portuguese", "Romanian",
    "Russian",   "SerboCroatian", "Slovak",     "Slovenian",  "Spanish",    "Swedish",
    "Thai",      "Turkish",       "Ukrainian",  "Vietnamese", "Chinese",    "ChineseTraditional",
    "English"};

}  // namespace

std::string LanguageHelper::FormatTableName(std::string_view rawName, std::string_view identifier) {
    return Utility::Text::Format("{0}_{1}", rawName, identifier);
}

std::string_view LanguageHelper::LanguageName(int32_t code) {
    // The empty view passes through SetLang and comes out as an empty identifier.
    if (code < 0 || code >= static_cast<int32_t>(kNames.size())) return {};
    return kNames[static_cast<size_t>(code)];
}

std::string LanguageHelper::GetLangugeIdentifier(int32_t code) {
    return SetLang(LanguageName(code));
}

std::string LanguageHelper::SetLang(std::string_view name) {
    size_t cut = name.find('_');
    // A cut at position 0 would leave nothing, so "_Odd" becomes "_odd" while "Serbo_Croatian"
    // becomes "serbo".
    if (cut != std::string_view::npos && cut > 0) name = name.substr(0, cut);
    std::string id(name);
    for (char& c : id)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return id;
}

}  // namespace Pellimorne::Framework::LanguageManager
