#pragma once

#include <memory>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class Sprite;
class Texture2D;

// Drawing helpers over the renderer. Positions are renderer pixels (origin top left); a quad is
// given by its corners bottom left, top left, top right, bottom right, so that a rotated or
// mirrored rectangle draws like any other.
namespace Draw {

struct Point {
    float x = 0, y = 0;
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
};

// A solid colour over a quad (blended when alpha < 1).
void FillQuad(SDL_Renderer* renderer, const Quad& quad, Color color);
// A solid upright rectangle with rounded corners and a one-pixel soft edge.
void FillRoundedRect(SDL_Renderer* renderer, float x, float y, float width, float height,
                     float radius, Color color);
// The part uv of a texture (0..1, origin bottom left; the whole by default) over a quad, tinted.
void Texture(SDL_Renderer* renderer, const std::shared_ptr<Texture2D>& texture, const Quad& quad,
             Color color, Rect uv = {0, 0, 1, 1});
// The pixels (origin top left) x0..x1, y0..y1 of a renderer texture of the given size over a quad.
void RendererTexture(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, float x0,
                     float y0, float x1, float y1, const Quad& quad, Color color);
// A sprite over a quad, tinted by color, in the given style. Nothing without a texture.
void SpriteQuad(SDL_Renderer* renderer, const Sprite& sprite, const Quad& quad, Color color,
                const SpriteStyle& style = {});

// A rounded rectangle of the given pixel size painted into a new texture (white unless a colour
// is given; soft edges), as tile art and placeholder panels use.
std::shared_ptr<Texture2D> MakeRoundedRectTexture(int width, int height, float radius,
                                                  Color color = Color::White());

}  // namespace Draw
}  // namespace Engine
