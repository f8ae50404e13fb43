#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"

namespace Engine {

// What a container of files (a bundle, the built-in resources) hands a decoder.
struct AssetSource {
    std::string path;        // the file's project path
    std::string_view bytes;  // the file's bytes
    std::string subName;     // the part after '#' ("Icon" of "Atlas.png#Icon"), or empty
    std::string_view meta;   // the sidecar "<path>.meta" (the sprites of an image), or empty
    // The file as a texture, decoded once by the container; null means "decode it here".
    std::function<std::shared_ptr<Texture2D>(std::string* error)> texture;
};

// Turns file bytes into assets of a wanted type: templates (.prefab), textures and sprites
// (images), settings assets (.asset), fonts and text or binary assets. Other libraries register
// the types they add (audio clips).
class AssetDecoder {
public:
    using Decode = std::function<std::shared_ptr<Asset>(const AssetSource&, const TypeInfo& wanted,
                                                        std::string* error)>;

    // Decodes files with these extensions (lower case, with the dot) as `type`.
    static void Register(const TypeInfo& type, std::vector<std::string> extensions, Decode decode);

    // The asset, named after the file (sprites after themselves) with the project path set; null
    // with the reason when the bytes are not such an asset. Asset itself as `wanted` picks the
    // type by the file's extension.
    static std::shared_ptr<Asset> Load(const AssetSource& source, const TypeInfo& wanted,
                                       std::string* error);

    // Whether a file of this extension can be loaded as `wanted`.
    static bool Accepts(const TypeInfo& wanted, std::string_view extension);

    // ".png" of "Assets/UI/Atlas.PNG" (lower case), "" without one.
    static std::string ExtensionOf(std::string_view path);
    // "Atlas" of "Assets/UI/Atlas.png".
    static std::string StemOf(std::string_view path);
    // Splits "path#sub" at the last '#'.
    static void SplitReference(std::string_view reference, std::string& path, std::string& sub);
};

}  // namespace Engine
