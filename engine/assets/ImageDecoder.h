#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Asset.h"

namespace Engine {

// Decodes image files (PNG, JPEG, BMP, WebP) through SDL2_image into RGBA8 textures. The header
// is checked first: another format, or a picture larger than 4096 on a side, is refused before
// anything is decoded.
class ImageDecoder {
public:
    // Null (with the reason) when the bytes are no image the library can read.
    static std::shared_ptr<Texture2D> Decode(std::string_view bytes, std::string* error);
    // The same with a lower bound on each side (pictures from outside that only need to be small).
    static std::shared_ptr<Texture2D> Decode(std::string_view bytes, std::string* error,
                                             uint32_t maxSide);
    static bool IsImageExtension(std::string_view extension);
};

}  // namespace Engine
