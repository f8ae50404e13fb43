#pragma once

#include <vector>

#include "framework/content/ITableConfigLoader.h"

namespace Pellimorne::Framework::TableConfig {

// The table loader: reads the table asset in its phases and answers the queries.
class ITableConfigHelper : public ITableConfigLoader {
public:
    // The three name lists of the table asset; none before it was read.
    virtual TypeNames GetPreLoadTypesStringArray() const = 0;
    virtual TypeNames GetDelayLoadTypesStringArray() const = 0;
    virtual TypeNames GetLanguageRelatedLoadTypesStringArray() const = 0;
    virtual void SetLoadTableTypes(std::vector<TableType> preLoad, std::vector<TableType> delayLoad,
                                   std::vector<TableType> languageRelatedLoad) = 0;
};

}  // namespace Pellimorne::Framework::TableConfig
