#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Asset.h"

namespace Engine {

// Decodes image files (PNG, JPEG, BMP, TGA, GIF, WebP) through SDL2_image into RGBA8 textures.
class ImageDecoder {
public:
    // Null (with the reason) when the bytes are no image the library can read.
    static std::shared_ptr<Texture2D> Decode(std::string_view bytes, std::string* error);
    static bool IsImageExtension(std::string_view extension);
};

}  // namespace Engine
