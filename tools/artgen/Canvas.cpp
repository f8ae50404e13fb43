/*
 * Builds pictures by sampling closures at pixel centres: a shape gives a distance, a paint gives a
 * colour, and the distance becomes the coverage with which that colour is laid down. Fill does
 * this directly, Stroke and Gloss are built on Fill, while SoftShadow blurs a coverage mask first
 * and Text takes its coverage from rendered glyphs. Each of these ends in Blend, which composites
 * onto the one premultiplied pixel buffer, so the order of calls is the stacking order. SavePng
 * turns the buffer back into straight alpha and can be called at any stage, since it changes
 * nothing.
 */
#include "tools/artgen/Canvas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace ArtGen {
namespace {

constexpr float kPi = 3.14159265358979f;

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Projects the point onto the line and clamps to the ends. A segment of zero length would divide
// by zero, so it counts as the single point a.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    const float len2 = vx * vx + vy * vy;
    const float t = len2 > 0 ? Clamp01(((px - ax) * vx + (py - ay) * vy) / len2) : 0;
    const float dx = px - (ax + vx * t), dy = py - (ay + vy * t);
    return std::sqrt(dx * dx + dy * dy);
}

// Signed distance to a closed polygon (even-odd inside test).
float PolygonDistance(const std::vector<float>& xy, float px, float py) {
    const size_t n = xy.size() / 2;
    float best = 1e9f;
    bool inside = false;
    // j trails i by one vertex and starts at the last, which closes the outline without repeating
    // its first point.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
        best = std::min(best, SegmentDistance(px, py, xi, yi, xj, yj));
        // Flips for each edge that a ray towards larger x crosses. Comparing both ends with the
        // same strict > counts a shared vertex once and skips horizontal edges, so yj - yi is
        // never zero in the division.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside ? -best : best;
}

}  // namespace

