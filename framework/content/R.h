#pragma once

#include <string>

namespace vaxo {

// File names of content by their base name.
class R {
public:
    // "{0}.prefab".
    static std::string GetPrefab(const std::string& name) { return name + ".prefab"; }
    // The name followed by the scene-file extension.
    static std::string GetScene(const std::string& name) { return name + ".scene"; }
};

}  // namespace vaxo
