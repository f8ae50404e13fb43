#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Asset.h"

namespace Engine {

class ResourceRequest;

// The built-in resources: files under the content folder's "Assets/Resources/", loaded by their
// path below that folder without the extension ("UI/Window/X/X" for ".../UI/Window/X/X.prefab").
// A resource loaded twice while someone holds it is the same object.
class Resources {
public:
    // "path" or "path#sprite"; null (with the reason) when there is no such file of that type.
    static std::shared_ptr<Asset> Load(std::string_view path, const TypeInfo& type,
                                       std::string* error = nullptr);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path, std::string* error = nullptr) {
        return std::dynamic_pointer_cast<T>(Load(path, T::StaticType(), error));
    }
    // Loads over the next frame.
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, const TypeInfo& type);
    // Forgets the asset, so the next Load reads the file again.
    static void UnloadAsset(const std::shared_ptr<Asset>& asset);

    // The project path of the file a resource path names ("Assets/Resources/UI/X.prefab"), or ""
    // when there is none.
    static std::string FindFile(std::string_view path, const TypeInfo& type);

    static constexpr std::string_view kProjectFolder = "Assets/Resources/";
};

}  // namespace Engine
