// The anti-addiction windows' pictures: round glossy badges for each notice, the card's header
// band, the input fields' frame and the close button.
#include "tools/artgen/YoungAgeArt.h"

#include <cmath>

namespace ArtGen {

namespace {

constexpr int kBadge = 260;

// A round glossy badge face in the given colour, the size of the canvas.
void Disc(Canvas& c, Rgba base) {
    const float w = static_cast<float>(c.Width());
    const float r = w / 2 - 14;
    c.SoftShadow(Circle(w / 2, w / 2 + 8, r), Rgba(0.1f, 0.02f, 0.25f, 0.4f), 12);
    c.Fill(Circle(w / 2, w / 2 + 5, r), Solid(base.Shade(-0.35f)));
    auto face = Circle(w / 2, w / 2, r - 2);
    c.Fill(face, VerticalGradient(14, w - 14, base.Shade(0.4f), base.Shade(-0.08f)));
    c.Stroke(face, Solid(Rgba(1, 1, 1, 0.9f)), 7);
}

void Shine(Canvas& c) {
    const float w = static_cast<float>(c.Width());
    c.Gloss(Intersect(Circle(w / 2, w / 2, w / 2 - 22),
                      Ellipse(w / 2, w * 0.28f, w * 0.34f, w * 0.15f)),
            18, w * 0.44f, 0.4f);
}

const Rgba kWhite(1, 1, 1);

}  // namespace

void DrawYoungAgeArt(const SaveSlicedFn& save, const std::string& folder) {
    {  // Verified: a white check on green.
        Canvas c(kBadge, kBadge);
        Disc(c, Rgba::Hex("#3BD16F"));
        const Rgba shade = Rgba::Hex("#1E8E45");
        auto check = Union(Capsule(82, 134, 116, 168, 15), Capsule(116, 168, 182, 96, 15));
        c.Fill(Offset(check, 0, 5), Solid(shade.WithAlpha(0.6f)));
        c.Fill(check, Solid(kWhite));
        Shine(c);
        save(c, folder + "BadgeShield.png", 0);
    }
    {  // Refusal of a minor: "18+" on red.
        Canvas c(kBadge, kBadge);
        Disc(c, Rgba::Hex("#FF5B6E"));
        c.Text("18+", 130, 132, 92, Solid(kWhite), Rgba::Hex("#B3203A"), 5, 4);
        Shine(c);
        save(c, folder + "BadgeAge.png", 0);
    }
    {  // Outside the play hours: a clock on orange.
        Canvas c(kBadge, kBadge);
        Disc(c, Rgba::Hex("#FFA53D"));
        const Rgba ink = Rgba::Hex("#8A4A10");
        c.Fill(Circle(130, 134, 74), Solid(ink.WithAlpha(0.35f)));
        c.Fill(Circle(130, 130, 74), Solid(kWhite));
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 6;
            const float len = i % 3 == 0 ? 14.0f : 7.0f;
            const float x0 = 130 + std::sin(a) * 62, y0 = 130 - std::cos(a) * 62;
            const float x1 = 130 + std::sin(a) * (62 - len), y1 = 130 - std::cos(a) * (62 - len);
            c.Fill(Capsule(x0, y0, x1, y1, i % 3 == 0 ? 4.0f : 2.5f), Solid(ink));
        }
        c.Fill(Capsule(130, 130, 130, 84, 7), Solid(ink));
        c.Fill(Capsule(130, 130, 164, 148, 7), Solid(Rgba::Hex("#FF6A1A")));
        c.Fill(Circle(130, 130, 10), Solid(ink));
        Shine(c);
        save(c, folder + "BadgeClock.png", 0);
    }
    {  // Real-name binding: an identity card on blue.
        Canvas c(kBadge, kBadge);
        Disc(c, Rgba::Hex("#4B9BFF"));
        const Rgba ink = Rgba::Hex("#2F6FD8");
        auto card = RoundRect(130, 132, 150, 104, 14);
        c.SoftShadow(card, Rgba(0.05f, 0.1f, 0.4f, 0.45f), 6, 0, 5);
        c.Fill(card, Solid(kWhite));
        c.Fill(Circle(94, 118, 16), Solid(ink));
        c.Fill(Intersect(RoundRect(94, 160, 56, 40, 18), RoundRect(94, 150, 60, 34, 0)),
               Solid(ink));
        for (int i = 0; i < 3; ++i)
            c.Fill(Capsule(128, 110 + i * 22.0f, i == 2 ? 164 : 180, 110 + i * 22.0f, 5),
                   Solid(Rgba::Hex("#9CC4FF")));
        Shine(c);
        save(c, folder + "BadgeIdCard.png", 0);
    }
    {  // Binding refused: an exclamation mark on coral.
        Canvas c(kBadge, kBadge);
        Disc(c, Rgba::Hex("#FF7A59"));
        const Rgba shade = Rgba::Hex("#B8402A");
        auto mark = Union(Capsule(130, 70, 130, 142, 17), Circle(130, 182, 17));
        c.Fill(Offset(mark, 0, 5), Solid(shade.WithAlpha(0.6f)));
        c.Fill(mark, Solid(kWhite));
        Shine(c);
        save(c, folder + "BadgeWarn.png", 0);
    }
    {  // The card's header: rounded at the top, square below, in the game's purple.
        Canvas c(128, 120);
        auto band = Union(RoundRect(64, 60, 128, 120, 40), RoundRect(64, 90, 128, 60, 0));
        c.Fill(band, VerticalGradient(0, 120, Rgba::Hex("#9A7BFF"), Rgba::Hex("#6A45F0")));
        c.Fill(Intersect(band, RoundRect(64, 4, 128, 8, 0)), Solid(Rgba(1, 1, 1, 0.25f)));
        save(c, folder + "HeaderBand.png", 44);
    }
    {  // An input field: a soft lavender well with a fine border.
        Canvas c(128, 120);
        auto well = RoundRect(64, 60, 124, 116, 30);
        c.Fill(well, VerticalGradient(0, 120, Rgba::Hex("#EEE8FF"), Rgba::Hex("#F8F5FF")));
        c.Stroke(RoundRect(64, 60, 120, 112, 28), Solid(Rgba::Hex("#C7B8FF")), 3);
        save(c, folder + "InputFrame.png", 44);
    }
    {  // Close: a white cross on a translucent disc, for the purple header.
        Canvas c(96, 96);
        c.Fill(Circle(48, 48, 40), Solid(Rgba(1, 1, 1, 0.22f)));
        c.Stroke(Circle(48, 48, 40), Solid(Rgba(1, 1, 1, 0.55f)), 3);
        c.Fill(Union(Capsule(33, 33, 63, 63, 5.5f), Capsule(63, 33, 33, 63, 5.5f)), Solid(kWhite));
        save(c, folder + "CloseButton.png", 0);
    }
}

}  // namespace ArtGen
