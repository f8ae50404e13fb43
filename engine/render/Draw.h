#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"

typedef union pixman_image pixman_image_t;

namespace Engine {

class Sprite;
class Texture2D;

// Drawing helpers that compose with pixman into a 32-bit picture (the screen's frame). Positions
// are target pixels (origin top left); a quad is given by its corners bottom left, top left, top
// right, bottom right, so that a rotated or mirrored rectangle draws like any other. Colours and
// alpha are applied while compositing: nothing cached is ever re-coloured.
namespace Draw {

struct Point {
    float x = 0, y = 0;
};

// Whole pixels x0..x1, y0..y1 (x1 and y1 excluded), origin top left.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    Box Intersect(const Box& o) const;
    bool operator==(const Box&) const = default;
};

struct Quad {
    Point bl, tl, tr, br;
    // An upright rectangle from its top-left corner and size.
    static Quad FromRect(float x, float y, float width, float height);
    // From screen corners (pixels, origin bottom left: bottom left, top left, top right, bottom
    // right) on a screen of the given height.
    static Quad FromScreenCorners(const Vector2 corners[4], float screenHeight);
    // The point at (u, v) of the quad, u to the right and v up, both 0..1.
    Point At(float u, float v) const;
    // Whether its sides run along the pixel axes (mirrored or not).
    bool Upright() const;
    // The whole pixels it may touch.
    Box Bounds() const;
};

// A premultiplied 32-bit picture to draw from (a texture's copy, a text's picture).
struct Picture {
    pixman_image_t* image = nullptr;
    int width = 0, height = 0;
    bool opaque = false;      // every pixel has alpha 255
    uint64_t generation = 0;  // names its pixels for the cache of resized parts; 0: not cached
    // Neighbouring pixels differ by at most kSmoothStep in every channel: enlarged, it looks the
    // same unfiltered, which is far cheaper.
    bool smooth = false;
    static constexpr int kSmoothStep = 5;
    // When flatTo > flatFrom, columns flatFrom..flatTo (excluded) are each row's one colour
    // (a resized part whose rows are uniform there): the image holds that run once, as its
    // column flatFrom, and the columns after it follow. Drawn as a fill per row.
    int flatFrom = 0, flatTo = 0;
    // An a8 image is the coverage of one colour, ink (0xRRGGBB): a text of one colour kept in a
    // quarter of the bytes.
    uint32_t ink = 0;
};

// Resizes the part sx, sy, sw, sh of a picture to dw x dh, mirrored as asked, with the filter
// drawing it stretched would use, and writes the top-left corner of the result that `into`
// holds (its own size, at most dw x dh). False when nothing could be drawn.
bool ResizeInto(const Picture& picture, int sx, int sy, int sw, int sh, int dw, int dh,
                pixman_image_t* into, bool flipX, bool flipY);

// What is drawn on: a 32-bit picture with an area drawing is limited to (the parts of the screen
// being redrawn) and, inside it, a clip rectangle.
class Target {
public:
    explicit Target(pixman_image_t* image = nullptr);
    ~Target();
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    pixman_image_t* Image() const { return m_image; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Pixels as 0xXXRRGGBB words, rows top first, Stride() words apart.
    uint32_t* Pixels() const;
    int Stride() const;

    // Limits drawing to these boxes (their union); none: the whole picture.
    void SetArea(const Box* boxes, int count);
    void ClearArea() { SetArea(nullptr, 0); }
    // Within the area, limits drawing to the box; null: no clip.
    void SetClip(const Box* box);
    // What drawing may touch now (area and clip), as one box around it.
    Box ClipExtents() const;
    // Whether anything of the box lies in the area (whatever the clip).
    bool Touches(const Box& box) const;
    // The boxes drawing may touch now (area and clip) within `within`.
    void ClipBoxes(const Box& within, std::vector<Box>& out) const;
    // Paints the area (within the clip) in a solid colour.
    void Clear(Color color = Color(0, 0, 0, 1));

private:
    void Apply();
    pixman_image_t* m_image = nullptr;
    int m_width = 0, m_height = 0;
    struct Regions;
    std::unique_ptr<Regions> m_regions;
};

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

// How a sprite covers its quad.
struct SpriteStyle {
    bool sliced = false;  // nine-slice by the sprite's border (pixels of the sprite)
    // Sliced borders are this many quad pixels per sprite pixel (the canvas scale).
    float borderScale = 1;
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: 0 bottom left, 1 top
    // left, 2 top right, 3 bottom right. Radial180: 0 bottom, 1 left, 2 top, 3 right. Radial360:
    // 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool flipX = false, flipY = false;
    bool operator==(const SpriteStyle&) const = default;
};

// A solid colour over a quad (blended when alpha < 1).
void FillQuad(Target& target, const Quad& quad, Color color);
// A solid colour over the part of a quad a sprite style keeps (fills cut it like a sprite).
void FillQuad(Target& target, const Quad& quad, Color color, const SpriteStyle& style);
// A solid upright rectangle with rounded corners and a one-pixel soft edge.
void FillRoundedRect(Target& target, float x, float y, float width, float height, float radius,
                     Color color);
// The part uv of a texture (0..1, origin bottom left; the whole by default) over a quad, tinted.
void Texture(Target& target, const std::shared_ptr<Texture2D>& texture, const Quad& quad,
             Color color, Rect uv = {0, 0, 1, 1});
// The pixels (origin top left) x0..x1, y0..y1 of a picture over a quad, tinted.
void DrawPicture(Target& target, const Picture& picture, float x0, float y0, float x1, float y1,
                 const Quad& quad, Color color);
// A sprite over a quad, tinted by color, in the given style. Nothing without a texture.
void SpriteQuad(Target& target, const Sprite& sprite, const Quad& quad, Color color,
                const SpriteStyle& style = {});
// Whether SpriteQuad covers every pixel inside the quad's whole-pixel interior with opaque ones
// (so that nothing below needs drawing there).
bool SpriteQuadIsOpaque(const Sprite& sprite, const Quad& quad, Color color,
                        const SpriteStyle& style);

// A rounded rectangle of the given pixel size painted into a new texture (white unless a colour
// is given; soft edges), as tile art and placeholder panels use.
std::shared_ptr<Texture2D> MakeRoundedRectTexture(int width, int height, float radius,
                                                  Color color = Color::White());

// Premultiplied 8-bit channels of a colour, as drawing rounds them.
uint32_t PremultipliedArgb(Color color);

// The nearest whole number, halves away from zero (as std::lround, inline: it runs for every
// node every frame), within +-2e9.
inline int RoundToInt(float v) {
    const double d = v < -2e9f ? -2e9 : v > 2e9f ? 2e9 : static_cast<double>(v);
    return static_cast<int>(d < 0 ? d - 0.5 : d + 0.5);
}

}  // namespace Draw
}  // namespace Engine
