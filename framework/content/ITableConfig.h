#pragma once

#include <cstdint>

#include "engine/TypeInfo.h"

namespace Pellimorne::Framework::TableConfig {

// One row of a table, keyed by its Id. Reset derives the working fields from the raw ones right
// after the row was read and before it is filed.
class ITableConfig {
    PELLI_TYPE_ROOT(ITableConfig, "Pellimorne.Framework.TableConfig.ITableConfig")
public:
    virtual ~ITableConfig() = default;
    virtual int32_t Id() const = 0;
    virtual void SetId(int32_t value) = 0;
    virtual void Reset() = 0;
};

}  // namespace Pellimorne::Framework::TableConfig
