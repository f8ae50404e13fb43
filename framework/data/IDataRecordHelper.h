#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/data/RecordJson.h"

namespace Pellimorne::Framework {

// The storage behind the data-record module: settings by name, objects as JSON text.
class IDataRecordHelper {
public:
    virtual ~IDataRecordHelper() = default;

    virtual bool Load() = 0;
    // False when the settings could not be written.
    virtual bool Save() = 0;
    virtual bool HasKey(std::string_view settingName) = 0;
    virtual void DeleteKey(std::string_view settingName) = 0;
    virtual void DeleteAll() = 0;
    virtual bool GetBool(std::string_view settingName) = 0;
    virtual bool GetBool(std::string_view settingName, bool defaultValue) = 0;
    virtual void SetBool(std::string_view settingName, bool value) = 0;
    virtual int32_t GetInt(std::string_view settingName) = 0;
    virtual int32_t GetInt(std::string_view settingName, int32_t defaultValue) = 0;
    virtual void SetInt(std::string_view settingName, int32_t value) = 0;
    virtual float GetFloat(std::string_view settingName) = 0;
    virtual float GetFloat(std::string_view settingName, float defaultValue) = 0;
    virtual void SetFloat(std::string_view settingName, float value) = 0;
    virtual std::string GetString(std::string_view settingName) = 0;
    virtual std::string GetString(std::string_view settingName, std::string_view defaultValue) = 0;
    virtual void SetString(std::string_view settingName, std::string_view value) = 0;
    // The text an object is stored as, or nullopt when the backend holds none for the name.
    virtual std::optional<std::string> GetObjectText(std::string_view settingName) = 0;

    // The stored object; nullopt (logged) when the text is not a T.
    template <class T>
    std::optional<T> GetObject(std::string_view settingName) {
        return RecordJson::FromJson<T>(GetString(settingName), settingName);
    }
    // defaultObj when nothing is stored under the name or the text is not a T.
    template <class T>
    T GetObject(std::string_view settingName, T defaultObj) {
        auto text = GetObjectText(settingName);
        if (!text) return defaultObj;
        auto obj = RecordJson::FromJson<T>(*text, settingName);
        return obj ? std::move(*obj) : std::move(defaultObj);
    }
    template <class T>
    void SetObject(std::string_view settingName, const T& obj) {
        SetString(settingName, RecordJson::ToJson(obj));
    }
};

// What both backends share: the one-argument reads are the reads with the zero default.
class DataRecordHelperBase : public IDataRecordHelper {
public:
    using IDataRecordHelper::GetBool;
    using IDataRecordHelper::GetFloat;
    using IDataRecordHelper::GetInt;
    using IDataRecordHelper::GetString;
    bool GetBool(std::string_view settingName) override { return GetBool(settingName, false); }
    int32_t GetInt(std::string_view settingName) override { return GetInt(settingName, 0); }
    float GetFloat(std::string_view settingName) override { return GetFloat(settingName, 0.0f); }
    std::string GetString(std::string_view settingName) override {
        return GetString(settingName, "");
    }
};

}  // namespace Pellimorne::Framework
