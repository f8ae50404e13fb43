/*
 * Builds the key-to-text dictionary of the current language and answers lookups from it. BeginInit
 * picks the text named after the language identifier, or else the default one, deciphers it and
 * files each line by its key, gathering the loading tips on the way. The dictionary and the tips
 * are static, so the lookups need no instance, and they are replaced whenever the table is read
 * again.
 */
#include "framework/content/LanguageTableConfigCategory.h"

#include <algorithm>
#include <stdexcept>

#include "framework/content/ILanguageManager.h"
#include "framework/content/LanguageHelper.h"
#include "framework/content/TableConfigHelper.h"
#include "framework/content/TableRowJson.h"
#include "framework/content/TableText.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/core/PellimorneFrameworkException.h"
#include "framework/core/RandomHelper.h"
#include "framework/core/UtilityText.h"

namespace Pellimorne::Framework::TableConfig {

namespace {

// Without a language module the identifier is empty, which normally leads BeginInit to the default
// table.
std::string CurrentIdentifier() {
    auto* language = FrameworkBoot::GetModule<LanguageManager::ILanguageManager>();
    return language ? language->GetLangugeIdentifier() : std::string();
}

}  // namespace

void LanguageTableConfigCategory::BeginInit() {
    // The base's rows, found by Id, are separate from the keys filled below: those rows can hold
    // the default text while the keys give the English one.
    ATableConfigCategory<LanguageTableConfig>::BeginInit();

    // Emptied before the text is looked up, so after a failure below no key or tip of the previous
    // language remains.
    m_loadingTipsList.clear();
    keyDict.emplace();

    std::string name =
        LanguageManager::LanguageHelper::FormatTableName(kTableName, CurrentIdentifier());
    auto held = TableConfigHelper::GetText(name);
    if (!held || held->empty()) {
        // The name changes along with the text, because both the deciphering and the error message
        // use it.
        name = kTableName;
        held = TableConfigHelper::GetText(name);
    }
    if (!held)
        throw PellimorneFrameworkException("load config file fail, key: " + name,
                                           std::make_exception_ptr(std::runtime_error(
                                               "the table asset holds no text of that name")));

    std::string text = TableText::Decipher(name, *held);
    TableText::ForEachLine(text, [](std::string_view trimmed, std::string_view raw) {
        try {
            auto record = std::make_shared<LanguageTableConfig>();
            record->FromJson(TableRowJson::ParseObject(trimmed));
            // The insertion leaves an existing entry alone, so on a duplicate the first row stays,
            // and so do the rows filed before the error; later lines are not read.
            if (!keyDict->emplace(record->Key(), record).second)
                throw std::runtime_error("the key " + record->Key() + " is already in the table");
            // Any key containing the tip marker counts, and a text already in the list is not
            // added again.
            if (record->Key().find(kLoadingTipKey) != std::string::npos &&
                std::find(m_loadingTipsList.begin(), m_loadingTipsList.end(), record->Value()) ==
                    m_loadingTipsList.end())
                m_loadingTipsList.push_back(record->Value());
        } catch (const std::exception&) {
            // Quotes the untrimmed line and keeps the original exception as the cause.
            throw PellimorneFrameworkException("parser json fail: " + std::string(raw),
                                               std::current_exception());
        }
    });
}

bool LanguageTableConfigCategory::IsConfigStringValid(
    const std::optional<std::string_view>& value) {
    if (!value || value->empty()) return false;
    return *value != "-1" && *value != "null" && *value != "Null" && *value != "NULL";
}

std::string LanguageTableConfigCategory::Get(std::string_view key) {
    if (!IsConfigStringValid(key)) return {};
    if (keyDict) {
        auto it = keyDict->find(std::string(key));
        // A row with an empty text returns that empty text, not the key.
        if (it != keyDict->end()) return it->second->Value();
    }
    return std::string(key);
}

std::string LanguageTableConfigCategory::GetFormat(std::string_view key,
                                                   const std::vector<std::any>& args) {
    std::string text = Get(key);
    if (text.empty()) return text;
    return Utility::Text::Format(std::string_view(text), args);
}

std::string LanguageTableConfigCategory::GetRandomLoadingTip() {
    if (m_loadingTipsList.empty()) return {};
    int32_t index = RandomHelper::Range(0, static_cast<int32_t>(m_loadingTipsList.size()));
    // Turns an index outside the list into an empty tip instead of an invalid access.
    if (index < 0 || index >= static_cast<int32_t>(m_loadingTipsList.size())) return {};
    return m_loadingTipsList[static_cast<size_t>(index)];
}

std::shared_ptr<LanguageTableConfig> LanguageTableConfigCategory::TryGet(std::string_view key) {
    if (!keyDict) return nullptr;
    auto it = keyDict->find(std::string(key));
    return it == keyDict->end() ? nullptr : it->second;
}

// Unlike Get, a missing key gives the caller's default, and invalid spellings are not filtered out
// first.
std::string LanguageTableConfigCategory::QueryString(std::string_view key,
                                                     std::string_view defaultValue) {
    auto record = TryGet(key);
    return record ? record->Value() : std::string(defaultValue);
}

}  // namespace Pellimorne::Framework::TableConfig
