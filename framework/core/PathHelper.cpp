/*
 * Cuts names and folders out of paths by text alone, except that GetFolderPath resolves a relative
 * path against the current directory.
 */
#include "framework/core/PathHelper.h"

#include <filesystem>

namespace Pellimorne::Framework {

std::string PathHelper::FileNameWithoutSuffix(std::string_view name) {
    size_t dot = name.rfind('.');
    // A dot at index 0 is part of the name, so ".hidden" stays whole while "a.b.c" becomes "a.b".
    if (dot != std::string_view::npos && dot >= 1) return std::string(name.substr(0, dot));
    return std::string(name);
}

std::string PathHelper::FullAssetPath2Name(std::string_view fullPath) {
    std::string name = FileNameWithoutSuffix(fullPath);
    size_t slash = name.rfind('/');
    if (slash != std::string::npos && slash >= 1) return name.substr(slash + 1);
    return name;
}

std::string PathHelper::GetFolderPath(std::string_view filePath) {
    std::filesystem::path full =
        std::filesystem::absolute(std::filesystem::path(filePath)).lexically_normal();
    return full.parent_path().generic_string() + "/";
}

}  // namespace Pellimorne::Framework
