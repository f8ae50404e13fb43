/*
 * Forwards settings calls to one exchangeable helper that does the storing. Calls with a name go
 * through Helper(name), which checks the name and then the helper; Load, Save and DeleteAll use
 * the plain Helper(). A helper has to be set before any of them.
 */
#include "framework/data/DataRecordManager.h"

#include "framework/core/Log.h"
#include "framework/core/PellimorneFrameworkException.h"

namespace Pellimorne::Framework {

void DataRecordManager::SetDataRecordHelper(std::unique_ptr<IDataRecordHelper> settingHelper) {
    if (!settingHelper) Log::Error("Setting helper is invalid.");
    // A null helper is stored too and so removes the former one. The former helper is destroyed
    // without a Save() from here.
    m_SettingHelper = std::move(settingHelper);
}

// The reference holds only until the next SetDataRecordHelper.
IDataRecordHelper& DataRecordManager::Helper() {
    if (!m_SettingHelper) throw PellimorneFrameworkException("Setting helper is invalid.");
    return *m_SettingHelper;
}

// An empty name is logged but not refused: SetInt("", 3) still reaches the helper.
IDataRecordHelper& DataRecordManager::Helper(std::string_view settingName) {
    if (settingName.empty()) Log::Error("Setting name is invalid.");
    return Helper();
}

bool DataRecordManager::Load() {
    return Helper().Load();
}
bool DataRecordManager::Save() {
    return Helper().Save();
}
void DataRecordManager::DeleteAll() {
    Helper().DeleteAll();
}

bool DataRecordManager::HasKey(std::string_view n) {
    return Helper(n).HasKey(n);
}
void DataRecordManager::DeleteKey(std::string_view n) {
    Helper(n).DeleteKey(n);
}
bool DataRecordManager::GetBool(std::string_view n) {
    return Helper(n).GetBool(n);
}
// The default is handed down instead of being applied here, so the helper decides when it is used.
// The other getters do the same.
bool DataRecordManager::GetBool(std::string_view n, bool d) {
    return Helper(n).GetBool(n, d);
}
void DataRecordManager::SetBool(std::string_view n, bool v) {
    Helper(n).SetBool(n, v);
}
int32_t DataRecordManager::GetInt(std::string_view n) {
    return Helper(n).GetInt(n);
}
int32_t DataRecordManager::GetInt(std::string_view n, int32_t d) {
    return Helper(n).GetInt(n, d);
}
void DataRecordManager::SetInt(std::string_view n, int32_t v) {
    Helper(n).SetInt(n, v);
}
float DataRecordManager::GetFloat(std::string_view n) {
    return Helper(n).GetFloat(n);
}
float DataRecordManager::GetFloat(std::string_view n, float d) {
    return Helper(n).GetFloat(n, d);
}
void DataRecordManager::SetFloat(std::string_view n, float v) {
    Helper(n).SetFloat(n, v);
}
std::string DataRecordManager::GetString(std::string_view n) {
    return Helper(n).GetString(n);
}
std::string DataRecordManager::GetString(std::string_view n, std::string_view d) {
    return Helper(n).GetString(n, d);
}
void DataRecordManager::SetString(std::string_view n, std::string_view v) {
    Helper(n).SetString(n, v);
}

}  // namespace Pellimorne::Framework
