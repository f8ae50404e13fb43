/*
 * Declares the module through which other code loads tables and queries their rows, whichever
 * helper does the work. It joins the framework's module interface to the table manager interface,
 * and its only state is a shared pointer to that helper. The helper has to be set before the first
 * load, because calls made without one are not kept for later.
 */
#pragma once

#include <memory>

#include "framework/content/ITableConfigManager.h"
#include "framework/core/PellimorneFrameworkModule.h"

namespace Pellimorne::Framework::TableConfig {

// The table-configuration module: every operation goes to its helper. Without a helper the
// operations log and give none, false or an empty list.
class TableConfigManager : public PellimorneFrameworkModule, public ITableConfigManager {
    PELLI_TYPE(TableConfigManager, "Pellimorne.Framework.TableConfig.TableConfigManager")
public:
    int32_t Priority() const override { return 60; }
    // Nothing is done per frame here; the pauses between delayed tables are the helper's work.
    void Update(float, float) override {}
    // Leaves the helper in place; the module's share of it ends with the object or when another is
    // set.
    void Shutdown() override {}

    void SetTableConfigHelper(std::shared_ptr<ITableConfigHelper> tableConfigHelper) override;
    void SetHelperLoadTableTypes(std::vector<TableType> preLoad, std::vector<TableType> delayLoad,
                                 std::vector<TableType> languageRelatedLoad) override;
    TypeNames GetHelperPreLoadTypesStringArray() const override;
    TypeNames GetHelperDelayLoadTypesStringArray() const override;
    TypeNames GetHelperLanguageRelatedLoadTypesStringArray() const override;

    void InitLoad() override;
    void SingleLoad(TableType tableType) override;
    void PreRead() override;
    void OnTablePreReadFinish() override;
    void DelayRead() override;
    void DelayRead(int32_t miliSeconds) override;
    void OnTableDelayReadFinish() override;
    void LanguageTableRead(const std::string& tableName) override;
    void OnLanguageTableReadFinish() override;
    void LanguageRelatedRead() override;
    void LanguageRelatedRead(int32_t miliSeconds) override;
    void OnLanguageRelatedReadFinish() override;
    void FinishLoad() override;
    // Declaring these names hides the overloads inherited under the same names, so the
    // using-declarations below bring them back. Calls such as Get<ItemTableConfig>(1) on the
    // manager need them.
    TableRecord GetOne(TableType type) const override;
    TableRecord Get(TableType type, int32_t id) const override;
    TableRecord TryGet(TableType type, int32_t id) const override;
    std::vector<TableRecord> GetAll(TableType type) const override;
    ATableConfigCategory<>* GetCategory(TableType type) const override;
    bool IsTableReadFinish() const override;
    bool IsTablePreReadFinish() const override;

    using ITableConfigLoader::Get;
    using ITableConfigLoader::GetAll;
    using ITableConfigLoader::GetCategory;
    using ITableConfigLoader::GetOne;
    using ITableConfigLoader::TryGet;

private:
    // The helper, or null with the error logged.
    ITableConfigHelper* Helper() const;

    // Null until set. Ownership is shared, so whoever supplied the helper may go on using it
    // directly.
    std::shared_ptr<ITableConfigHelper> m_tableConfigHelper;
};

}  // namespace Pellimorne::Framework::TableConfig
