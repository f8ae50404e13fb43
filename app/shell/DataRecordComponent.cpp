/*
 * Puts the app's records into the chosen store and decides when they are written out. Awake reads
 * the settings, installs the store's helper on the manager and, with auto-save, subscribes to the
 * relay's pause, focus and quit events. Changes go through the setters, which save at once if so
 * configured, while the event handlers save at the moments the app may be about to vanish.
 * Unsubscribe undoes the subscription.
 */
#include "app/shell/DataRecordComponent.h"

#include <memory>

#include "framework/content/UniUpdater.h"
#include "framework/data/AppDataHelper.h"
#include "framework/data/DataRecordConfig.h"
#include "framework/data/DefaultDataRecordHelper.h"
#include "framework/data/FileBasedDataRecordHelper.h"
#include "framework/data/FileBasedPrefs.h"

namespace Pellimorne::AppComponent {

using Framework::UniUpdater;

DataRecordComponent::DataRecordComponent() = default;

// The relay's handlers point at this object, so they must be gone before it is.
DataRecordComponent::~DataRecordComponent() {
    Unsubscribe();
}

void DataRecordComponent::Awake() {
    FrameworkComponent::Awake();
    // Copied once; a later change of the configuration does not reach this component.
    m_isEncryptRecord = Framework::DataRecordConfig::S_IsEncryptRecord();
    m_isAutoSave = Framework::DataRecordConfig::S_IsAutoSave();
    m_isSaveEachTime = Framework::DataRecordConfig::S_IsSaveEachTime();
    m_dataRecordManager = FetchModule<Framework::IDataRecordManager>(kMissing);
    // Without a manager there is nothing to save, so no save point is subscribed either.
    if (m_dataRecordManager == nullptr) return;

    if (m_customDataRecordHelper == DataRecordHelper::FileBasedDataRecordHelper) {
        // Set before the helper is created, so the helper starts out with the right flag. The
        // other store is not told about encryption.
        Framework::FileBasedPrefs::SetIsEncrypt(m_isEncryptRecord);
        m_dataRecordManager->SetDataRecordHelper(
            std::make_unique<Framework::FileBasedDataRecordHelper>());
    } else {
        m_dataRecordManager->SetDataRecordHelper(
            std::make_unique<Framework::DefaultDataRecordHelper>());
    }

    if (m_isAutoSave) {
        UniUpdater* relay = UniUpdater::Instance();
        relay->Uni_OnApplicationPause +=
            UniUpdater::BoolHandler(this, &DataRecordComponent::OnApplicationPause);
        relay->Uni_OnApplicationFocus +=
            UniUpdater::BoolHandler(this, &DataRecordComponent::OnApplicationFocus);
        relay->Uni_OnApplicationQuit +=
            UniUpdater::VoidHandler(this, &DataRecordComponent::OnApplicationQuit);
        m_subscribed = true;
    }
}

// Like the other changing calls, changes the store first and then saves, so the write contains the
// new value.
void DataRecordComponent::SetBool(std::string_view settingName, bool value) {
    M().SetBool(settingName, value);
    SaveIfEachTime();
}

void DataRecordComponent::SetInt(std::string_view settingName, int32_t value) {
    M().SetInt(settingName, value);
    SaveIfEachTime();
}

void DataRecordComponent::SetFloat(std::string_view settingName, float value) {
    M().SetFloat(settingName, value);
    SaveIfEachTime();
}

void DataRecordComponent::SetString(std::string_view settingName, std::string_view value) {
    M().SetString(settingName, value);
    SaveIfEachTime();
}

void DataRecordComponent::DeleteKey(std::string_view settingName) {
    M().DeleteKey(settingName);
    SaveIfEachTime();
}

void DataRecordComponent::DeleteAll() {
    M().DeleteAll();
    SaveIfEachTime();
}

void DataRecordComponent::Save() {
    // Object records must reach the store before it is written; the other way round they would be
    // missing from this write.
    Framework::AppDataHelper::Instance()->SaveDatas();
    M().Save();
}

void DataRecordComponent::OnApplicationPause(const std::any&, Framework::Event::BoolEventArgs* e) {
    // True means the app is being paused; resuming saves nothing.
    if (e != nullptr && e->IsTrue) Save();
}

void DataRecordComponent::OnApplicationFocus(const std::any&, Framework::Event::BoolEventArgs* e) {
    // The flag has the opposite sense here: false is the loss of focus, so that is what saves.
    if (e != nullptr && !e->IsTrue) Save();
}

void DataRecordComponent::OnApplicationQuit(const std::any&, Framework::EventArgs*) {
    // Saves while still subscribed and then lets go, so a pause raised after the quit writes
    // nothing.
    Save();
    if (m_isAutoSave) Unsubscribe();
}

void DataRecordComponent::Unsubscribe() {
    // Quit, retirement and destruction may all get here; the flag lets the first call do the work
    // and keeps the relay untouched if auto-save was off.
    if (!m_subscribed) return;
    m_subscribed = false;
    UniUpdater* relay = UniUpdater::Instance();
    // Removal works with newly built handlers because they name the same object and method as
    // those added in Awake.
    relay->Uni_OnApplicationPause -=
        UniUpdater::BoolHandler(this, &DataRecordComponent::OnApplicationPause);
    relay->Uni_OnApplicationFocus -=
        UniUpdater::BoolHandler(this, &DataRecordComponent::OnApplicationFocus);
    relay->Uni_OnApplicationQuit -=
        UniUpdater::VoidHandler(this, &DataRecordComponent::OnApplicationQuit);
}

}  // namespace Pellimorne::AppComponent
