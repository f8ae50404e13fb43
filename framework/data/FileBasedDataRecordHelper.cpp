/*
 * Passes the data record calls on to the static FileBasedPrefs store. The class keeps no state of
 * its own, so all its instances see the same records. Values that were set reach the file through
 * Save.
 */
#include "framework/data/FileBasedDataRecordHelper.h"

#include "framework/data/FileBasedPrefs.h"

namespace Pellimorne::Framework {

// False means the store may not be written. Reads still work then, on a model that starts empty.
bool FileBasedDataRecordHelper::Load() {
    return FileBasedPrefs::Load();
}
bool FileBasedDataRecordHelper::Save() {
    return FileBasedPrefs::ManualySave();
}
bool FileBasedDataRecordHelper::HasKey(std::string_view n) {
    return FileBasedPrefs::HasKey(n);
}
void FileBasedDataRecordHelper::DeleteKey(std::string_view n) {
    FileBasedPrefs::DeleteKey(n);
}
// Writes the emptied store at once, so no Save has to follow.
void FileBasedDataRecordHelper::DeleteAll() {
    FileBasedPrefs::DeleteAll();
}

bool FileBasedDataRecordHelper::GetBool(std::string_view n, bool d) {
    return FileBasedPrefs::GetBool(n, d);
}
void FileBasedDataRecordHelper::SetBool(std::string_view n, bool v) {
    FileBasedPrefs::SetBool(n, v);
}
int32_t FileBasedDataRecordHelper::GetInt(std::string_view n, int32_t d) {
    return FileBasedPrefs::GetInt(n, d);
}
void FileBasedDataRecordHelper::SetInt(std::string_view n, int32_t v) {
    FileBasedPrefs::SetInt(n, v);
}
float FileBasedDataRecordHelper::GetFloat(std::string_view n, float d) {
    return FileBasedPrefs::GetFloat(n, d);
}
void FileBasedDataRecordHelper::SetFloat(std::string_view n, float v) {
    FileBasedPrefs::SetFloat(n, v);
}
std::string FileBasedDataRecordHelper::GetString(std::string_view n, std::string_view d) {
    return FileBasedPrefs::GetString(n, d);
}
void FileBasedDataRecordHelper::SetString(std::string_view n, std::string_view v) {
    FileBasedPrefs::SetString(n, v);
}
// Nullopt marks a missing key, which keeps it apart from a stored empty text.
std::optional<std::string> FileBasedDataRecordHelper::GetObjectText(std::string_view n) {
    return FileBasedPrefs::GetString(n, std::nullopt);
}

}  // namespace Pellimorne::Framework
