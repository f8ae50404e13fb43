#pragma once

#include "engine/TypeInfo.h"

namespace Pellimorne::Framework {

// The data object of an object record. Each data class names itself with PELLI_TYPE (its full
// name is the storage key) and converts to and from JSON through nlohmann's to_json/from_json.
class IObjectDataRecord {
    PELLI_TYPE_ROOT(IObjectDataRecord, "Pellimorne.Framework.IObjectDataRecord")
public:
    virtual ~IObjectDataRecord() = default;
    // Fills a fresh object with its first values.
    virtual void InitializeData() = 0;
    // Runs after every load or reset.
    virtual void OnLoadDataFinish() = 0;
};

}  // namespace Pellimorne::Framework
