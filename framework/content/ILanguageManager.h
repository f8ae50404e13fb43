#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/PellimorneFrameworkModule.h"

namespace Pellimorne::Framework::LanguageManager {

// The language module: the current language, key lookups and loading tips.
class ILanguageManager {
    PELLI_INTERFACE(ILanguageManager, "Pellimorne.Framework.LanguageManager.ILanguageManager")
public:
    virtual ~ILanguageManager() = default;

    // Decides the language: the stored choice, else the system language (unknown reads as English).
    virtual void Init() = 0;
    virtual int32_t GetCurrentLanguage() const = 0;
    virtual int32_t GetSystemLanguage() const = 0;
    virtual std::string GetLangugeIdentifier() const = 0;
    // Stores the new language and announces it; the same language again does nothing.
    virtual void SwitchLanguage(int32_t language) = 0;
    virtual std::vector<std::string> GetHowManyLanguageConfigHave() = 0;
    // The text of the key: empty for an invalid key, the key itself when it has no text.
    virtual std::string GetValue(std::string_view key) const = 0;
    // The text of the key with its "{0}" ... placeholders filled from args.
    virtual std::string GetFormatValue(std::string_view key,
                                       const std::vector<std::any>& args) const = 0;
    virtual std::string GetOneRandomTip() const = 0;
    virtual std::string PrefixGetValue(std::string_view prefix, std::string_view key) const = 0;
    virtual std::string PrefixGetFormatValue(std::string_view prefix, std::string_view key,
                                             const std::vector<std::any>& args) const = 0;
};

}  // namespace Pellimorne::Framework::LanguageManager
