/*
 * Keeps one preferences model in memory and loads it on first use. Reads, changes and deletes all
 * go through GetSaveFile, which fixes the path, creates a missing file and sets an unreadable one
 * aside. Saving goes through Write, which refuses once the store is blocked. All of this rests on
 * one shared State without a lock, so calls must not overlap between threads.
 */
#include "framework/data/FileBasedPrefs.h"

#include "engine/Debug.h"
#include "engine/Files.h"
#include "framework/core/Log.h"
#include "framework/core/UtilityUtf16.h"
#include "framework/data/FilePath.h"
#include "framework/data/SerializeHelper.h"

namespace Pellimorne::Framework {

namespace {

using Model = FileBasedPrefsSaveFileModel;

// The whole state of the store. An empty latest means the file has yet to be read, and an empty
// savedFileName that the path is not fixed. isEncrypt is the wish, fileEncrypted the choice made
// for the current path.
struct State {
    bool isEncrypt = true;
    std::optional<Model> latest;
    std::optional<std::string> savedFileName;
    bool fileEncrypted = true;
    // Set when the file must not be written: no key to encipher it, or an unreadable file that
    // could not be set aside.
    bool writesBlocked = false;
    std::string blockedReason;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
State& S() {
    static State state;
    return state;
}

// Nothing but ResetForTests lifts the block again.
void Block(std::string reason) {
    State& s = S();
    s.writesBlocked = true;
    s.blockedReason = std::move(reason);
}

// The path must already be fixed, because DataFilePath sets fileEncrypted and may block the store.
// The callers ensure this by going through GetSaveFile first.
bool Write(const Model& model) {
    State& s = S();
    if (s.writesBlocked) {
        Log::Error("The preferences were not saved: " + s.blockedReason);
        return false;
    }
    return SerializeHelper::SerializeJson(FileBasedPrefs::DataFilePath(), model, s.fileEncrypted);
}

// The returned reference ends when latest is replaced or reset, as DeleteAll and
// OverwriteLocalSaveFile do, so it should not be kept across calls.
Model& GetSaveFile() {
    State& s = S();
    // Comes before the tests below because computing the path can itself block the store.
    const std::string& path = FileBasedPrefs::DataFilePath();
    if (s.latest) return *s.latest;
    // A blocked store works on an empty model in memory and leaves the file unread.
    if (s.writesBlocked) return s.latest.emplace();
    // Writes an empty model, so that a first start takes the same reading path as a later one.
    if (!Engine::Files::Exists(path)) Write(Model());

    std::string why;
    if (auto model = SerializeHelper::DeserializeJson<Model>(path, s.fileEncrypted, &why)) {
        s.latest = std::move(*model);
        return *s.latest;
    }
    std::string message = std::string(FileBasedPrefs::kWrongFormat) + why;
    // A file of zero bytes holds nothing worth keeping and is simply replaced.
    if (Engine::Files::Size(path) > 0) {
        std::string bad = Engine::Files::KeepAsBad(path);
        if (bad.empty()) {
            // Without this block the fresh model would be written over the only copy of the data.
            Block(path + " is unreadable and could not be set aside");
            message += " (the file could not be set aside, so it is left untouched)";
        } else {
            message += " (the unreadable file is kept as " + bad + ")";
        }
    }
    Engine::Debug::Write(Engine::LogType::Exception, message);
    s.latest.emplace();
    if (!s.writesBlocked) Write(*s.latest);
    return *s.latest;
}

template <class It>
void Set(std::string_view key, const typename It::ValueType& value) {
    GetSaveFile().UpdateOrAddData<It>(key, value);
}

template <class It>
typename It::ValueType Get(std::string_view key, const typename It::ValueType& defaultValue) {
    // The pointer leads into the model, so the value is copied out before a later change can move
    // or remove it.
    const auto* value = GetSaveFile().GetValueFromKey<It>(key);
    return value ? *value : defaultValue;
}

}  // namespace

bool FileBasedPrefs::Load() {
    GetSaveFile();
    return !S().writesBlocked;
}

std::string FileBasedPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<Model::StringItem>(key, std::string(defaultValue));
}

// Tells a missing key from a stored empty text, which the overload with a default cannot do when
// that default is empty.
std::optional<std::string> FileBasedPrefs::GetString(std::string_view key, std::nullopt_t) {
    const auto* value = GetSaveFile().GetValueFromKey<Model::StringItem>(key);
    if (!value) return std::nullopt;
    return *value;
}

int32_t FileBasedPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return Get<Model::IntItem>(key, defaultValue);
}

float FileBasedPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Get<Model::FloatItem>(key, defaultValue);
}

bool FileBasedPrefs::GetBool(std::string_view key, bool defaultValue) {
    return Get<Model::BoolItem>(key, defaultValue);
}

void FileBasedPrefs::SetString(std::string_view key, std::optional<std::string_view> value) {
    if (value) Set<Model::StringItem>(key, std::string(*value));
}

void FileBasedPrefs::SetInt(std::string_view key, int32_t value) {
    Set<Model::IntItem>(key, value);
}

