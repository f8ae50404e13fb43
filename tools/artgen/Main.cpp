// Draws the game's pictures into a content folder:
//   artgen --out content
// Tiles, the star token and the clear effects go beside their templates; the main scene's
// background and board panel into the built-in resources; the praise banners and the main window's
// pieces into their window folders. Each picture gets a sprite sidecar (.meta) when it has none.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/CashArt.h"
#include "tools/artgen/CountDownArt.h"
#include "tools/artgen/GuideArt.h"
#include "tools/artgen/MainWindowIcons.h"
#include "tools/artgen/RewardArt.h"
#include "tools/artgen/SettingIcons.h"
#include "tools/artgen/ShareArt.h"
#include "tools/artgen/YoungAgeArt.h"

using namespace ArtGen;

namespace {

// Soft edges, in pixels, for pictures shown enlarged.
constexpr float kSoftEdge = 5;

// Set in main from the command line before the first picture is drawn; Save puts it in front of
// each path.
std::string g_out;
// Save counts the pictures it could not write and main turns the count into the exit code, so one
// failure does not stop the rest from being drawn.
int g_failures = 0;
const std::string kBundles = "Assets/Res/AssetBundle/FolderBundle/";

// Writes the picture and its sidecar: one sprite over the whole picture, with an optional
// nine-slice border (left, bottom, right, top) and pixels per world unit.
void Save(const Canvas& c, const std::string& path, float ppu = 100, int border = 0) {
    const std::string full = g_out + "/" + path;
    // A picture that fails to save gets no new sidecar, as the return comes before the .meta file
    // is opened.
    if (!c.SavePng(full)) {
        ++g_failures;
        return;
    }
    // The sprite is named after the file without folder or extension:
    // "Prefab/block_red_pressed.png" gives "block_red_pressed".
    const std::string name = std::filesystem::path(path).stem().string();
    // Opening the stream empties an existing sidecar, so edits made to it by hand do not outlive
    // the next run.
    std::ofstream meta(full + ".meta");
    meta << "{ \"sprites\": [ { \"name\": \"" << name << "\", \"rect\": [0, 0, " << c.Width()
         << ", " << c.Height() << "]";
    // Only values that differ from the defaults are written: a tile gets "pixelsPerUnit": 85,
    // while a picture saved at 100 has no such entry.
    if (ppu != 100) meta << ", \"pixelsPerUnit\": " << ppu;
    // One width serves all four sides, so 60 becomes [60, 60, 60, 60]. Zero leaves the entry out
    // and the sprite is not sliced.
    if (border > 0)
        meta << ", \"border\": [" << border << ", " << border << ", " << border << ", " << border
             << "]";
    meta << " } ] }\n";
}

// One row of the tile table. The name becomes part of the file names (block_<name>.png and its two
// variants), so renaming a kind renames its pictures.
struct Kind {
    const char* name;
    Rgba base;
    int glyph;  // 0 heart, 1 star, 2 drop, 3 round gem, 4 diamond
};

const Kind kKinds[] = {
    {"red", Rgba::Hex("#FF4D6A"), 0},    {"yellow", Rgba::Hex("#FFC21A"), 1},
    {"blue", Rgba::Hex("#2E9BFF"), 2},   {"green", Rgba::Hex("#35C96A"), 3},
    {"purple", Rgba::Hex("#A25BFF"), 4},
};

// Each case has its own factors for the same nominal size. At size 60 the star's outer radius is
// 30 and the round gem's is 22.8. The heart and the star are also moved down slightly, by 2.4 and
// 1.8. A number outside 0 to 3 gives the diamond.
Shape Glyph(int glyph, float cx, float cy, float size) {
    switch (glyph) {
        case 0:
            return Heart(cx, cy + size * 0.04f, size);
        case 1:
            return Rounded(Star(cx, cy + size * 0.03f, size * 0.5f, size * 0.23f, 5), 2);
        case 2:
            return Drop(cx, cy, size * 1.05f);
        case 3:
            return Circle(cx, cy, size * 0.38f);
        default:
            return Rounded(Diamond(cx, cy, size * 0.72f, size * 0.9f), 3);
    }
}

// A glossy candy tile. look: 0 normal, 1 pressed, 2 highlighted.
// Drawn on a 128-unit design at the size the board shows it on the phone screen (85 pixels: one
// world unit of 100 pixels at the board's 0.85 scale), so the tiles are drawn without scaling.
void Tile(const Kind& k, int look, const std::string& path) {
    const int s = 128;
    const int px = 85;
    // The scale is 85 / 128, about 0.66, so all coordinates below are in design units and not in
    // pixels.
    Canvas c(px, px, static_cast<float>(px) / s);
    const float cx = s / 2.f, cy = s / 2.f;
    const float w = 114;
    // The whole tile takes its colours from this one shade, 18% darker when pressed and 12%
    // lighter when highlighted, so the lip, face and glyph change together.
    const Rgba base = look == 1 ? k.base.Shade(-0.18f) : (look == 2 ? k.base.Shade(0.12f) : k.base);
    if (look == 2)
        c.SoftShadow(RoundRect(cx, cy, w + 6, w + 6, 30), Rgba(1, 1, 0.85f, 0.95f), 8);
    else
        c.SoftShadow(RoundRect(cx, cy + 4, w, w, 28), Rgba(0.08f, 0.02f, 0.2f, 0.45f), 6);
    // Pressing moves the lip, the glyph and the shine spot down by 3 units. The shadow stays where
    // it is.
    const float press = look == 1 ? 3 : 0;
    // Lip: the darker bottom edge, then the face above it.
    auto outer = RoundRect(cx, cy + press, w, w, 28);
    c.Fill(outer, Solid(base.Shade(-0.38f)));
    // The face moves a little further than the lip when pressed, 3 * 1.3 = 3.9 units against 3.
    // The strip of lip visible below it shrinks from 10 units to 9.1, which makes the tile look
    // pushed in.
    auto face = RoundRect(cx, cy - 4 + press * 1.3f, w - 6, w - 12, 25);
    c.Fill(face, VerticalGradient(cy - w / 2, cy + w / 2, base.Shade(0.2f), base.Shade(-0.1f)));
    // Rim light on the face's edge.
    c.Stroke(face, VerticalGradient(cy - w / 2, cy, Rgba(1, 1, 1, 0.55f), Rgba(1, 1, 1, 0)), 3);
    // The kind's glyph, carved in: shadow below, light fill.
    auto glyph = Glyph(k.glyph, cx, cy - 4 + press, 60);
    // The dark copy 3 units lower must come before the light glyph, which covers all but its lower
    // edge.
    c.Fill(Offset(glyph, 0, 3), Solid(base.Shade(-0.35f).WithAlpha(0.7f)));
    c.Fill(glyph, VerticalGradient(cy - 34, cy + 30, Rgba(1, 1, 1, 0.98f), base.Shade(0.55f)));
    // Gloss over the upper half and a shine spot.
    if (look != 1) c.Gloss(Intersect(face, Ellipse(cx, cy - 30, 50, 26)), cy - 56, cy - 8, 0.55f);
    // The shine spot is kept in all three looks, while the wide gloss above is left out when the
    // tile is pressed.
    c.Fill(Ellipse(cx - 32, cy - 34 + press, 9, 6), Solid(Rgba(1, 1, 1, 0.8f)));
    if (look == 2) c.Stroke(outer, Solid(Rgba(1, 1, 0.9f, 0.95f)), 4);
    // Passing the pixel size as pixels per unit makes the tile exactly one world unit wide.
    Save(c, path, static_cast<float>(px));
}

// The star is designed on 96 units and px only sets how finely it is drawn. As pixels per unit
// stay at 100, a larger px also makes the sprite larger: 96 gives 0.96 units and 260 gives 2.6.
void StarToken(const std::string& path, int px = 96) {
    Canvas c(px, px, px / 96.f);
    c.SoftShadow(Star(48, 50, 44, 20, 5), Rgba(1, 0.85f, 0.3f, 0.9f), 8);
    auto star = Rounded(Star(48, 50, 40, 18, 5), 3);
    c.Fill(star, Solid(Rgba::Hex("#E07B00")));
    // The inner star is smaller and one unit higher than the orange one, so the orange edge is a
    // little thicker at the bottom.
    auto inner = Rounded(Star(48, 49, 34, 15, 5), 2);
    c.Fill(inner, VerticalGradient(12, 84, Rgba::Hex("#FFF6A8"), Rgba::Hex("#FFB300")));
    c.Gloss(Intersect(inner, Ellipse(48, 30, 30, 16)), 14, 44, 0.7f);
    Save(c, path, 100);
}

// White pieces, tinted by the renderer.
void Shard(const std::string& path, int px = 32) {
    // The design is 32 units wide. At px 44 the scale is 1.375 and the proportions stay the same.
    Canvas c(px, px, px / 32.f);
    auto body = RoundRect(16, 16, 26, 26, 8);
    c.Fill(body, VerticalGradient(3, 29, Rgba(1, 1, 1), Rgba(0.78f, 0.78f, 0.82f)));
    c.Gloss(Intersect(body, Ellipse(16, 9, 12, 7)), 3, 16, 0.9f);
    Save(c, path, 100);
}

void Sparkle(const std::string& path) {
    Canvas c(64, 64);
    c.SoftShadow(Circle(32, 32, 10), Rgba(1, 1, 1, 0.8f), 14);
    c.Fill(Star(32, 32, 30, 5, 4), RadialGradient(32, 32, 30, Rgba(1, 1, 1), Rgba(1, 1, 1, 0.2f)));
    Save(c, path, 100);
}

void SoftRing(const std::string& path) {
    Canvas c(160, 160);
    // The shadow under the ring is white, so it acts as a halo and takes the same tint as the
    // ring.
    c.SoftShadow(Ring(80, 80, 62, 10), Rgba(1, 1, 1, 0.7f), 10);
    c.Fill(Ring(80, 80, 62, 8), Solid(Rgba(1, 1, 1, 0.95f)));
    Save(c, path, 100);
}

void Glow(const std::string& path, int px = 128) {
    Canvas c(px, px, px / 128.f);
    // The circle reaches the canvas edge, but its alpha falls to zero at the same radius, so no
    // outline shows at any px.
    c.Fill(Circle(64, 64, 64), RadialGradient(64, 64, 64, Rgba(1, 1, 1, 0.95f), Rgba(1, 1, 1, 0)));
    Save(c, path, 100);
}

void Rays(const std::string& path) {
    const int s = 512;
    Canvas c(s, s);
    // The canvas is square, so cx serves as the centre on both axes in the code below.
    const float cx = s / 2.f;
    for (int i = 0; i < 14; ++i) {
        const float a = i * 3.14159265f * 2 / 14;
        const float ex = cx + std::cos(a) * 250, ey = cx + std::sin(a) * 250;
        // Each ray is 0.2 radians wide and the rays are 2 * pi / 14, about 0.45, apart, which
        // leaves gaps of about 0.25 at the same angle.
        const float a1 = a + 0.1f, a2 = a - 0.1f;
        Shape wedge = [=](float x, float y) {
            // Inside the triangle centre, (a1 edge), (a2 edge).
            auto side = [](float px, float py, float x0, float y0, float x1, float y1) {
                // A cross product: its sign tells on which side of the line from (x0, y0) to (x1,
                // y1) the point lies.
                return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
            };
            const float bx = cx + std::cos(a1) * 250, by = cx + std::sin(a1) * 250;
            const float dx = cx + std::cos(a2) * 250, dy = cx + std::sin(a2) * 250;
            // The first edge runs out from the centre and the second runs back to it, so a point
            // between them gives a negative value for both. For the ray at angle 0, the point 100
            // to the right of the centre gives about -2500 twice. Swapping the ends of one edge
            // would flip its sign and empty the wedge. The distance test rounds off the outer end.
            const bool in = side(x, y, cx, cx, bx, by) <= 0 && side(x, y, dx, dy, cx, cx) <= 0 &&
                            std::hypot(x - cx, y - cx) < 250;
            (void)ex;
            (void)ey;
            // The result is only a sign, -1 inside and 1 outside, and not a distance to the edge
            // as a rounded or offset shape would need.
            return in ? -1.f : 1.f;
        };
        c.Fill(wedge,
               RadialGradient(cx, cx, 250, Rgba(1, 0.95f, 0.6f, 0.75f), Rgba(1, 0.8f, 0.4f, 0)));
    }
    // A bright disc over the middle hides the point where the wedges meet.
    c.Fill(Circle(cx, cx, 120),
           RadialGradient(cx, cx, 120, Rgba(1, 1, 0.9f, 0.9f), Rgba(1, 1, 0.8f, 0)));
    Save(c, path, 100);
}

// The main scene behind the board: a soft violet-to-peach sky with floating bubbles.
// Drawn at half the screen's size and shown enlarged two times: every edge is soft enough that
// neighbouring pixels differ by a few steps at most, which the renderer enlarges unfiltered and
// fast, and the picture takes a quarter of the memory.
void Background(const std::string& path) {
    const int w = 1080, h = 1920;
    // The scale of 0.5 lets the code below use full screen coordinates, 1080 x 1920, on a canvas
    // of 540 x 960 pixels.
    Canvas c(w / 2, h / 2, 0.5f);
    // The rectangle reaches 2 units past each side so that its own edge falls outside the picture.
    c.Fill(RoundRect(w / 2.f, h / 2.f, w + 4, h + 4, 0),
           VerticalGradient(0, h, Rgba::Hex("#5B3FD6"), Rgba::Hex("#FF8FB1")));
    c.Fill(Circle(w * 0.5f, h * 0.38f, 900),
           RadialGradient(w * 0.5f, h * 0.38f, 900, Rgba(1, 1, 1, 0.16f), Rgba(1, 1, 1, 0)), 60);
    // A fixed seed gives the same bubbles on each run with the same standard library. Another
    // library may place them differently, as the distribution's algorithm is not fixed by the C++
    // standard.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0, 1);
    for (int i = 0; i < 26; ++i) {
        // Each bubble takes three numbers from the generator, in the order x, y, radius (20 to
        // 110). Adding or removing a draw here moves all the bubbles after it.
        const float x = u(rng) * w, y = u(rng) * h, r = 20 + u(rng) * 90;
        c.Fill(Circle(x, y, r),
               RadialGradient(x - r * 0.3f, y - r * 0.3f, r * 1.4f, Rgba(1, 1, 1, 0.13f),
                              Rgba(1, 1, 1, 0.03f)),
               kSoftEdge);
    }
    // Low hills of tiles at the bottom edge.
    for (int i = 0; i < 9; ++i) {
        // The 100-unit squares stand 120 apart, from x 60 to 1020, at three repeating heights: y
        // 1880, 1854 and 1828.
        const float x = 60 + i * 120, y = h - 40 - (i % 3) * 26;
        c.Fill(RoundRect(x, y, 100, 100, 24), Solid(Rgba(1, 1, 1, 0.08f)), kSoftEdge);
    }
    // Half the usual 100 pixels per unit makes up for the half-size canvas: 540 / 50 is 10.8
    // units, the same as 1080 / 100.
    Save(c, path, 50);
}

// The panel under the tiles: 10 x 10 cells of 100 pixels with a margin.
void BoardPanel(const std::string& path) {
    // 1040 is ten cells of 100 plus a margin of 20 on each side. The wells' centres therefore run
    // from 70 to 970, and each well is 88 wide, leaving 12 between neighbours. A change to the
    // size, the margin or the cell has to be made in the loop as well.
    const int s = 1040;
    Canvas c(s, s);
    c.SoftShadow(RoundRect(s / 2.f, s / 2.f + 8, s - 24, s - 24, 44),
                 Rgba(0.1f, 0.02f, 0.25f, 0.45f), 16);
    auto panel = RoundRect(s / 2.f, s / 2.f, s - 24, s - 24, 44);
    c.Fill(panel, VerticalGradient(0, s, Rgba(0.16f, 0.09f, 0.42f, 0.62f),
                                   Rgba(0.22f, 0.1f, 0.45f, 0.62f)));
    c.Stroke(panel, Solid(Rgba(1, 1, 1, 0.35f)), 4);
    // Cell wells.
    for (int r = 0; r < 10; ++r)
        for (int col = 0; col < 10; ++col)
            c.Fill(RoundRect(20 + 50 + col * 100.f, 20 + 50 + r * 100.f, 88, 88, 20),
                   Solid(Rgba(1, 1, 1, 0.06f)));
    Save(c, path, 100);
}

// A praise banner: a word in bright candy letters with sparkles.
void Praise(const std::string& word, Rgba top, Rgba bottom, Rgba edge, const std::string& path) {
    const int w = 720, h = 260;
    Canvas c(w, h);
    // The glow behind the word uses the letters' edge colour, so each banner gets a matching halo.
    c.SoftShadow(Ellipse(w / 2.f, h / 2.f, 300, 80), edge.WithAlpha(0.45f), 30);
    c.Text(word, w / 2.f, h / 2.f, 150, VerticalGradient(h * 0.25f, h * 0.75f, top, bottom), edge,
           10, 8);
    for (auto [x, y, r] : {std::tuple{90.f, 60.f, 26.f},
                           {640.f, 80.f, 20.f},
                           {600.f, 210.f, 16.f},
                           {120.f, 200.f, 14.f}}) {
        c.Fill(Star(x, y, r, r * 0.2f, 4), Solid(Rgba(1, 1, 1, 0.95f)));
    }
    Save(c, path, 100);
}

// --- main window pieces -------------------------------------------------------------------

void Panel(int w, int h, float radius, Rgba top, Rgba bottom, Rgba edge, const std::string& path,
           int border) {
    // The body is inset by 8, so a corner ends radius + 8 pixels in from the canvas edge. The
    // border must be at least that wide, or stretching the sprite would distort the corner. The
    // top bar needs 48 + 8 = 56 and passes 60.
    Canvas c(w, h);
    c.SoftShadow(RoundRect(w / 2.f, h / 2.f + 4, w - 16, h - 16, radius),
                 Rgba(0.1f, 0.02f, 0.25f, 0.4f), 8);
    auto body = RoundRect(w / 2.f, h / 2.f, w - 16, h - 16, radius);
    c.Fill(body, VerticalGradient(8, h - 8, top, bottom));
    c.Stroke(body, Solid(edge), 3);
    // The gloss is cut to the body, because its own rectangle does not follow the panel's corners.
    c.Gloss(Intersect(body, RoundRect(w / 2.f, h * 0.3f, w - 30, h * 0.36f, radius * 0.7f)), 10,
            h * 0.5f, 0.35f);
    Save(c, path, 100, border);
}

void Button(int w, int h, Rgba base, const std::string& path) {
    Canvas c(w, h);
    const float r = h * 0.42f;
    c.SoftShadow(RoundRect(w / 2.f, h / 2.f + 6, w - 16, h - 20, r), Rgba(0.1f, 0.02f, 0.2f, 0.45f),
                 8);
    c.Fill(RoundRect(w / 2.f, h / 2.f + 3, w - 16, h - 18, r), Solid(base.Shade(-0.35f)));
    // At height 130 the face covers y 10 to 116 and the lip y 12 to 124, so 8 pixels of lip show
    // below the face and none above it.
    auto face = RoundRect(w / 2.f, h / 2.f - 2, w - 18, h - 24, r - 2);
    c.Fill(face, VerticalGradient(10, h - 10, base.Shade(0.3f), base.Shade(-0.05f)));
    c.Gloss(Intersect(face, RoundRect(w / 2.f, h * 0.3f, w - 40, h * 0.3f, r * 0.6f)), 10, h * 0.5f,
            0.6f);
    // The border is half the height, so the top and bottom slices take up the whole picture and
    // only the columns between the rounded ends stretch.
    Save(c, path, 100, static_cast<int>(h / 2));
}

void CapsulePlate(int w, int h, Rgba top, Rgba bottom, Rgba edge, bool gloss,
                  const std::string& path) {
    Canvas c(w, h);
    // The radius is half the body's height, which makes both ends full half circles. With the
    // inset of 2 they end exactly h / 2 from the side, the border passed to Save.
    const float r = h / 2.f - 2;
    auto body = RoundRect(w / 2.f, h / 2.f, w - 4, h - 4, r);
    c.Fill(body, VerticalGradient(0, h, top, bottom));
    // An edge with zero alpha means no outline, as for the progress fill and the marquee bar.
    if (edge.a > 0) c.Stroke(body, Solid(edge), 3);
    if (gloss)
        c.Gloss(Intersect(body, RoundRect(w / 2.f, h * 0.32f, w - 16, h * 0.3f, r * 0.5f)), 2,
                h * 0.5f, 0.6f);
    Save(c, path, 100, h / 2);
}

void Coin(const std::string& path) {
    Canvas c(96, 96);
    c.SoftShadow(Circle(48, 51, 40), Rgba(0.3f, 0.15f, 0, 0.4f), 6);
    c.Fill(Circle(48, 48, 40), Solid(Rgba::Hex("#E58A00")));
    // The face is smaller than the dark disc and 2 pixels higher, so the rim shows 2 pixels at the
    // top and 6 at the bottom.
    c.Fill(Circle(48, 46, 36),
           VerticalGradient(10, 84, Rgba::Hex("#FFE873"), Rgba::Hex("#FFB400")));
    c.Stroke(Circle(48, 46, 27), Solid(Rgba::Hex("#E89A0C")), 3);
    c.Fill(Rounded(Star(48, 47, 18, 8, 5), 1), Solid(Rgba::Hex("#FFF7C2")));
    c.Gloss(Intersect(Circle(48, 46, 36), Ellipse(48, 28, 26, 13)), 12, 40, 0.7f);
    Save(c, path, 100);
}

void RedPacket(const std::string& path) {
    Canvas c(96, 96);
    c.SoftShadow(RoundRect(48, 52, 64, 80, 10), Rgba(0.3f, 0, 0, 0.4f), 6);
    auto body = RoundRect(48, 48, 64, 80, 10);
    c.Fill(body, VerticalGradient(8, 88, Rgba::Hex("#FF5B4A"), Rgba::Hex("#D8192E")));
    // The flap is an ellipse cut to the packet's outline. Its lower edge is at y 44, so the seal,
    // centred at y 42, sits across it.
    c.Fill(Intersect(body, Ellipse(48, 18, 46, 26)), Solid(Rgba::Hex("#FF7A63")));
    c.Fill(Circle(48, 42, 11),
           VerticalGradient(31, 53, Rgba::Hex("#FFE873"), Rgba::Hex("#FFB400")));
    c.Stroke(body, Solid(Rgba(1, 1, 1, 0.25f)), 2);
    Save(c, path, 100);
}

void Gear(const std::string& path) {
    Canvas c(96, 96);
    // The teeth are spokes from the centre, joined with the hub into one shape, so the shadow and
    // the gradient run over the gear without seams. A spoke ends at 32 + 7 = 39 from the centre,
    // 13 beyond the hub.
    Shape teeth = Circle(48, 48, 26);
    for (int i = 0; i < 8; ++i) {
        const float a = i * 3.14159265f / 4;
        teeth = Union(teeth, Capsule(48, 48, 48 + std::cos(a) * 32, 48 + std::sin(a) * 32, 7));
    }
    // The hole has to be cut after the teeth are joined, as each spoke starts at the centre and
    // would fill it again.
    auto gear = Subtract(teeth, Circle(48, 48, 11));
    c.SoftShadow(gear, Rgba(0.1f, 0.02f, 0.2f, 0.4f), 6, 0, 3);
    c.Fill(gear, VerticalGradient(10, 86, Rgba(1, 1, 1), Rgba::Hex("#D9CCFF")));
    Save(c, path, 100);
}

void CheckBadge(const std::string& path) {
    Canvas c(128, 128);
    c.SoftShadow(Circle(64, 67, 52), Rgba(0.05f, 0.2f, 0.05f, 0.45f), 8);
    c.Fill(Circle(64, 64, 52),
           VerticalGradient(12, 116, Rgba::Hex("#7CF08A"), Rgba::Hex("#19A640")));
    c.Stroke(Circle(64, 64, 52), Solid(Rgba(1, 1, 1, 0.9f)), 5);
    // Both strokes share the point (57, 83), so their round ends form a smooth corner.
    auto tick = Union(Capsule(40, 66, 57, 83, 7), Capsule(57, 83, 90, 46, 7));
    c.Fill(tick, Solid(Rgba(1, 1, 1)));
    Save(c, path, 100);
}

// A small play-video mark for buttons that start a video.
void VideoIcon(const std::string& path) {
    Canvas c(72, 72);
    c.SoftShadow(RoundRect(36, 38, 60, 46, 12), Rgba(0.1f, 0.02f, 0.2f, 0.4f), 5);
    auto body = RoundRect(36, 36, 60, 46, 12);
    c.Fill(body, VerticalGradient(12, 60, Rgba::Hex("#FFE066"), Rgba::Hex("#FFA41B")));
    c.Fill(Rounded(Triangle(38, 36, 26), 2), Solid(Rgba(1, 1, 1)));
    Save(c, path, 100);
}

}  // namespace

