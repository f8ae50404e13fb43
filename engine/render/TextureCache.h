#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Draw.h"

namespace Engine {

class Texture2D;

// The renderer's premultiplied copies of Texture2D pixels, made on first use and again when the
// texture's Version() moves on. Copies of textures that are gone or unused for a while are dropped
// at the end of a frame.
class TextureCache {
public:
    struct Entry {
        // Premultiplied; x8r8g8b8 when every pixel has alpha 255, a8r8g8b8 otherwise.
        Draw::Picture picture;
        // Whether every pixel of the part (pixels, origin top left) has alpha 255. Parts are
        // looked at once and remembered: a texture has only a few (its sprites, their slices).
        bool IsOpaque(int x, int y, int w, int h) const;
        struct Part {
            int x, y, w, h;
            bool opaque;
        };
        mutable std::vector<Part> parts;
        uint64_t generation = 0;  // changes with every upload
    };

    // Null when the display is closed or the texture is empty.
    static const Entry* Get(const std::shared_ptr<Texture2D>& texture);

    // A part (sx, sy, sw, sh) of a picture resized to dw x dh and mirrored as asked, made once
    // with the filter a direct draw would use (pixel for pixel the same) and reused while it is
    // drawn, so that a stretched picture costs a copy, not a filtered stretch, every frame. It is
    // made when the same part is asked for in kSteadyFrames draws running (a draw: what asks
    // between two EndFrame calls; ends of frames that draw nothing do not count), or at once for
    // a part whose rows (or columns) are uniform: it keeps one column (or row) of it
    // (Picture::flatFrom..flatTo; a picture whose rows are 0 bytes apart). One with a long run
    // of equal columns keeps the run once. Null when there is no copy (then draw it stretched).
    // `generation` names the picture's pixels (a texture copy's generation; 0 for pictures that are
    // not cached).
    static const Draw::Picture* Scaled(const Draw::Picture& picture, uint64_t generation, int sx,
                                       int sy, int sw, int sh, int dw, int dh, bool flipX,
                                       bool flipY);
    static size_t ScaledBytes();
    // Off: every resized part is kept whole (the reference the narrow forms are compared with).
    static void SetNarrowCopies(bool on);
    static void EndFrame();
    static void Clear();
    static uint64_t UploadCount();
    static size_t Size();

    // Frames a copy may stay unused before it is dropped.
    static constexpr int64_t kIdleFrames = 300;
    // Resized parts go sooner: made again in a few frames, they are not worth keeping for a
    // return (a size a tween held for a while).
    static constexpr int64_t kScaledIdleFrames = 60;
    // Parts remembered per texture.
    static constexpr size_t kPartsKept = 64;
    // Resized parts: at most this many pixels each, and this many bytes together.
    static constexpr int64_t kScaledPixelLimit = 1300 * 1300;
    static constexpr size_t kScaledBudget = size_t{8} << 20;
    // Draws running a part is asked for at one size before a copy is made (a pulse's size holds
    // a few frames at its turns).
    static constexpr int kSteadyFrames = 8;
};

}  // namespace Engine
