#pragma once

#include <functional>
#include <string>
#include <vector>

// Drawing helpers for the picture generator: a floating-point RGBA canvas, shapes given as signed
// distance functions (negative inside, in pixels) filled with anti-aliased edges, paints, soft
// shadows, glows and text. Everything is drawn at the picture's own size; nothing is scaled.
namespace ArtGen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    Rgba() = default;
    Rgba(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // From "#RRGGBB" or "#RRGGBBAA".
    static Rgba Hex(const char* hex);
    Rgba WithAlpha(float alpha) const { return {r, g, b, a * alpha}; }
    // Towards white (amount > 0) or black (amount < 0).
    Rgba Shade(float amount) const;
    static Rgba Mix(Rgba x, Rgba y, float t);
};

// Signed distance from a point to a shape, in pixels.
using Shape = std::function<float(float x, float y)>;
// Colour at a point.
using Paint = std::function<Rgba(float x, float y)>;

Shape RoundRect(float cx, float cy, float w, float h, float radius);
Shape Circle(float cx, float cy, float radius);
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape Ring(float cx, float cy, float radius, float thickness);
// A star of n points with outer and inner radius, one point straight up.
Shape Star(float cx, float cy, float outer, float inner, int points, float rotation = 0);
Shape Heart(float cx, float cy, float size);
Shape Diamond(float cx, float cy, float w, float h);
Shape Drop(float cx, float cy, float size);
Shape Triangle(float cx, float cy, float size);
Shape Capsule(float x0, float y0, float x1, float y1, float radius);
// Rounded version of a shape (grows it by r).
Shape Rounded(Shape s, float r);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Offset(Shape s, float dx, float dy);

Paint Solid(Rgba c);
// From c0 at y0 to c1 at y1 (clamped).
Paint VerticalGradient(float y0, float y1, Rgba c0, Rgba c1);
Paint LinearGradient(float x0, float y0, float x1, float y1, Rgba c0, Rgba c1);
Paint RadialGradient(float cx, float cy, float radius, Rgba inner, Rgba outer);

// Shapes are given in design units; `scale` pixels make one unit, so one drawing serves several
// picture sizes.
class Canvas {
public:
    Canvas(int w, int h, float scale = 1);
    int Width() const { return m_w; }
    int Height() const { return m_h; }

    // Paints the shape over what is there, its edge softened over `feather` pixels.
    void Fill(const Shape& shape, const Paint& paint, float feather = 1.0f);
    // A blurred copy of the shape under what is drawn next: shadows and glows.
    void SoftShadow(const Shape& shape, Rgba colour, float blur, float dx = 0, float dy = 0);
    // The outline band of a shape, `width` pixels wide, centred on its edge.
    void Stroke(const Shape& shape, const Paint& paint, float width);
    // A glossy highlight: white fading down over the upper part of the shape.
    void Gloss(const Shape& shape, float top, float bottom, float alpha);
    // Text through the system font, centred at (cx, cy), `px` pixels high, with an outline.
    bool Text(const std::string& utf8, float cx, float cy, int px, const Paint& paint, Rgba outline,
              int outlineWidth, float shadowDy = 0);

    // Writes the canvas as a PNG (straight alpha); false with a message on failure.
    bool SavePng(const std::string& path) const;

private:
    void Blend(int x, int y, Rgba c, float coverage);
    int m_w, m_h;
    float m_scale;
    std::vector<Rgba> m_px;  // premultiplied
};

// The first font file found among the usual system places.
std::string FindFont();

}  // namespace ArtGen
