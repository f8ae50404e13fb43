#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Pellimorne::Framework {

// Whole-file text reading and writing with logged failures.
class FileUtils {
public:
    // The whole text of the file, "" when it does not exist or cannot be read.
    static std::string LoadTextFileByPath(const std::string& path);
    static bool CreateTextFile(const std::string& path, std::string_view _data);
    // Writes the bytes, creating the folder when missing. The new content goes to a temporary
    // file that replaces the old one, so a failed write leaves the old file whole. A failure is
    // logged as "File written fail: <path>  ---:<reason>" and gives false.
    static bool CreateFile(const std::string& path, std::span<const uint8_t> _data);
    static bool CreateFile(const std::string& path, std::string_view _data);
};

}  // namespace Pellimorne::Framework
