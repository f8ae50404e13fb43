/*
 * Passes text lookups and language switching on to the language module, without caching any text
 * or the current language here. Awake fetches the module and runs its Init, after which callers
 * read texts by key, optionally with a prefix or with format arguments. The calls go through M(),
 * which throws when the module was missing at startup.
 */
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/FrameworkComponent.h"
#include "framework/content/ILanguageManager.h"

namespace Pellimorne::AppComponent {

// The app's access to the language texts.
class LanguageComponent : public FrameworkComponentOf<LanguageComponent> {
    PELLI_TYPE(LanguageComponent, "Pellimorne.AppComponent.LanguageComponent")
public:
    void Awake() override;

    // Awake has already done this once; calling it again repeats the module's own initialization.
    void Init() { M().Init(); }
    int32_t GetCurrentLanguage() const { return M().GetCurrentLanguage(); }
    int32_t GetSystemLanguage() const { return M().GetSystemLanguage(); }
    std::string GetLangugeIdentifier() const { return M().GetLangugeIdentifier(); }
    void SwitchLanguage(int32_t language) { M().SwitchLanguage(language); }
    std::vector<std::string> GetHowManyLanguageConfigHave() {
        return M().GetHowManyLanguageConfigHave();
    }
    std::string GetValue(std::string_view key) const { return M().GetValue(key); }
    // The arguments are type-erased, so the compiler does not check their number or types against
    // the text stored under the key.
    std::string GetFormatValue(std::string_view key, const std::vector<std::any>& args) const {
        return M().GetFormatValue(key, args);
    }
    std::string GetOneRandomTip() const { return M().GetOneRandomTip(); }
    std::string PrefixGetValue(std::string_view prefix, std::string_view key) const {
        return M().PrefixGetValue(prefix, key);
    }
    std::string PrefixGetFormatValue(std::string_view prefix, std::string_view key,
                                     const std::vector<std::any>& args) const {
        return M().PrefixGetFormatValue(prefix, key, args);
    }

private:
    static constexpr const char* kMissing = "Language manager is invalid.";
    Framework::LanguageManager::ILanguageManager& M() const {
        return Require(m_languageManager, kMissing);
    }

    // Borrowed from the module registry. A null here has already been logged by Awake, and becomes
    // an exception on the first call through M().
    Framework::LanguageManager::ILanguageManager* m_languageManager = nullptr;
};

}  // namespace Pellimorne::AppComponent
