/*
 * Creates a record for each registry entry, loads it and files it by the class of its data; the
 * bulk calls then walk that list in order. Before LoadDatas() the list is empty, so bulk calls do
 * nothing and lookups give null.
 */
#include "framework/data/AppDataHelper.h"

#include <algorithm>

#include "framework/data/AppDataAttribute.h"

namespace Pellimorne::Framework {

void AppDataHelper::LoadDatas() {
    // Destroys the records of an earlier load, so pointers from GetController end here.
    allData.clear();
    for (const auto& entry : AppDataAttribute::Types().Entries()) {
        std::unique_ptr<AObjectDataRecord> record = entry.create();
        // Loading precedes the duplicate check, so a record that is replaced later has still run
        // its LoadData.
        record->LoadData();
        const Engine::TypeInfo* type = &record->DataType();
        auto same = std::find_if(allData.begin(), allData.end(),
                                 [&](const auto& filed) { return filed.first == type; });
        if (same != allData.end())
            same->second = std::move(record);
        else
            allData.emplace_back(type, std::move(record));
    }
}

void AppDataHelper::SaveDatas() {
    for (auto& [type, record] : allData) record->SaveData();
}

void AppDataHelper::ResetDatas() {
    for (auto& [type, record] : allData) record->ResetData();
}

void AppDataHelper::DeleteDatas() {
    for (auto& [type, record] : allData) record->DeleteData();
}

// Compares addresses, so a data class must have a single TypeInfo object.
AObjectDataRecord* AppDataHelper::GetController(const Engine::TypeInfo& type) const {
    for (const auto& [filed, record] : allData)
        if (filed == &type) return record.get();
    return nullptr;
}

}  // namespace Pellimorne::Framework
