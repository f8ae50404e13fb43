#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Small stored settings: int, float and string values by key, kept in "PlayerPrefs.json" in the
// persistent folder. Loaded at first use, written atomically by Save() and at quit.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file if anything changed; false when the write failed (the old file is kept).
    static bool Save();
    // Forgets what is in memory; the next call reads the file again (tests, a new data folder).
    static void Reload();
    static std::string FilePath();
};

}  // namespace Engine
