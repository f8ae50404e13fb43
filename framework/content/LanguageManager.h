/*
 * Holds the current language as a code and its matching identifier, and answers text lookups in
 * it. Init has to run before the language table is read, since the table picks its text by the
 * identifier, which is empty until then. The per-frame update and the shutdown have nothing to do
 * here.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/content/ILanguageManager.h"
#include "framework/core/PellimorneFrameworkModule.h"

namespace Pellimorne::Framework::LanguageManager {

// The language module. The chosen language is kept in the preferences store; without a choice the
// phone's system language is followed, and an unknown one reads as English.
class LanguageManager : public PellimorneFrameworkModule, public ILanguageManager {
    PELLI_TYPE(LanguageManager, "Pellimorne.Framework.LanguageManager.LanguageManager")
public:
    // Both codes are positions in LanguageHelper's name array and must stay in step with it.
    static constexpr int32_t kUnknown = 42;
    static constexpr int32_t kEnglish = 10;

    int32_t Priority() const override { return 10; }
    void Update(float, float) override {}
    void Shutdown() override {}

    void Init() override { CheckLanguageEnvironment(); }
    int32_t GetCurrentLanguage() const override { return CurrentLanguage; }
    int32_t GetSystemLanguage() const override;
    std::string GetLangugeIdentifier() const override { return LangugeIdentifier; }
    void SwitchLanguage(int32_t language) override;
    std::vector<std::string> GetHowManyLanguageConfigHave() override;
    std::string GetValue(std::string_view key) const override;
    std::string GetFormatValue(std::string_view key,
                               const std::vector<std::any>& args) const override;
    std::string GetOneRandomTip() const override;
    std::string PrefixGetValue(std::string_view prefix, std::string_view key) const override;
    std::string PrefixGetFormatValue(std::string_view prefix, std::string_view key,
                                     const std::vector<std::any>& args) const override;

private:
    void CheckLanguageEnvironment();
    void CheckHowManyLanguageConfigHave();

    // Set together with CurrentLanguage in CheckLanguageEnvironment, so that the two agree once
    // Init has run.
    std::string LangugeIdentifier;
    int32_t CurrentLanguage = kUnknown;
    // Empty until the first request for the list; afterwards it is not rebuilt.
    std::optional<std::vector<std::string>> LanguagesHave;
};

}  // namespace Pellimorne::Framework::LanguageManager
