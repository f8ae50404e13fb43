#pragma once

#include <memory>

#include "framework/content/ITableConfigHelper.h"
#include "framework/core/PellimorneFrameworkModule.h"

namespace Pellimorne::Framework::TableConfig {

// The table-configuration module: holds the table loader and passes every operation on to it.
class ITableConfigManager : public TypedTableQueries<ITableConfigManager> {
    PELLI_INTERFACE(ITableConfigManager, "Pellimorne.Framework.TableConfig.ITableConfigManager")
public:
    virtual ~ITableConfigManager() = default;

    virtual void SetTableConfigHelper(std::shared_ptr<ITableConfigHelper> tableConfigHelper) = 0;
    virtual void SetHelperLoadTableTypes(std::vector<TableType> preLoad,
                                         std::vector<TableType> delayLoad,
                                         std::vector<TableType> languageRelatedLoad) = 0;
    virtual TypeNames GetHelperPreLoadTypesStringArray() const = 0;
    virtual TypeNames GetHelperDelayLoadTypesStringArray() const = 0;
    virtual TypeNames GetHelperLanguageRelatedLoadTypesStringArray() const = 0;

    virtual void InitLoad() = 0;
    virtual void SingleLoad(TableType tableType) = 0;
    virtual void PreRead() = 0;
    virtual void OnTablePreReadFinish() = 0;
    virtual void DelayRead() = 0;
    virtual void DelayRead(int32_t miliSeconds) = 0;
    virtual void OnTableDelayReadFinish() = 0;
    virtual void LanguageTableRead(const std::string& tableName) = 0;
    virtual void OnLanguageTableReadFinish() = 0;
    virtual void LanguageRelatedRead() = 0;
    virtual void LanguageRelatedRead(int32_t miliSeconds) = 0;
    virtual void OnLanguageRelatedReadFinish() = 0;
    virtual void FinishLoad() = 0;
    virtual TableRecord GetOne(TableType type) const = 0;
    virtual TableRecord Get(TableType type, int32_t id) const = 0;
    virtual TableRecord TryGet(TableType type, int32_t id) const = 0;
    virtual std::vector<TableRecord> GetAll(TableType type) const = 0;
    virtual ATableConfigCategory<>* GetCategory(TableType type) const = 0;
    virtual bool IsTableReadFinish() const = 0;
    virtual bool IsTablePreReadFinish() const = 0;

    using TypedTableQueries<ITableConfigManager>::GetOne;
    using TypedTableQueries<ITableConfigManager>::Get;
    using TypedTableQueries<ITableConfigManager>::TryGet;
    using TypedTableQueries<ITableConfigManager>::GetAll;
    using TypedTableQueries<ITableConfigManager>::GetCategory;
};

}  // namespace Pellimorne::Framework::TableConfig
