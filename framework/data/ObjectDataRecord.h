#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/FrameworkBoot.h"
#include "framework/core/Log.h"
#include "framework/core/PellimorneFrameworkException.h"
#include "framework/data/AObjectDataRecord.h"
#include "framework/data/IDataRecordManager.h"
#include "framework/data/IObjectDataRecord.h"

namespace Pellimorne::Framework {

// The record of one object of data class T, stored under T's full name followed by the alias.
template <class T>
class ObjectDataRecord : public AObjectDataRecord {
    static_assert(std::is_base_of_v<IObjectDataRecord, T>,
                  "a record's data implements IObjectDataRecord");

public:
    ObjectDataRecord() = default;
    explicit ObjectDataRecord(std::string_view alias) : m_alias(alias) {}

    const Engine::TypeInfo& DataType() const override { return T::StaticType(); }
    std::string KeyName() const override { return std::string(T::StaticType().fullName) + m_alias; }
    void SetAliasKeyname(std::string_view alias) { m_alias = alias; }

    T& Data() { return m_data; }
    const T& Data() const { return m_data; }

    void LoadData() override {
        m_mgr = nullptr;
        Manager();
        const std::string key = KeyName();
        if (m_mgr->HasKey(key)) {
            if (auto stored = m_mgr->GetObject<T>(key)) {
                m_data = std::move(*stored);
            } else {
                // The stored text is kept beside the record before a fresh one replaces it.
                Log::Error("The record '" + key + "' cannot be read; it starts afresh and the " +
                           "stored text is kept as '" + key + ".bad'");
                m_mgr->SetString(key + ".bad", m_mgr->GetString(key));
                ResetData();
                return;
            }
        } else {
            m_data = T();
            m_data.InitializeData();
            SaveData();
        }
        m_data.OnLoadDataFinish();
        OnLoadDataFinish();
    }

    // Into the store's memory; the file is written by a save of the store.
    void SaveData() override { Manager().SetObject(KeyName(), m_data); }

    void ResetData() override {
        m_data = T();
        m_data.InitializeData();
        m_data.OnLoadDataFinish();
        OnLoadDataFinish();
        SaveData();
    }

    // Removes the key; the object stays in memory.
    void DeleteData() override { Manager().DeleteKey(KeyName()); }

protected:
    IDataRecordManager& Manager() {
        if (!m_mgr) m_mgr = FrameworkBoot::GetModule<IDataRecordManager>();
        if (!m_mgr) throw PellimorneFrameworkException("DataRecord manager is invalid.");
        return *m_mgr;
    }

    IDataRecordManager* m_mgr = nullptr;
    std::string m_alias;
    T m_data;
};

}  // namespace Pellimorne::Framework
