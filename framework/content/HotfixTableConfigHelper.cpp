/*
 * Loads the hot-fix table asset in the background and keeps its texts and type name lists for
 * lookup by key. Loading runs from the path through the request to HoldTexts; GetText then reads
 * what is held, and GetDecryptText deciphers the result of GetText. A missing asset or a text that
 * can't be deciphered is logged, not thrown to the caller.
 */
#include "framework/content/HotfixTableConfigHelper.h"

#include <exception>

#include "framework/content/Assets.h"
#include "framework/content/HotfixTableJsonConfig.h"
#include "framework/content/TableConfigHelper.h"
#include "framework/content/TablePathConfig.h"
#include "framework/content/TableText.h"
#include "framework/core/Log.h"
#include "framework/core/UtilityText.h"

namespace Pellimorne::Framework::Hotfix {

using TableConfig::TableText;

std::string HotfixTableConfigHelper::GetHotfixTableConfigObjectPath() {
    // With the export name "table_json_config" the file is "table_json_config_hotfix.asset"; the
    // name is asked for on each call.
    return Utility::Text::Format(
        std::string(TableConfig::TableConfigHelper::kTableConfigFolder) + "/{0}_hotfix.asset",
        TableConfig::TablePathConfig::S_ExportTableConfigFile());
}

void HotfixTableConfigHelper::LoadHotfixTableConfig(std::function<void()> loadFinish) {
    std::string path = GetHotfixTableConfigObjectPath();
    auto request = vaxo::Assets::LoadAssetAsync(path, HotfixTableJsonConfig::StaticType());
    // The path and callback are captured by value because completion may come after this function
    // has returned.
    request->completed += [this, path, loadFinish](vaxo::AssetRequest& completed) {
        auto asset = completed.GetAsset<HotfixTableJsonConfig>();
        if (asset)
            HoldTexts(*asset);
        else
            Log::Error(
                "load hotfix table asset fail: " + path +
                (completed.error().empty() ? std::string() : " (" + completed.error() + ")"));
        // Comes after HoldTexts, which has by then filled this object's own strings, and runs for
        // a failed request too.
        vaxo::Assets::UnloadAsset(completed.shared_from_this());
        // Also called when the load failed, in which case the earlier texts, if there were any,
        // are still held.
        if (loadFinish) loadFinish();
    };
}

void HotfixTableConfigHelper::HoldTexts(const HotfixTableJsonConfig& asset) {
    // The texts and the three lists are replaced together, so they come from the same set.
    m_hotfixConfigDict = TableText::Hold(asset, nullptr);
    m_preLoadTypeString = asset.PreLoadTableConfig;
    m_delayLoadTypeString = asset.DelayLoadTableConfig;
    m_languageRelatedTypeString = asset.LanguageRelatedTableConfig;
}

std::optional<std::string> HotfixTableConfigHelper::GetText(std::string_view key) const {
    if (!m_hotfixConfigDict) {
        Log::Error("HotfixConfigDict is null");
        return std::nullopt;
    }
    // An unknown key gives none without a log entry. A found text is returned as a copy, so it
    // outlives the next load.
    const std::string* text = TableText::Find(*m_hotfixConfigDict, key);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::optional<std::string> HotfixTableConfigHelper::GetDecryptText(std::string_view key) const {
    auto text = GetText(key);
    if (!text) return std::nullopt;
    // Deciphering may throw; the exception is logged here and becomes none, the same answer as for
    // an unknown key.
    try {
        return TableText::Decipher(key, *text);
    } catch (const std::exception& e) {
        Log::Error(TableText::Describe(e));
        return std::nullopt;
    }
}

}  // namespace Pellimorne::Framework::Hotfix
