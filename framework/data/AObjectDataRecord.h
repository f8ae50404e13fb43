#pragma once

#include <string>

#include "engine/TypeInfo.h"

namespace Pellimorne::Framework {

// One object persisted as JSON under one key of the data-record module.
class AObjectDataRecord {
    PELLI_TYPE_ROOT(AObjectDataRecord, "Pellimorne.Framework.AObjectDataRecord")
public:
    virtual ~AObjectDataRecord() = default;

    // The class of the stored object.
    virtual const Engine::TypeInfo& DataType() const = 0;
    virtual std::string KeyName() const = 0;
    virtual void LoadData() = 0;
    virtual void SaveData() = 0;
    virtual void ResetData() = 0;
    virtual void DeleteData() = 0;
    virtual void OnLoadDataFinish() {}
};

}  // namespace Pellimorne::Framework