// Returns 2 when no output folder is given, 1 when a library fails to start or a picture could not
// be saved, and 0 otherwise.
int main(int argc, char** argv) {
    // The loop stops one short of the end so that argv[i + 1] always exists. An "--out" in last
    // place has no value and leads to the usage message. If it is given twice the later one
    // counts, and other arguments are ignored.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--out") g_out = argv[i + 1];
    if (g_out.empty()) {
        std::fprintf(stderr, "usage: artgen --out <content folder>\n");
        return 2;
    }
    // IMG_Init returns the formats it loaded, so zero is its failure, while for the other two zero
    // is success. No SDL subsystem is asked for, as nothing is shown on a screen.
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "artgen: SDL start failed: %s\n", SDL_GetError());
        return 1;
    }
    for (const Kind& k : kKinds) {
        // Each kind gives three files, for example block_red.png, block_red_pressed.png and
        // block_red_light.png.
        const std::string base = kBundles + "Prefab/block_" + k.name;
        Tile(k, 0, base + ".png");
        Tile(k, 1, base + "_pressed.png");
        Tile(k, 2, base + "_light.png");
    }
    StarToken(kBundles + "Prefab/star.png");
    RedPacket(kBundles + "Prefab/hongbao.png");
    Shard(kBundles + "Effects/shard.png");
    Sparkle(kBundles + "Effects/sparkle.png");
    SoftRing(kBundles + "Effects/ring.png");
    Glow(kBundles + "Effects/glow.png");
    // The clear bursts' pieces at the size they are shown, so they are drawn unscaled.
    Shard(kBundles + "Effects/burst_shard.png", 44);
    // At 300 pixels the 128-unit glow is drawn about 2.3 times as large as glow.png.
    Glow(kBundles + "Effects/burst_glow.png", 300);
    Rays(kBundles + "Effects/rays.png");
    // The same drawing as ring.png, saved under a second name.
    SoftRing(kBundles + "Buildin/ripple.png");
    Background("Assets/Resources/Scene/MainBg.png");
    BoardPanel("Assets/Resources/Scene/BoardPanel.png");

    const std::string praise = kBundles + "UI/ClearBlockFeedbackWindow/";
    Praise("不错!", Rgba::Hex("#FFFFFF"), Rgba::Hex("#9EE6FF"), Rgba::Hex("#2A6FDB"),
           praise + "Praise_four.png");
    Praise("很棒!", Rgba::Hex("#FFFDE0"), Rgba::Hex("#8CF59A"), Rgba::Hex("#16954A"),
           praise + "Praise_five.png");
    Praise("太棒了!", Rgba::Hex("#FFF7B0"), Rgba::Hex("#FFB21E"), Rgba::Hex("#C4461A"),
           praise + "Praise_six.png");
    Praise("精彩!", Rgba::Hex("#FFE3F4"), Rgba::Hex("#FF6FB5"), Rgba::Hex("#A21C6E"),
           praise + "Praise_seven.png");
    Praise("完美!", Rgba::Hex("#FFFFFF"), Rgba::Hex("#FFD54A"), Rgba::Hex("#7B2CF0"),
           praise + "Praise_eight.png");

    const std::string mw = kBundles + "UI/MainWindow/";
    Panel(1080, 300, 48, Rgba::Hex("#7B5CFF"), Rgba::Hex("#5A39D9"), Rgba(1, 1, 1, 0.45f),
          mw + "TopBar.png", 60);
    Panel(360, 120, 40, Rgba::Hex("#FFFFFF"), Rgba::Hex("#EDE6FF"), Rgba::Hex("#B9A6FF"),
          mw + "Plate.png", 50);
    CapsulePlate(280, 96, Rgba::Hex("#FFB84D"), Rgba::Hex("#FF7A1A"), Rgba(1, 1, 1, 0.8f), true,
                 mw + "LevelBadge.png");
    // The track and the fill below share one size, 720 x 44, so that the fill lies exactly over
    // the track. Change both together.
    CapsulePlate(720, 44, Rgba(0.12f, 0.05f, 0.35f, 0.55f), Rgba(0.18f, 0.08f, 0.42f, 0.55f),
                 Rgba(1, 1, 1, 0.5f), false, mw + "ProgressTrack.png");
    CapsulePlate(720, 44, Rgba::Hex("#B6FF5C"), Rgba::Hex("#2FCB4F"), Rgba(0, 0, 0, 0), true,
                 mw + "ProgressFill.png");
    CapsulePlate(340, 84, Rgba(0.1f, 0.03f, 0.3f, 0.45f), Rgba(0.1f, 0.03f, 0.3f, 0.45f),
                 Rgba(1, 1, 1, 0.35f), false, mw + "BalancePill.png");
    CapsulePlate(960, 64, Rgba(0.1f, 0.03f, 0.3f, 0.4f), Rgba(0.1f, 0.03f, 0.3f, 0.4f),
                 Rgba(0, 0, 0, 0), false, mw + "MarqueeBar.png");
    Button(360, 130, Rgba::Hex("#33CC66"), mw + "ButtonGreen.png");
    Button(360, 130, Rgba::Hex("#FF9F1C"), mw + "ButtonOrange.png");
    Button(360, 130, Rgba::Hex("#FF4D6A"), mw + "ButtonRed.png");
    Button(140, 140, Rgba::Hex("#8C6BFF"), mw + "ButtonRound.png");
    Coin(mw + "Coin.png");
    RedPacket(mw + "RedPacket.png");
    Gear(mw + "Gear.png");
    CheckBadge(mw + "CompleteBadge.png");
    StarToken(mw + "Star.png");
    // The lambda narrows Save to a canvas and a path, which leaves 100 pixels per unit and no
    // border. The later sets that need slicing get a lambda with a border as well.
    DrawMainWindowIcons([](const Canvas& c, const std::string& path) { Save(c, path); }, mw);
    DrawSettingIcons([](const Canvas& c, const std::string& path) { Save(c, path); },
                     kBundles + "UI/SettingWindow/");

    const std::string lf = kBundles + "UI/LevelFinishWindow/";
    Panel(920, 1000, 64, Rgba::Hex("#FFFFFF"), Rgba::Hex("#EEE6FF"), Rgba::Hex("#B9A6FF"),
          lf + "Panel.png", 90);
    CapsulePlate(640, 120, Rgba::Hex("#FF8A3D"), Rgba::Hex("#FF5A5F"), Rgba(1, 1, 1, 0.9f), true,
                 lf + "Ribbon.png");
    VideoIcon(lf + "Video.png");
    // Redrawn at 260 pixels instead of enlarging the small star, so its edges stay sharp.
    StarToken(lf + "BigStar.png", 260);

    DrawYoungAgeArt(
        [](const Canvas& c, const std::string& path, int border) { Save(c, path, 100, border); },
        kBundles + "UI/YoungAge/");
    DrawRewardCountDownArt([](const Canvas& c, const std::string& path) { Save(c, path); },
                           kBundles + "UI/RewardCountDownWindow/");
    DrawRewardArt(
        [](const Canvas& c, const std::string& path, int border) { Save(c, path, 100, border); },
        kBundles + "UI/RewardWindows/");
    // This folder gets the tip panel and skip plate from here and the two hands from DrawGuideArt.
    const std::string gw = kBundles + "UI/GuideWindow/";
    Panel(640, 200, 44, Rgba::Hex("#FFFFFF"), Rgba::Hex("#F1EBFF"), Rgba::Hex("#B9A6FF"),
          gw + "TipPanel.png", 60);
    CapsulePlate(200, 76, Rgba(0.1f, 0.03f, 0.3f, 0.55f), Rgba(0.1f, 0.03f, 0.3f, 0.55f),
                 Rgba(1, 1, 1, 0.6f), false, gw + "SkipPlate.png");
    DrawGuideArt([](const Canvas& c, const std::string& path) { Save(c, path); }, gw,
                 kBundles + "UI/Guide3DMaskWindow/");

    DrawShareArt([](const Canvas& c, const std::string& path) { Save(c, path); },
                 kBundles + "UI/ShareWindow/");
    DrawPromotionArt([](const Canvas& c, const std::string& path) { Save(c, path); },
                     kBundles + "UI/PromotionAppsWindow/");
    DrawCashWithdrawArt(
        [](const Canvas& c, const std::string& path, int border) { Save(c, path, 100, border); },
        kBundles + "UI/CashWithdraw/");

    // The image and font libraries are shut down before SDL, which they are built on.
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    if (g_failures) std::fprintf(stderr, "artgen: %d pictures failed\n", g_failures);
    // A single failed picture makes the exit code 1, so a calling script can notice it even though
    // the other pictures were written.
    return g_failures ? 1 : 0;
}
