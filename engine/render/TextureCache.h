#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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
        // Counts of see-through pixels above and left of each corner ((width + 1) x (height + 1)),
        // so that any part can be asked whether it is opaque; empty for large textures.
        std::vector<uint32_t> clearCounts;
        // Whether every pixel of the part (pixels, origin top left) has alpha 255.
        bool IsOpaque(int x, int y, int w, int h) const;
        uint64_t generation = 0;  // changes with every upload
    };

    // A part of an entry's texture resized to whole pixels, made once and then reused: the
    // software renderer would otherwise stretch through a temporary picture on every draw. Null
    // when it cannot be made (then draw the part stretched).
    static SDL_Texture* Resized(const Entry& entry, int srcX, int srcY, int srcW, int srcH,
                                int width, int height, bool linear);
    static size_t ResizedCount();

    // Null (texture null) when there is no renderer or the texture is empty.
    static const Entry* Get(const std::shared_ptr<Texture2D>& texture);
    static void EndFrame();
    static void Clear();
    static uint64_t UploadCount();
    static size_t Size();

    // Frames a copy may stay unused before it is dropped.
    static constexpr int64_t kIdleFrames = 300;
    // Textures up to this many pixels keep the table of their see-through parts.
    static constexpr size_t kPartTableLimit = 1 << 20;
    // Resized parts: at most this many pixels each, and this many kept.
    static constexpr int64_t kResizedPixelLimit = 1 << 21;
    static constexpr size_t kResizedLimit = 1024;
};

}  // namespace Engine
