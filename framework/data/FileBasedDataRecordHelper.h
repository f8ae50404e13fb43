#pragma once

#include "framework/data/IDataRecordHelper.h"

namespace Pellimorne::Framework {

// Data records over the preferences file: each kind in its own list, objects as texts, so an
// int stored with SetInt is not found by GetString.
class FileBasedDataRecordHelper : public DataRecordHelperBase {
public:
    using DataRecordHelperBase::GetBool;
    using DataRecordHelperBase::GetFloat;
    using DataRecordHelperBase::GetInt;
    using DataRecordHelperBase::GetString;

    bool Load() override;
    bool Save() override;
    bool HasKey(std::string_view settingName) override;
    void DeleteKey(std::string_view settingName) override;
    void DeleteAll() override;
    bool GetBool(std::string_view settingName, bool defaultValue) override;
    void SetBool(std::string_view settingName, bool value) override;
    int32_t GetInt(std::string_view settingName, int32_t defaultValue) override;
    void SetInt(std::string_view settingName, int32_t value) override;
    float GetFloat(std::string_view settingName, float defaultValue) override;
    void SetFloat(std::string_view settingName, float value) override;
    std::string GetString(std::string_view settingName, std::string_view defaultValue) override;
    void SetString(std::string_view settingName, std::string_view value) override;
    std::optional<std::string> GetObjectText(std::string_view settingName) override;
};

}  // namespace Pellimorne::Framework
