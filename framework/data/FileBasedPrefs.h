#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/data/FileBasedPrefsSaveFileModel.h"

namespace Pellimorne::Framework {

// The preferences file: texts, ints, floats and bools by key, one model in memory shared by
// every user, persisted as one JSON file in the persistent "Cache/" folder, enciphered by
// default. Reads and writes touch memory only; ManualySave, DeleteAll and file creation write.
//
// Nothing is lost silently: a file that cannot be read is kept as "<name>.bad" before the store
// starts afresh, and every write replaces the old file only once the new one is whole.
class FileBasedPrefs {
public:
    static constexpr std::string_view kPlainFileName = "PELLIMORNE_FileBasedPrefs";
    static constexpr std::string_view kWrongFormat =
        "SAVE FILE IN WRONG FORMAT, CREATING NEW SAVE FILE : ";

    static bool Load();

    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static std::optional<std::string> GetString(std::string_view key, std::nullopt_t);
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static bool GetBool(std::string_view key, bool defaultValue);

    // No text (nullopt) changes nothing.
    static void SetString(std::string_view key, std::optional<std::string_view> value);
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetBool(std::string_view key, bool value);

    static bool HasKey(std::string_view key);
    static bool HasKeyForString(std::string_view key);
    static bool HasKeyForInt(std::string_view key);
    static bool HasKeyForFloat(std::string_view key);
    static bool HasKeyForBool(std::string_view key);

    static void DeleteKey(std::string_view key);
    static void DeleteString(std::string_view key);
    static void DeleteInt(std::string_view key);
    static void DeleteFloat(std::string_view key);
    static void DeleteBool(std::string_view key);
    // Writes an empty store at once and empties the one in memory; false when the write failed.
    static bool DeleteAll();

    // Writes the store in memory; false (logged) when it was not written.
    static bool ManualySave();
    // Writes the given store and forgets the one in memory, so the next access reads the file.
    static bool OverwriteLocalSaveFile(const FileBasedPrefsSaveFileModel& data);
    // The raw file (Base64 text when enciphered), created empty when missing.
    static std::string GetSaveFileAsJson();
    static bool DoesSaveFileExist();

    // Whether the file is enciphered and hash-named. The file's name and format are fixed
    // together when its path is first needed; a later change does not apply to that file.
    static bool IsEncrypt();
    static void SetIsEncrypt(bool value);

    // The full path of the file, computed once.
    static const std::string& DataFilePath();
    // The file-name hash over UTF-16 code units; installed apps find their file by it.
    static int32_t FileNameHash(std::string_view text);

    // Forgets the model, the path and the flag (tests that simulate a restart).
    static void ResetForTests();
};

}  // namespace Pellimorne::Framework