void FileBasedPrefs::SetFloat(std::string_view key, float value) {
    Set<Model::FloatItem>(key, value);
}

void FileBasedPrefs::SetBool(std::string_view key, bool value) {
    Set<Model::BoolItem>(key, value);
}

// The same key may exist in several lists at once, and one hit is enough.
bool FileBasedPrefs::HasKey(std::string_view key) {
    return HasKeyForString(key) || HasKeyForInt(key) || HasKeyForFloat(key) || HasKeyForBool(key);
}

bool FileBasedPrefs::HasKeyForString(std::string_view key) {
    return GetSaveFile().HasKey<Model::StringItem>(key);
}
bool FileBasedPrefs::HasKeyForInt(std::string_view key) {
    return GetSaveFile().HasKey<Model::IntItem>(key);
}
bool FileBasedPrefs::HasKeyForFloat(std::string_view key) {
    return GetSaveFile().HasKey<Model::FloatItem>(key);
}
bool FileBasedPrefs::HasKeyForBool(std::string_view key) {
    return GetSaveFile().HasKey<Model::BoolItem>(key);
}

void FileBasedPrefs::DeleteKey(std::string_view key) {
    GetSaveFile().DeleteKey(key);
}
void FileBasedPrefs::DeleteString(std::string_view key) {
    GetSaveFile().Delete<Model::StringItem>(key);
}
void FileBasedPrefs::DeleteInt(std::string_view key) {
    GetSaveFile().Delete<Model::IntItem>(key);
}
void FileBasedPrefs::DeleteFloat(std::string_view key) {
    GetSaveFile().Delete<Model::FloatItem>(key);
}
void FileBasedPrefs::DeleteBool(std::string_view key) {
    GetSaveFile().Delete<Model::BoolItem>(key);
}

bool FileBasedPrefs::DeleteAll() {
    // Loads first so that an unreadable file is set aside before the empty store replaces it. If
    // the store is blocked, memory is still emptied, but the result is false.
    GetSaveFile();
    S().latest.emplace();
    return Write(*S().latest);
}

bool FileBasedPrefs::ManualySave() {
    return Write(GetSaveFile());
}

bool FileBasedPrefs::OverwriteLocalSaveFile(const FileBasedPrefsSaveFileModel& data) {
    // Called for its effects: it fixes the path and sets an unreadable file aside before the new
    // data is written.
    GetSaveFile();
    bool written = Write(data);
    // After a failed write the model in memory stays, so its unsaved changes are not lost.
    if (written) S().latest.reset();
    return written;
}

// Reads from disk, so changes not yet saved are missing from the text. A file that cannot be read
// gives an empty string.
std::string FileBasedPrefs::GetSaveFileAsJson() {
    if (!DoesSaveFileExist()) GetSaveFile();
    auto text = Engine::Files::ReadAll(DataFilePath());
    return text ? std::move(*text) : std::string();
}

bool FileBasedPrefs::DoesSaveFileExist() {
    return Engine::Files::Exists(DataFilePath());
}

bool FileBasedPrefs::IsEncrypt() {
    return S().isEncrypt;
}

void FileBasedPrefs::SetIsEncrypt(bool value) {
    S().isEncrypt = value;
}

const std::string& FileBasedPrefs::DataFilePath() {
    State& s = S();
    if (!s.savedFileName) {
        // Freezes the choice together with the name, or a later SetIsEncrypt would make the format
        // disagree with the file already in use.
        s.fileEncrypted = s.isEncrypt;
        std::string name = s.fileEncrypted ? std::to_string(FileNameHash(kPlainFileName))
                                           : std::string(kPlainFileName);
        s.savedFileName = FilePath::PersistentDataPath4Recorder() + name;
        // Blocks here, before the first read or write, so an enciphered file is neither misread
        // nor replaced for want of a key.
        if (s.fileEncrypted && !SerializeHelper::HasSaveFileKey())
            Block("the client settings hold no key for the preferences file");
    }
    return *s.savedFileName;
}

// Units at even indexes go into h1 and those at odd indexes into h2, up to the end or the first
// zero unit. For "a", h1 is (5381 * 33) ^ 97 = 177604 and h2 stays 5381, which gives 372029373.
// The unsigned arithmetic wraps by design, and the signed result can put a minus sign into the
// file name. Changing a constant would make existing files unfindable.
int32_t FileBasedPrefs::FileNameHash(std::string_view text) {
    std::u16string units = Utility::Utf16::FromUtf8(text);
    uint32_t h1 = 5381, h2 = 5381;
    for (size_t k = 0; k < units.size() && units[k] != 0; k += 2) {
        h1 = (h1 * 33u) ^ units[k];
        if (k + 1 >= units.size() || units[k + 1] == 0) break;
        h2 = (h2 * 33u) ^ units[k + 1];
    }
    return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

// Clears memory and any block but leaves the file on disk, so the next access reads it as after a
// restart.
void FileBasedPrefs::ResetForTests() {
    S() = State();
}

}  // namespace Pellimorne::Framework
