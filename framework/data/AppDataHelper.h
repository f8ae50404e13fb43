#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/TypeInfo.h"
#include "framework/core/Singleton.h"
#include "framework/data/AObjectDataRecord.h"

namespace Pellimorne::Framework {

// The app's object records as one set: created and loaded from the AppDataAttribute registry,
// filed by their data class (a later record of the same class replaces the earlier one).
class AppDataHelper : public Singleton<AppDataHelper> {
public:
    void LoadDatas();
    void SaveDatas();
    void ResetDatas();
    void DeleteDatas();

    // The record filed under the data class, or null.
    AObjectDataRecord* GetController(const Engine::TypeInfo& type) const;
    // The record of data class H as an E; null when none is filed, std::bad_cast when it is not
    // an E.
    template <class H, class E>
    static E* GetController() {
        AObjectDataRecord* record = Instance()->GetController(H::StaticType());
        return record ? &dynamic_cast<E&>(*record) : nullptr;
    }

private:
    std::vector<std::pair<const Engine::TypeInfo*, std::unique_ptr<AObjectDataRecord>>> allData;
};

}  // namespace Pellimorne::Framework
