/*
 * Holds the preferences in memory and moves them to and from PlayerPrefs.json. Reads and changes
 * go through Loaded(), which reads the file on first use; a change only marks the state dirty, and
 * Save() writes it out. A file that cannot be read or parsed is moved aside and the run starts
 * empty. If it cannot be moved either, Save() refuses, so the old data stays on disk.
 */
#include "engine/PlayerPrefs.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/EngineContextState.h"
#include "engine/Files.h"
#include "engine/PlayerPrefsFile.h"

namespace Engine {

namespace {
using Value = PlayerPrefsFile::Value;

}  // namespace

struct PrefsState {
    bool loaded = false;
    bool dirty = false;
    // An unreadable file that could not be moved aside is never written over.
    bool writesBlocked = false;
    std::string path;
    PlayerPrefsFile::Values values;
};
ENGINE_CONTEXT_STATE(PrefsState);

namespace {
PrefsState& P() {
    return *Context().prefs;
}

PrefsState& Loaded() {
    PrefsState& p = P();
    if (p.loaded) return p;
    // Set before the file is read, so a failed load is not tried again by every later call and its
    // error is logged once.
    p.loaded = true;
    p.dirty = false;
    p.values.clear();
    p.path = Files::Combine(Application::PersistentDataPath(), "PlayerPrefs.json");
    if (!Files::Exists(p.path)) return p;  // first start
    std::string error;
    std::optional<std::string> text = Files::ReadAll(p.path, &error, Files::kMaxSaveBytes);
    std::string why;
    if (text && PlayerPrefsFile::Parse(*text, p.values, why)) return p;
    if (!text) why = "cannot be read: " + error;
    // Parse may have stored some entries before it met the fault; none of them may survive.
    p.values.clear();
    std::string bad = Files::KeepAsBad(p.path);
    if (bad.empty()) p.writesBlocked = true;
    Debug::LogError("PlayerPrefs: '" + p.path + "' " + why + "; " +
                    (bad.empty() ? std::string("it could not be moved aside, so it is left "
                                               "untouched and nothing is saved this run")
                                 : "kept as '" + bad + "'") +
                    ", starting with empty preferences.");
    return p;
}

void Set(std::string_view key, Value v) {
    PrefsState& p = Loaded();
    auto it = p.values.find(key);
    // Storing an equal value does not make the state dirty, so Save() has nothing to write. The
    // comparison covers the kind too: float 1 over int 1 is a change and replaces it.
    if (it != p.values.end() && it->second == v) return;
    p.values[std::string(key)] = std::move(v);
    p.dirty = true;
}

template <class T>
const T* Get(std::string_view key) {
    PrefsState& p = Loaded();
    auto it = p.values.find(key);
    // Null for a missing key and also for a value of another kind, which is why GetFloat on an int
    // key returns the default. The pointer leads into the map, so callers copy the value before
    // anything changes it.
    return it == p.values.end() ? nullptr : std::get_if<T>(&it->second);
}
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Get<int>(key);
    return v ? *v : defaultValue;
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Get<float>(key);
    return v ? *v : defaultValue;
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Get<std::string>(key);
    return v ? *v : std::string(defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}
bool PlayerPrefs::HasKey(std::string_view key) {
    PrefsState& p = Loaded();
    // Looks at the key alone: it can be true where a getter of another kind returns its default.
    return p.values.find(key) != p.values.end();
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsState& p = Loaded();
    auto it = p.values.find(key);
    if (it == p.values.end()) return;
    p.values.erase(it);
    p.dirty = true;
}
void PlayerPrefs::DeleteAll() {
    PrefsState& p = Loaded();
    if (p.values.empty()) return;
    p.values.clear();
    p.dirty = true;
}

bool PlayerPrefs::Save() {
    PrefsState& p = P();
    // Uses P() rather than Loaded(), so saving before any preference was used neither reads nor
    // creates the file.
    if (!p.loaded || !p.dirty) return true;
    if (p.writesBlocked) {
        Debug::LogError("PlayerPrefs: not saved: '" + p.path +
                        "' could not be read nor moved aside, and is not written over");
        return false;
    }
    std::string error;
    if (!Files::WriteAllAtomic(p.path, PlayerPrefsFile::Write(p.values), &error)) {
        Debug::LogError("PlayerPrefs: saving failed, the previous file is kept: " + error);
        return false;
    }
    // Cleared only after a successful write, so a failed save is tried again by the next Save().
    p.dirty = false;
    return true;
}

void PlayerPrefs::Reload() {
    // Unsaved changes are lost, and the path and the write block are reset too, so the next load
    // asks Application for the folder again.
    P() = PrefsState{};
}

std::string PlayerPrefs::FilePath() {
    return Loaded().path;
}

}  // namespace Engine
