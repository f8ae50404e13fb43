/*
 * Declares the store choice and the component through which the app reads and changes its records
 * by name. Reads go straight to the manager, while changes also pass SaveIfEachTime. Apart from
 * GetDataRecordManager, record access goes through M() and so needs a successful Awake first. The
 * store has to be chosen before Awake, which installs it and reads the save settings.
 */
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/FrameworkComponent.h"
#include "framework/core/BoolEventArgs.h"
#include "framework/core/EventArgs.h"
#include "framework/data/IDataRecordManager.h"

namespace Pellimorne::AppComponent {

// Which store the data records live in.
enum class DataRecordHelper : int32_t {
    DefaultDataRecordHelper = 0,    // the engine's player preferences
    FileBasedDataRecordHelper = 1,  // the preferences file
};

// The app's persisted settings and records by name. With save-each-time every change reaches the
// file at once; with auto-save the records are saved when the app goes to the background, loses
// focus or quits.
class DataRecordComponent : public FrameworkComponentOf<DataRecordComponent> {
    PELLI_TYPE(DataRecordComponent, "Pellimorne.AppComponent.DataRecordComponent")
public:
    DataRecordComponent();
    ~DataRecordComponent() override;

    void Awake() override;

    // May be null, as it skips the check in M(). Changes made directly on the manager also miss
    // save-each-time.
    Framework::IDataRecordManager* GetDataRecordManager() const { return m_dataRecordManager; }

    bool HasKey(std::string_view settingName) { return M().HasKey(settingName); }
    bool GetBool(std::string_view settingName) { return M().GetBool(settingName); }
    bool GetBool(std::string_view settingName, bool defaultValue) {
        return M().GetBool(settingName, defaultValue);
    }
    int32_t GetInt(std::string_view settingName) { return M().GetInt(settingName); }
    int32_t GetInt(std::string_view settingName, int32_t defaultValue) {
        return M().GetInt(settingName, defaultValue);
    }
    float GetFloat(std::string_view settingName) { return M().GetFloat(settingName); }
    float GetFloat(std::string_view settingName, float defaultValue) {
        return M().GetFloat(settingName, defaultValue);
    }
    std::string GetString(std::string_view settingName) { return M().GetString(settingName); }
    std::string GetString(std::string_view settingName, std::string_view defaultValue) {
        return M().GetString(settingName, defaultValue);
    }
    // This form can come back empty, whereas the one below returns a T in any case and moves the
    // given default along.
    template <class T>
    std::optional<T> GetObject(std::string_view settingName) {
        return M().GetObject<T>(settingName);
    }
    template <class T>
    T GetObject(std::string_view settingName, T defaultObj) {
        return M().GetObject<T>(settingName, std::move(defaultObj));
    }

    void SetBool(std::string_view settingName, bool value);
    void SetInt(std::string_view settingName, int32_t value);
    void SetFloat(std::string_view settingName, float value);
    void SetString(std::string_view settingName, std::string_view value);
    // A template and therefore defined here, but it has to end with the same save step as the
    // setters in the source file.
    template <class T>
    void SetObject(std::string_view settingName, const T& obj) {
        M().SetObject(settingName, obj);
        SaveIfEachTime();
    }
    // Deletions count as changes: with save-each-time they reach the file at once, too.
    void DeleteKey(std::string_view settingName);
    void DeleteAll();

    // Every loaded object record into the store, then the store into its file.
    void Save();

    DataRecordHelper CustomDataRecordHelper() const { return m_customDataRecordHelper; }
    // Takes effect at Awake; the default is the preferences file.
    void SetCustomDataRecordHelper(DataRecordHelper helper) { m_customDataRecordHelper = helper; }
    // These three report what Awake read, so before it they are false whatever the configuration
    // says.
    bool IsEncryptRecord() const { return m_isEncryptRecord; }
    bool IsAutoSave() const { return m_isAutoSave; }
    bool IsSaveEachTime() const { return m_isSaveEachTime; }

private:
    static constexpr const char* kMissing = "DataRecord manager is invalid.";
    Framework::IDataRecordManager& M() const { return Require(m_dataRecordManager, kMissing); }
    void SaveIfEachTime() {
        // Runs the full Save, object records included, so with this setting a loop of many small
        // changes writes as many times.
        if (m_isSaveEachTime) Save();
    }

    void OnApplicationPause(const std::any& sender, Framework::Event::BoolEventArgs* e);
    void OnApplicationFocus(const std::any& sender, Framework::Event::BoolEventArgs* e);
    void OnApplicationQuit(const std::any& sender, Framework::EventArgs* e);
    void Unsubscribe();
    // A retired component stops saving at once, without waiting for its destructor.
    void OnRetire() override { Unsubscribe(); }

    Framework::IDataRecordManager* m_dataRecordManager = nullptr;
    // Read once, in Awake; a change after that alters what the getter reports but not the store in
    // use.
    DataRecordHelper m_customDataRecordHelper = DataRecordHelper::FileBasedDataRecordHelper;
    bool m_isEncryptRecord = false;
    bool m_isAutoSave = false;
    bool m_isSaveEachTime = false;
    // True from an Awake with auto-save until the first Unsubscribe; it guards against removing
    // handlers that were not added.
    bool m_subscribed = false;
};

}  // namespace Pellimorne::AppComponent
