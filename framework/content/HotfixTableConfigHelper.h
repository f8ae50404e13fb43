#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/Singleton.h"

namespace Pellimorne::Framework::Hotfix {

class HotfixTableJsonConfig;

// Reads the hot-fix table set and hands its texts, taken out of their frames and on request
// deciphered, to the script layer, which parses them itself. The texts stay until the next load.
class HotfixTableConfigHelper : public Singleton<HotfixTableConfigHelper> {
public:
    using Texts = std::vector<std::pair<std::string, std::string>>;

    static std::string GetHotfixTableConfigObjectPath();

    // Reads the set asynchronously; loadFinish (may be empty) runs once the texts are held.
    void LoadHotfixTableConfig(std::function<void()> loadFinish);
    // Files the set's texts in place of the held ones.
    void HoldTexts(const HotfixTableJsonConfig& asset);

    // The held text of that name, or none; before any load it logs "HotfixConfigDict is null".
    std::optional<std::string> GetText(std::string_view key) const;
    // The held text deciphered with the table key pair when table encryption is on.
    std::optional<std::string> GetDecryptText(std::string_view key) const;

    const std::optional<Texts>& HotfixConfigDict() const { return m_hotfixConfigDict; }
    const std::vector<std::string>& PreLoadTypeString() const { return m_preLoadTypeString; }
    const std::vector<std::string>& DelayLoadTypeString() const { return m_delayLoadTypeString; }
    const std::vector<std::string>& LanguageRelatedTypeString() const {
        return m_languageRelatedTypeString;
    }

private:
    std::optional<Texts> m_hotfixConfigDict;
    std::vector<std::string> m_preLoadTypeString;
    std::vector<std::string> m_delayLoadTypeString;
    std::vector<std::string> m_languageRelatedTypeString;
};

}  // namespace Pellimorne::Framework::Hotfix
