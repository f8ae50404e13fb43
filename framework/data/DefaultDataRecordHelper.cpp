/*
 * Implements the data record operations by forwarding them to Engine::PlayerPrefs with key names
 * unchanged. Setters and deletions do not call Save themselves; the caller does that and gets its
 * result.
 */
#include "framework/data/DefaultDataRecordHelper.h"

#include "engine/PlayerPrefs.h"

namespace Pellimorne::Framework {

using Engine::PlayerPrefs;

bool DefaultDataRecordHelper::Save() {
    return PlayerPrefs::Save();
}
bool DefaultDataRecordHelper::HasKey(std::string_view n) {
    return PlayerPrefs::HasKey(n);
}
void DefaultDataRecordHelper::DeleteKey(std::string_view n) {
    PlayerPrefs::DeleteKey(n);
}
void DefaultDataRecordHelper::DeleteAll() {
    PlayerPrefs::DeleteAll();
}

// PlayerPrefs is used here through its integers, so a flag is stored as 1 or 0 and shares its key
// with GetInt. A stored 5 reads as true.
bool DefaultDataRecordHelper::GetBool(std::string_view n, bool d) {
    return PlayerPrefs::GetInt(n, d ? 1 : 0) != 0;
}
void DefaultDataRecordHelper::SetBool(std::string_view n, bool v) {
    PlayerPrefs::SetInt(n, v ? 1 : 0);
}
int32_t DefaultDataRecordHelper::GetInt(std::string_view n, int32_t d) {
    return PlayerPrefs::GetInt(n, d);
}
void DefaultDataRecordHelper::SetInt(std::string_view n, int32_t v) {
    PlayerPrefs::SetInt(n, v);
}
float DefaultDataRecordHelper::GetFloat(std::string_view n, float d) {
    return PlayerPrefs::GetFloat(n, d);
}
void DefaultDataRecordHelper::SetFloat(std::string_view n, float v) {
    PlayerPrefs::SetFloat(n, v);
}
std::string DefaultDataRecordHelper::GetString(std::string_view n, std::string_view d) {
    return PlayerPrefs::GetString(n, d);
}
void DefaultDataRecordHelper::SetString(std::string_view n, std::string_view v) {
    PlayerPrefs::SetString(n, v);
}
// HasKey is asked first so that an absent key gives nullopt, while a key holding an empty text
// gives an empty string.
std::optional<std::string> DefaultDataRecordHelper::GetObjectText(std::string_view n) {
    if (!PlayerPrefs::HasKey(n)) return std::nullopt;
    return PlayerPrefs::GetString(n);
}

}  // namespace Pellimorne::Framework
