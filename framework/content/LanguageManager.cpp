/*
 * Decides which language is current, persists a change of it and announces the change as an event.
 * Init and SwitchLanguage both end in CheckLanguageEnvironment, which derives the code and the
 * identifier together from the preferences store. Text lookups go to the static language table,
 * which asks this module for the identifier while it is being read, so a switch alone does not
 * alter the texts already loaded.
 */
#include "framework/content/LanguageManager.h"

#include <algorithm>

#include "engine/Application.h"
#include "framework/content/LanguageHelper.h"
#include "framework/content/LanguageTableConfigCategory.h"
#include "framework/content/OnLanguageChangeEventArgs.h"
#include "framework/content/TableConfigHelper.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/core/FrameworkConstant.h"
#include "framework/core/IEventManager.h"
#include "framework/core/Log.h"
#include "framework/data/FileBasedPrefs.h"

namespace Pellimorne::Framework::LanguageManager {

using TableConfig::LanguageTableConfigCategory;

int32_t LanguageManager::GetSystemLanguage() const {
    return static_cast<int32_t>(Engine::Application::GetSystemLanguage());
}

void LanguageManager::CheckLanguageEnvironment() {
    // The default -1 marks a missing choice, and a negative stored code is treated the same way.
    // The unknown check comes after the fallback, so it covers a stored 42 as well as an unknown
    // system language.
    int32_t code = FileBasedPrefs::GetInt(FrameworkConstant::PrefsKey::LANGUAGE_SET, -1);
    if (code < 0) code = GetSystemLanguage();
    if (code == kUnknown) code = kEnglish;
    CurrentLanguage = code;
    LangugeIdentifier = LanguageHelper::GetLangugeIdentifier(code);
}

void LanguageManager::SwitchLanguage(int32_t language) {
    // The comparison is with the resolved code: after a switch to 42 the current language is 10,
    // so asking for 10 next does nothing.
    if (language == CurrentLanguage) return;
    CurrentLanguage = language;
    FileBasedPrefs::SetInt(FrameworkConstant::PrefsKey::LANGUAGE_SET, language);
    // Runs after the store was written, because it reads the code back from there; this also sets
    // the identifier that the event carries.
    CheckLanguageEnvironment();
    auto* events = FrameworkBoot::Event();
    // By now the switch is stored and in force; without an event manager only the announcement is
    // lost.
    if (events == nullptr) {
        Log::Error("Event manager is invalid.");
        return;
    }
    events->Fire(OnLanguageChangeEventArgs::EventId(),
                 OnLanguageChangeEventArgs::Create(LangugeIdentifier));
}

std::vector<std::string> LanguageManager::GetHowManyLanguageConfigHave() {
    // The list is built on the first call and kept, so texts held later do not show up in it.
    if (!LanguagesHave) CheckHowManyLanguageConfigHave();
    return *LanguagesHave;
}

void LanguageManager::CheckHowManyLanguageConfigHave() {
    std::vector<std::string> languages;
    for (const auto& name : TableConfig::TableConfigHelper::GetTextNames()) {
        if (name.find(LanguageTableConfigCategory::kTableName) == std::string::npos) continue;
        // Takes the part between the first and second underscore, or up to the end:
        // "LanguageTableConfig_english" gives "english". The default table has no underscore and
        // is skipped.
        size_t cut = name.find('_');
        if (cut == std::string::npos) continue;
        size_t next = name.find('_', cut + 1);
        languages.push_back(
            name.substr(cut + 1, next == std::string::npos ? next : next - cut - 1));
    }
    if (std::find(languages.begin(), languages.end(), "English") == languages.end())
        languages.emplace_back("English");
    LanguagesHave = std::move(languages);
}

std::string LanguageManager::GetValue(std::string_view key) const {
    return LanguageTableConfigCategory::Get(key);
}

std::string LanguageManager::GetFormatValue(std::string_view key,
                                            const std::vector<std::any>& args) const {
    return LanguageTableConfigCategory::GetFormat(key, args);
}

std::string LanguageManager::GetOneRandomTip() const {
    return LanguageTableConfigCategory::GetRandomLoadingTip();
}

std::string LanguageManager::PrefixGetValue(std::string_view prefix, std::string_view key) const {
    // The joined key contains an underscore, so it can never be one of the invalid keys; without a
    // text the whole joined key comes back, prefix included.
    return GetValue(std::string(prefix) + "_" + std::string(key));
}

std::string LanguageManager::PrefixGetFormatValue(std::string_view prefix, std::string_view key,
                                                  const std::vector<std::any>& args) const {
    return GetFormatValue(std::string(prefix) + "_" + std::string(key), args);
}

}  // namespace Pellimorne::Framework::LanguageManager
