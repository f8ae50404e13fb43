#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/PellimorneFrameworkModule.h"
#include "framework/data/IDataRecordHelper.h"

namespace Pellimorne::Framework {

// The data-record module: settings and small records by name, over one storage helper. An empty
// name is logged ("Setting name is invalid.") and the call still goes through.
class IDataRecordManager {
    PELLI_INTERFACE(IDataRecordManager, "Pellimorne.Framework.IDataRecordManager")
public:
    virtual ~IDataRecordManager() = default;

    virtual void SetDataRecordHelper(std::unique_ptr<IDataRecordHelper> settingHelper) = 0;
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

    template <class T>
    std::optional<T> GetObject(std::string_view settingName) {
        return Helper(settingName).template GetObject<T>(settingName);
    }
    template <class T>
    T GetObject(std::string_view settingName, T defaultObj) {
        return Helper(settingName).template GetObject<T>(settingName, std::move(defaultObj));
    }
    template <class T>
    void SetObject(std::string_view settingName, const T& obj) {
        Helper(settingName).SetObject(settingName, obj);
    }

protected:
    // The helper, after the name check; throws when no helper was set.
    virtual IDataRecordHelper& Helper(std::string_view settingName) = 0;
};

}  // namespace Pellimorne::Framework
