#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Routine.h"
#include "framework/content/ITableConfigHelper.h"
#include "framework/content/TableJsonConfig.h"

namespace Pellimorne::Framework::TableConfig {

// The table loader. The table asset is read once (InitLoad); the pre-read tables are parsed at
// once, the delayed ones one per pause; FinishLoad drops the held texts. A language switch reads
// the asset again for the language table and the tables that depend on it. Every phase ends with
// its event, fired through the event module, so handlers run at its next update.
//
// A table that cannot be read (missing text, a text that does not decipher, a bad or duplicate
// line, a failing lookup of its category) is logged with its reason and the phase goes on with the
// next table, so start-up never stalls on bad content.
class TableConfigHelper : public ITableConfigHelper {
public:
    static constexpr std::string_view kTableConfigFolder =
        "Assets/Res/AssetBundle/FileBundle/TableConfig";

    TableConfigHelper();
    ~TableConfigHelper() override;

    TypeNames GetPreLoadTypesStringArray() const override { return PreLoadTypeString; }
    TypeNames GetDelayLoadTypesStringArray() const override { return DelayLoadTypeString; }
    TypeNames GetLanguageRelatedLoadTypesStringArray() const override {
        return LanguageRelatedTypeString;
    }
    void SetLoadTableTypes(std::vector<TableType> preLoad, std::vector<TableType> delayLoad,
                           std::vector<TableType> languageRelatedLoad) override;
    void InitLoad() override;
    void SingleLoad(TableType tableType) override;
    void PreRead() override;
    void OnTablePreReadFinish() override {}
    void DelayRead() override;
    void DelayRead(int32_t miliSeconds) override;
    void OnTableDelayReadFinish() override { FinishLoad(); }
    void LanguageTableRead(const std::string& tableName) override;
    void OnLanguageTableReadFinish() override { LanguageRelatedRead(100); }
    void LanguageRelatedRead() override;
    void LanguageRelatedRead(int32_t miliSeconds) override;
    void OnLanguageRelatedReadFinish() override { FinishLoad(); }
    void FinishLoad() override;

    TableRecord GetOne(TableType type) const override;
    TableRecord Get(TableType type, int32_t id) const override;
    TableRecord TryGet(TableType type, int32_t id) const override;
    std::vector<TableRecord> GetAll(TableType type) const override;
    ATableConfigCategory<>* GetCategory(TableType type) const override;
    bool IsTableReadFinish() const override { return m_IsTableReadFinish; }
    bool IsTablePreReadFinish() const override { return m_IsTablePreReadFinish; }

    using ITableConfigLoader::Get;
    using ITableConfigLoader::GetAll;
    using ITableConfigLoader::GetCategory;
    using ITableConfigLoader::GetOne;
    using ITableConfigLoader::TryGet;

    // The project path of the table asset.
    static std::string GetTableConfigObjectPath();
    // The held text of that name (deframed, still enciphered when encryption is on); none when the
    // held texts lack it; with no texts held at all it logs "ConfigDict is null" and gives none.
    static std::optional<std::string> GetText(std::string_view key);
    // The names of the held texts in the order they were filed; empty when none are held.
    static std::vector<std::string> GetTextNames();
    // The row type a phase-list name stands for (a full type name, or a simple one); null, with
    // the lookup error logged, when no table has it.
    static TableType ResolveTableType(std::string_view name);

    // Where the table asset comes from: the asset system unless a source is set here. A set source
    // is asked for the asset by its project path and answers at once (null: it could not be
    // loaded); tests use it to hand in tables of their own. An empty source restores the default.
    using AssetSource =
        std::function<std::shared_ptr<const TableJsonConfig>(const std::string& path)>;
    static void SetAssetSource(AssetSource source);

    // Replaces the held texts with the asset's texts chosen by `keep` (all when empty).
    static void HoldTexts(const TableJsonConfig& asset,
                          const std::function<bool(const std::string&)>& keep);

private:
    using Categories = std::vector<std::pair<TableType, std::unique_ptr<ATableConfigCategory<>>>>;

    ATableConfigCategory<>* Find(TableType type) const;
    ATableConfigCategory<>& Require(TableType type) const;
    // BeginInit then EndInit of the category of `type`; failures are logged, never thrown.
    void ReadCategory(TableType type, const std::vector<std::string>* names, size_t index,
                      size_t count);
    Engine::Task ReadWithPauses(std::vector<TableType> types, TypeNames names, int32_t miliSeconds,
                                bool languageRelated, std::weak_ptr<int> alive);
    void EndDelayedPhase(bool languageRelated);
    // Reads the table asset and calls done with it (null when it could not be loaded, logged):
    // at once when synchronous, else when the asset request completes while the helper lives.
    void LoadTableAsset(bool synchronous, std::function<void(const TableJsonConfig*)> done);
    static AssetSource& Source();

    bool m_IsTablePreReadFinish = false;
    bool m_IsTableReadFinish = false;
    Categories allConfig;
    std::vector<TableType> PreLoadType;
    std::vector<TableType> DelayLoadType;
    std::vector<TableType> LanguageRelatedType;
    TypeNames PreLoadTypeString;
    TypeNames DelayLoadTypeString;
    TypeNames LanguageRelatedTypeString;
    // Cleared when the helper goes, so that pending pauses and loads end quietly.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Pellimorne::Framework::TableConfig
