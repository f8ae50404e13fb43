#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// File helpers for everything the game rewrites. A rewrite goes to a temporary file that is then
// renamed over the old one, so a failed write leaves the previous file whole.
class Files {
public:
    // The whole file, or nullopt (with the reason in *error) when it cannot be read or, with
    // maxBytes given, is larger than that.
    static std::optional<std::string> ReadAll(const std::string& path, std::string* error = nullptr,
                                              int64_t maxBytes = -1);
    // The most a saved file (preferences, records) may hold when it is read back: far above what
    // the game writes, far below what would exhaust memory.
    static constexpr int64_t kMaxSaveBytes = 16 << 20;
    // Writes atomically, creating the folder; false (with the reason) on failure. The temporary
    // file has a name of its own ("<path>.tmp" and a unique suffix), so two processes writing
    // one file never write into each other's.
    static bool WriteAllAtomic(const std::string& path, std::string_view data,
                               std::string* error = nullptr);
    // Keeps an unreadable file as "<path>.bad" (replacing an older one); returns the new path.
    static std::string KeepAsBad(const std::string& path);
    static bool Exists(const std::string& path);
    static bool IsDirectory(const std::string& path);
    static bool CreateDirectories(const std::string& path);
    static bool Remove(const std::string& path);
    static int64_t Size(const std::string& path);  // -1 when absent
    static std::string Combine(std::string_view a, std::string_view b);
    static std::string ExecutableDirectory();
};

}  // namespace Engine
