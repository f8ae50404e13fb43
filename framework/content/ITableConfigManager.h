/*
 * Gives callers one module through which a table loader is installed and then driven. The phases
 * and queries come from ITableConfigLoader, so code written against that type can take the module
 * or a loader; the type-list operations, which belong to ITableConfigHelper, are redeclared here
 * under Helper names.
 */
#pragma once

#include <memory>

#include "framework/content/ITableConfigHelper.h"
#include "framework/core/PellimorneFrameworkModule.h"

namespace Pellimorne::Framework::TableConfig {

// The table-configuration module: holds the table loader and passes every operation on to it.
class ITableConfigManager : public ITableConfigLoader {
    PELLI_INTERFACE(ITableConfigManager, "Pellimorne.Framework.TableConfig.ITableConfigManager")
public:
    virtual ~ITableConfigManager() = default;

    virtual void SetTableConfigHelper(std::shared_ptr<ITableConfigHelper> tableConfigHelper) = 0;
    virtual void SetHelperLoadTableTypes(std::vector<TableType> preLoad,
                                         std::vector<TableType> delayLoad,
                                         std::vector<TableType> languageRelatedLoad) = 0;
    // An empty optional differs from a list without names.
    virtual TypeNames GetHelperPreLoadTypesStringArray() const = 0;
    virtual TypeNames GetHelperDelayLoadTypesStringArray() const = 0;
    virtual TypeNames GetHelperLanguageRelatedLoadTypesStringArray() const = 0;
};

}  // namespace Pellimorne::Framework::TableConfig
