#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/content/ATableConfigCategory.h"
#include "framework/content/LanguageTableConfig.h"

namespace Pellimorne::Framework::TableConfig {

// The language table. Besides the rows of the default table by Id it keeps, for the whole
// process, the texts of the current language by key and the loading tips.
class LanguageTableConfigCategory : public ATableConfigCategory<LanguageTableConfig> {
    PELLI_TYPE(LanguageTableConfigCategory,
               "Pellimorne.Framework.TableConfig.LanguageTableConfigCategory")
public:
    static constexpr std::string_view kTableName = "LanguageTableConfig";
    static constexpr std::string_view kLoadingTipKey = "Lan_LoadingTip";

    using ATableConfigCategory<LanguageTableConfig>::TryGet;

    // Reads the default table into the rows by Id, then the current language's table (or the
    // default one when the asset has none) into the texts by key.
    void BeginInit() override;

    // The text of key: empty for an invalid key, the key itself when no text has it.
    static std::string Get(std::string_view key);
    static std::string GetFormat(std::string_view key, const std::vector<std::any>& args);
    static std::string GetRandomLoadingTip();
    static std::shared_ptr<LanguageTableConfig> TryGet(std::string_view key);
    static std::string QueryString(std::string_view key, std::string_view defaultValue);
    // False for a missing or empty text and for "-1", "null", "Null" and "NULL".
    static bool IsConfigStringValid(const std::optional<std::string_view>& value);

    static const std::vector<std::string>& LoadingTips() { return m_loadingTipsList; }

private:
    using KeyDict = std::unordered_map<std::string, std::shared_ptr<LanguageTableConfig>>;
    static inline std::optional<KeyDict> keyDict;
    static inline std::vector<std::string> m_loadingTipsList;
};

}  // namespace Pellimorne::Framework::TableConfig
