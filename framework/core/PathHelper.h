#pragma once

#include <string>
#include <string_view>

namespace Pellimorne::Framework {

class PathHelper {
public:
    // The text before the last "." when that dot is at index 1 or later, else the name unchanged.
    static std::string FileNameWithoutSuffix(std::string_view name);
    // The bare file name of a project path: no folders, no suffix.
    static std::string FullAssetPath2Name(std::string_view fullPath);
    // The absolute path of the file's folder, followed by "/".
    static std::string GetFolderPath(std::string_view filePath);
};

}  // namespace Pellimorne::Framework
