/*
 * Declares the framework module behind the data-record interface: it owns a storage helper and
 * passes the calls on to it, keeping no values itself. The module can exist without a helper, but
 * its storage calls work only after SetDataRecordHelper.
 */
#pragma once

#include "framework/core/PellimorneFrameworkModule.h"
#include "framework/data/IDataRecordManager.h"

namespace Pellimorne::Framework {

class DataRecordManager : public PellimorneFrameworkModule, public IDataRecordManager {
    PELLI_TYPE(DataRecordManager, "Pellimorne.Framework.DataRecordManager")
public:
    // DataRecordModuleTest checks this number, so change both together.
    int32_t Priority() const override { return 70; }
    void Update(float, float) override {}
    // Neither Update nor Shutdown saves, so changes must be written through an explicit Save() or
    // by the helper itself.
    void Shutdown() override {}

    // A missing helper is logged ("Setting helper is invalid."); until a helper is set, every
    // call throws "Setting helper is invalid." instead of failing on nothing.
    void SetDataRecordHelper(std::unique_ptr<IDataRecordHelper> settingHelper) override;
    bool Load() override;
    bool Save() override;
    bool HasKey(std::string_view settingName) override;
    void DeleteKey(std::string_view settingName) override;
    void DeleteAll() override;
    bool GetBool(std::string_view settingName) override;
    bool GetBool(std::string_view settingName, bool defaultValue) override;
    void SetBool(std::string_view settingName, bool value) override;
    int32_t GetInt(std::string_view settingName) override;
    int32_t GetInt(std::string_view settingName, int32_t defaultValue) override;
    void SetInt(std::string_view settingName, int32_t value) override;
    float GetFloat(std::string_view settingName) override;
    float GetFloat(std::string_view settingName, float defaultValue) override;
    void SetFloat(std::string_view settingName, float value) override;
    std::string GetString(std::string_view settingName) override;
    std::string GetString(std::string_view settingName, std::string_view defaultValue) override;
    void SetString(std::string_view settingName, std::string_view value) override;

protected:
    // Checks the name, then takes the helper from the private overload, so it throws when none is
    // set.
    IDataRecordHelper& Helper(std::string_view settingName) override;

private:
    IDataRecordHelper& Helper();

    // Sole owner of the helper; null at first and again after a null is set.
    std::unique_ptr<IDataRecordHelper> m_SettingHelper;
};

}  // namespace Pellimorne::Framework
