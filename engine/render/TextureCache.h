#pragma once

#include <cstdint>
#include <memory>

struct SDL_Texture;

namespace Engine {

class Texture2D;

// The renderer's copies of Texture2D pixels, uploaded on first use and again when the texture's
// Version() moves on. Copies of textures that are gone or unused for a while are dropped at the
// end of a frame.
class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // every pixel has alpha 255: drawn without blending when it can be
        int width = 0, height = 0;
    };

    // Null (texture null) when there is no renderer or the texture is empty.
    static const Entry* Get(const std::shared_ptr<Texture2D>& texture);
    static void EndFrame();
    static void Clear();
    static uint64_t UploadCount();
    static size_t Size();

    // Frames a copy may stay unused before it is dropped.
    static constexpr int64_t kIdleFrames = 300;
};

}  // namespace Engine