// The first character is skipped unchecked. Up to six digits are read as opaque RGB, more as RGBA:
// "#FF8000" gives 1, 0.502, 0 with alpha 1.
Rgba Rgba::Hex(const char* hex) {
    unsigned v = 0;
    const size_t len = std::strlen(hex + 1);
    std::sscanf(hex + 1, "%x", &v);
    if (len <= 6) return {((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f};
    return {((v >> 24) & 255) / 255.f, ((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f,
            (v & 255) / 255.f};
}

// The target carries this colour's own alpha, so the mix changes only the colour. Shade(-0.45f)
// goes 45% of the way to black.
Rgba Rgba::Shade(float amount) const {
    const Rgba target = amount > 0 ? Rgba(1, 1, 1, a) : Rgba(0, 0, 0, a);
    return Mix(*this, target, std::fabs(amount));
}

// t is not clamped here; the gradients clamp it before they call.
Rgba Rgba::Mix(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

// Measures from an inner rectangle shrunk by the radius, then takes the radius off again. With w =
// h = 100 and radius 10, a point 60 right of the centre has qx = 20 and qy = -40, giving 20 - 10 =
// 10; the centre gives -40 - 10 = -50.
Shape RoundRect(float cx, float cy, float w, float h, float radius) {
    return [=](float x, float y) {
        const float qx = std::fabs(x - cx) - (w / 2 - radius);
        const float qy = std::fabs(y - cy) - (h / 2 - radius);
        const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
    };
}

Shape Circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

// Exact on the edge but only approximate away from it, as the smaller radius sets the scale. With
// rx 40 and ry 20, a point 60 along x gives 0.5 * 20 = 10 although it lies 20 away, so strokes
// come out wider at the long ends.
Shape Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        const float nx = (x - cx) / rx, ny = (y - cy) / ry;
        const float k = std::sqrt(nx * nx + ny * ny);
        return (k - 1) * std::min(rx, ry);
    };
}

// Radius is the middle of the band: radius 20 with thickness 4 covers 18 to 22.
Shape Ring(float cx, float cy, float radius, float thickness) {
    return [=](float x, float y) {
        return std::fabs(std::hypot(x - cx, y - cy) - radius) - thickness / 2;
    };
}

Shape Star(float cx, float cy, float outer, float inner, int points, float rotation) {
    std::vector<float> xy;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        // Rows grow downwards, so -pi/2 points up and a positive rotation, in radians, turns
        // clockwise. Outer and inner vertices alternate, 36 degrees apart for five points.
        const float a = rotation - kPi / 2 + i * kPi / points;
        xy.push_back(cx + r * std::cos(a));
        xy.push_back(cy + r * std::sin(a));
    }
    return [xy](float x, float y) { return PolygonDistance(xy, x, y); };
}

Shape Heart(float cx, float cy, float size) {
    // Two circles and a triangle under them.
    const float r = size * 0.29f;
    auto left = Circle(cx - r * 0.92f, cy - size * 0.12f, r);
    auto right = Circle(cx + r * 0.92f, cy - size * 0.12f, r);
    // The top corners must stay inside the circles or they would stick out. For size 100 a corner
    // lies about 28.2 from its circle's centre, within the radius of 29.
    std::vector<float> xy = {
        cx - r * 1.83f, cy - size * 0.02f, cx + r * 1.83f, cy - size * 0.02f, cx, cy + size * 0.5f};
    Shape tip = [xy](float x, float y) { return PolygonDistance(xy, x, y); };
    return Union(Union(left, right), tip);
}

Shape Diamond(float cx, float cy, float w, float h) {
    std::vector<float> xy = {cx, cy - h / 2, cx + w / 2, cy, cx, cy + h / 2, cx - w / 2, cy};
    return [xy](float x, float y) { return PolygonDistance(xy, x, y); };
}

Shape Drop(float cx, float cy, float size) {
    const float r = size * 0.32f;
    auto body = Circle(cx, cy + size * 0.14f, r);
    // The base ends just inside the circle: for size 100 it reaches 31.04 to each side, where the
    // circle is about 31.4 wide on each side.
    std::vector<float> xy = {
        cx, cy - size * 0.5f, cx + r * 0.97f, cy + size * 0.08f, cx - r * 0.97f, cy + size * 0.08f};
    Shape top = [xy](float x, float y) { return PolygonDistance(xy, x, y); };
    return Union(body, top);
}

Shape Triangle(float cx, float cy, float size) {
    std::vector<float> xy = {cx,
                             cy - size * 0.5f,
                             cx + size * 0.52f,
                             cy + size * 0.4f,
                             cx - size * 0.52f,
                             cy + size * 0.4f};
    return [xy](float x, float y) { return PolygonDistance(xy, x, y); };
}

Shape Capsule(float x0, float y0, float x1, float y1, float radius) {
    return [=](float x, float y) { return SegmentDistance(x, y, x0, y0, x1, y1) - radius; };
}

Shape Rounded(Shape s, float r) {
    return [s, r](float x, float y) { return s(x, y) - r; };
}
// The minimum is zero only on the joint outline, so a stroke of a union does not draw the edges
// hidden inside it.
Shape Union(Shape a, Shape b) {
    return [a, b](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
// Negating b swaps its inside and outside, which leaves the part of a that b does not cover.
Shape Subtract(Shape a, Shape b) {
    return [a, b](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Shape Intersect(Shape a, Shape b) {
    return [a, b](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Shape Offset(Shape s, float dx, float dy) {
    return [s, dx, dy](float x, float y) { return s(x - dx, y - dy); };
}

Paint Solid(Rgba c) {
    return [c](float, float) { return c; };
}
// y0 and y1 must differ, since their difference is the divisor; y0 may be the larger one.
Paint VerticalGradient(float y0, float y1, Rgba c0, Rgba c1) {
    return [=](float, float y) { return Rgba::Mix(c0, c1, Clamp01((y - y0) / (y1 - y0))); };
}
// Projects the point onto the line between the two ends, which must not coincide because len2 is
// the divisor.
Paint LinearGradient(float x0, float y0, float x1, float y1, Rgba c0, Rgba c1) {
    const float vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
    return [=](float x, float y) {
        return Rgba::Mix(c0, c1, Clamp01(((x - x0) * vx + (y - y0) * vy) / len2));
    };
}
Paint RadialGradient(float cx, float cy, float radius, Rgba inner, Rgba outer) {
    return [=](float x, float y) {
        return Rgba::Mix(inner, outer, Clamp01(std::hypot(x - cx, y - cy) / radius));
    };
}

// The clear colour is spelled out because a default Rgba is opaque black. The size is in pixels,
// not design units, and w * h must fit an int.
Canvas::Canvas(int w, int h, float scale)
    : m_w(w), m_h(h), m_scale(scale), m_px(static_cast<size_t>(w * h), Rgba(0, 0, 0, 0)) {}

// Takes a straight-alpha colour and composites it over the premultiplied pixel: half-transparent
// white on a clear pixel stores 0.5 in all four channels. x and y are not checked, so callers must
// stay inside the canvas.
void Canvas::Blend(int x, int y, Rgba c, float coverage) {
    const float a = Clamp01(c.a * coverage);
    if (a <= 0) return;
    Rgba& d = m_px[static_cast<size_t>(y * m_w + x)];
    d.r = c.r * a + d.r * (1 - a);
    d.g = c.g * a + d.g * (1 - a);
    d.b = c.b * a + d.b * (1 - a);
    d.a = a + d.a * (1 - a);
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float feather) {
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) {
            // Shape and paint are both sampled at the pixel's centre in design units; the distance
            // is then scaled to pixels, so the edge stays equally soft at any scale.
            const float px = (x + 0.5f) / m_scale, py = (y + 0.5f) / m_scale;
            const float d = shape(px, py) * m_scale;
            // With a feather of 1, a distance of -0.5 gives full coverage, 0 gives half and 0.5
            // gives none. Feather must not be zero.
            const float coverage = Clamp01(0.5f - d / feather);
            if (coverage > 0) Blend(x, y, paint(px, py), coverage);
        }
}

// The width is compared with the unscaled distance, so it is in design units: 4 at a scale of 2
// paints 8 pixels.
void Canvas::Stroke(const Shape& shape, const Paint& paint, float width) {
    Fill([&](float x, float y) { return std::fabs(shape(x, y)) - width / 2; }, paint);
}

void Canvas::SoftShadow(const Shape& shape, Rgba colour, float blur, float dx, float dy) {
    // The blur works on a separate mask, so what is already drawn stays sharp. Blur, dx and dy are
    // in design units; dx = dy = 0 gives a glow around the shape.
    std::vector<float> mask(static_cast<size_t>(m_w * m_h));
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x)
            mask[static_cast<size_t>(y * m_w + x)] = Clamp01(
                0.5f - m_scale * shape((x + 0.5f) / m_scale - dx, (y + 0.5f) / m_scale - dy));
    // Three box blurs come close to a gaussian.
    const int r = std::max(1, static_cast<int>(blur * m_scale / 2));
    std::vector<float> tmp(mask.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < m_h; ++y) {
            float sum = 0;
            // Fills the window for the first pixel, repeating the border pixel where it reaches
            // outside. With r = 2 it holds m0, m0, m0, m1, m2.
            for (int x = -r; x <= r; ++x)
                sum += mask[static_cast<size_t>(y * m_w + std::clamp(x, 0, m_w - 1))];
            for (int x = 0; x < m_w; ++x) {
                tmp[static_cast<size_t>(y * m_w + x)] = sum / (2 * r + 1);
                // Slides the window by one pixel, so the cost does not grow with the radius. The
                // clamping must match the first fill, or the sum would drift along the row.
                sum += mask[static_cast<size_t>(y * m_w + std::min(x + r + 1, m_w - 1))];
                sum -= mask[static_cast<size_t>(y * m_w + std::max(x - r, 0))];
            }
        }
        // The columns read tmp and write back to mask, so the next pass starts from the result of
        // this one.
        for (int x = 0; x < m_w; ++x) {
            float sum = 0;
            for (int y = -r; y <= r; ++y)
                sum += tmp[static_cast<size_t>(std::clamp(y, 0, m_h - 1) * m_w + x)];
            for (int y = 0; y < m_h; ++y) {
                mask[static_cast<size_t>(y * m_w + x)] = sum / (2 * r + 1);
                sum += tmp[static_cast<size_t>(std::min(y + r + 1, m_h - 1) * m_w + x)];
                sum -= tmp[static_cast<size_t>(std::max(y - r, 0) * m_w + x)];
            }
        }
    }
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) Blend(x, y, colour, mask[static_cast<size_t>(y * m_w + x)]);
}

// The gradient is clamped, so the part of the shape above top keeps the full alpha and the part
// below bottom gets none.
void Canvas::Gloss(const Shape& shape, float top, float bottom, float alpha) {
    Fill(shape, VerticalGradient(top, bottom, Rgba(1, 1, 1, alpha), Rgba(1, 1, 1, 0)));
}

// The order matters: DejaVu has no Chinese glyphs, so it comes last. An empty result makes Text
// fail with a message.
std::string FindFont() {
    for (const char* p : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                          "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"})
        if (std::filesystem::exists(p)) return p;
    return {};
}

// Unlike Fill, this ignores the scale: the position, size, outline and shadow offset are canvas
// pixels, and the paint is sampled in pixels too.
bool Canvas::Text(const std::string& utf8, float cx, float cy, int px, const Paint& paint,
                  Rgba outline, int outlineWidth, float shadowDy) {
    if (!TTF_WasInit() && TTF_Init() != 0) return false;
    const std::string path = FindFont();
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), px);
    if (!font) {
        std::fprintf(stderr, "artgen: no font for \"%s\"\n", utf8.c_str());
        return false;
    }
    TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // Coverage masks of the glyphs and of their outline.
    auto render = [&](int outlinePx) -> SDL_Surface* {
        // The outline setting stays on the font, so each render sets it anew.
        TTF_SetFontOutline(font, outlinePx);
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        return c;
    };
    SDL_Surface* body = render(0);
    // If the outline fails to render, the text is still drawn without it.
    SDL_Surface* edge = outlineWidth > 0 ? render(outlineWidth) : nullptr;
    TTF_CloseFont(font);
    if (!body) return false;
    auto stamp = [&](SDL_Surface* s, int shift, float dy, const Paint& p) {
        const int ox = static_cast<int>(cx - s->w / 2.f) + shift;
        const int oy = static_cast<int>(cy - s->h / 2.f + dy) + shift;
        const auto* pixels = static_cast<const uint8_t*>(s->pixels);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const int tx = ox + x, ty = oy + y;
                // Text may hang over the border; Blend has no bounds check, so those pixels are
                // dropped here.
                if (tx < 0 || ty < 0 || tx >= m_w || ty >= m_h) continue;
                // RGBA32 fixes the byte order, so alpha is the fourth byte on any machine. Rows
                // are stepped by pitch, as they may be padded. The white glyph colour is ignored.
                const float a = pixels[y * s->pitch + x * 4 + 3] / 255.f;
                if (a > 0) Blend(tx, ty, p(tx + 0.5f, ty + 0.5f), a);
            }
    };
    // Drawn from back to front: shadow, outline, body. The shadow is a darker copy of the outline,
    // so shadowDy has no effect without one.
    if (edge) {
        if (shadowDy != 0)
            stamp(edge, -outlineWidth, shadowDy, Solid(outline.Shade(-0.45f).WithAlpha(0.8f)));
        stamp(edge, -outlineWidth, 0, Solid(outline));
    }
    stamp(body, 0, 0, paint);
    SDL_FreeSurface(body);
    if (edge) SDL_FreeSurface(edge);
    return true;
}

bool Canvas::SavePng(const std::string& path) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m_w, m_h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    auto* out = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) {
            const Rgba& p = m_px[static_cast<size_t>(y * m_w + x)];
            const float a = Clamp01(p.a);
            // PNG stores straight alpha, so the colour is divided by its alpha: 0.25 at alpha 0.5
            // becomes 0.5 and is written as 128. Clear pixels are written as zeros instead of
            // dividing by zero.
            const float inv = a > 0 ? 1 / a : 0;
            uint8_t* d = out + y * s->pitch + x * 4;
            d[0] = static_cast<uint8_t>(std::lround(Clamp01(p.r * inv) * 255));
            d[1] = static_cast<uint8_t>(std::lround(Clamp01(p.g * inv) * 255));
            d[2] = static_cast<uint8_t>(std::lround(Clamp01(p.b * inv) * 255));
            d[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "artgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace ArtGen
