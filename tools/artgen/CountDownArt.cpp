// The count-down window before the idle ad: a soft card, a glowing dial the seconds sit in, and a
// little television with a play mark and sparkles.
#include "tools/artgen/CountDownArt.h"

#include <cmath>

namespace ArtGen {

namespace {

constexpr float kPi = 3.14159265f;

// The card sits 20 pixels in from the canvas on each side. That margin holds the shadow, which is
// the same shape 10 pixels lower with its edge ending at y 830 of 840.
void Card(const SaveFn& save, const std::string& path) {
    const int w = 780, h = 840;
    Canvas c(w, h);
    const float r = 72;
    c.SoftShadow(RoundRect(w / 2.f, h / 2.f + 10, w - 40, h - 40, r),
                 Rgba(0.08f, 0.02f, 0.25f, 0.5f), 14);
    auto body = RoundRect(w / 2.f, h / 2.f, w - 40, h - 40, r);
    c.Fill(body, VerticalGradient(20, h - 20, Rgba::Hex("#FFFFFF"), Rgba::Hex("#EFE8FF")));
    // A coloured crown across the top, under the title.
    auto crown = Intersect(body, RoundRect(w / 2.f, 120, w - 40, 200, 0));
    // The crown's rectangle spans y 20 to 220, and the gradient uses the same range. Cutting it
    // with the body gives it the card's rounded top corners.
    c.Fill(crown, VerticalGradient(20, 220, Rgba::Hex("#9B7BFF"), Rgba::Hex("#6C4DF5")));
    c.Gloss(Intersect(crown, RoundRect(w / 2.f, 70, w - 90, 80, 40)), 24, 120, 0.35f);
    // Confetti dots on the crown.
    const Rgba dots[] = {Rgba::Hex("#FFD54A"), Rgba::Hex("#FF6FB5"), Rgba::Hex("#7CF08A"),
                         Rgba::Hex("#9EE6FF")};
    for (int i = 0; i < 14; ++i) {
        // Plain arithmetic scatters the dots, so each run gives the same picture. For i = 4, x is
        // 70 + 196 + 7 = 273 and y is 52 + (148 % 5) * 26 = 130. The lowest row is y 156, still
        // inside the crown.
        const float x = 70 + i * 49.f + (i % 3) * 7.f;
        const float y = 52 + (i * 37 % 5) * 26.f;
        c.Fill(Circle(x, y, 4.5f + (i % 3)), Solid(dots[i % 4].WithAlpha(0.8f)));
    }
    // The rim goes on last so that it runs over the crown's edge as well as the card's.
    c.Stroke(body, Solid(Rgba(1, 1, 1, 0.95f)), 6);
    save(c, path);
}

void Dial(const SaveFn& save, const std::string& path) {
    const int s = 340;
    const float m = s / 2.f;
    Canvas c(s, s);
    c.SoftShadow(Circle(m, m, 128), Rgba::Hex("#FF8A3D").WithAlpha(0.65f), 22);
    // A darker disc 5 pixels lower than the face leaves a thin lip showing under it.
    c.Fill(Circle(m, m + 5, 132), Solid(Rgba::Hex("#C4461A")));
    auto disc = Circle(m, m, 132);
    c.Fill(disc, VerticalGradient(m - 132, m + 132, Rgba::Hex("#FFC95A"), Rgba::Hex("#FF5A7A")));
    // Twelve ticks round the rim, like a stopwatch.
    for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 6;
        // The ticks run from radius 108 to 120, in the band between the inner face (96) and the
        // rim (132). Changing either radius means moving them too.
        const float x0 = m + std::cos(a) * 108, y0 = m + std::sin(a) * 108;
        const float x1 = m + std::cos(a) * 120, y1 = m + std::sin(a) * 120;
        // Ticks 0, 3, 6 and 9, at the quarters, are thicker than the rest.
        c.Fill(Capsule(x0, y0, x1, y1, i % 3 == 0 ? 4.5f : 3), Solid(Rgba(1, 1, 1, 0.85f)));
    }
    c.Fill(Circle(m, m, 96),
           RadialGradient(m, m - 30, 120, Rgba::Hex("#FFFFFF"), Rgba::Hex("#FFE6D6")));
    c.Stroke(Circle(m, m, 96), Solid(Rgba::Hex("#FFB36B")), 4);
    c.Gloss(Intersect(disc, Ellipse(m, m - 78, 96, 40)), m - 128, m - 40, 0.5f);
    c.Stroke(disc, Solid(Rgba(1, 1, 1, 0.95f)), 7);
    save(c, path);
}

// Both antennae start at (130, 52), just above the body's top edge at y 55. They are drawn first
// so that the body covers their feet.
void Television(const SaveFn& save, const std::string& path) {
    const int w = 260, h = 220;
    Canvas c(w, h);
    // Antennae.
    c.Fill(Capsule(130, 52, 92, 14, 5), Solid(Rgba::Hex("#5A39D9")));
    c.Fill(Capsule(130, 52, 168, 14, 5), Solid(Rgba::Hex("#5A39D9")));
    c.Fill(Circle(92, 14, 9), Solid(Rgba::Hex("#FFD54A")));
    c.Fill(Circle(168, 14, 9), Solid(Rgba::Hex("#FF6FB5")));
    c.SoftShadow(RoundRect(130, 132, 216, 150, 34), Rgba(0.1f, 0.02f, 0.25f, 0.45f), 9, 0, 5);
    auto body = RoundRect(130, 130, 216, 150, 34);
    c.Fill(body, VerticalGradient(56, 206, Rgba::Hex("#8C6BFF"), Rgba::Hex("#5A39D9")));
    auto screen = RoundRect(130, 128, 176, 112, 22);
    c.Fill(screen, VerticalGradient(72, 184, Rgba::Hex("#9EE6FF"), Rgba::Hex("#3B82F6")));
    c.Gloss(Intersect(screen, RoundRect(130, 96, 160, 40, 18)), 72, 120, 0.45f);
    // The play mark points right: the upright triangle, turned a quarter.
    Shape up = Rounded(Triangle(136, 128, 30), 4);
    // Each picture point is looked up in the upright triangle. The point (146, 128), 10 to the
    // right of centre, reads (136, 118), 10 above it, so the tip that pointed up now points right.
    c.Fill([up](float x, float y) { return up(136 + (y - 128), 128 - (x - 136)); },
           Solid(Rgba(1, 1, 1)));
    c.Stroke(body, Solid(Rgba(1, 1, 1, 0.9f)), 4);
    // Sparkles beside it.
    for (auto [x, y, r] : {std::tuple{24.f, 70.f, 14.f}, {238.f, 96.f, 11.f}, {30.f, 176.f, 9.f}})
        c.Fill(Star(x, y, r, r * 0.38f, 4), Solid(Rgba::Hex("#FFD54A")));
    save(c, path);
}

}  // namespace

// Each picture has its own canvas and shares nothing with the others, so the order of these calls
// is free.
void DrawRewardCountDownArt(const SaveFn& save, const std::string& folder) {
    Card(save, folder + "Card.png");
    Dial(save, folder + "Dial.png");
    Television(save, folder + "Television.png");
}

}  // namespace ArtGen
