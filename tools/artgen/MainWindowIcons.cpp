// The main window's button icons, the default avatar, the red dot and the level-complete banner.
#include "tools/artgen/MainWindowIcons.h"

#include <cmath>

namespace ArtGen {

namespace {

// Paints fifteen pictures in code, one canvas per block, and passes each finished canvas to the
// caller's save function with its file path. Shapes are layered back to front, so within a block
// the order of the calls decides what covers what. Most icons start with Face, which lays the
// disc, and end with Shine, which puts a highlight across the finished artwork. The avatar, dot,
// badge and banner build their own backgrounds. Blocks share only colours and helpers, so one can
// change without touching the others.
constexpr float kPi = 3.14159265f;

// A round glossy face the icons sit on, in the given colour.
void Face(Canvas& c, Rgba base) {
    // The width serves for both axes, so the canvas must be square. At 140 the radius r is 62.
    const float w = static_cast<float>(c.Width());
    const float r = w / 2 - 8;
    c.SoftShadow(Circle(w / 2, w / 2 + 5, r), Rgba(0.1f, 0.02f, 0.2f, 0.45f), 7);
    // The darker disc sits 4 pixels lower than the face and is 2 wider. At 140 it ends at y 135
    // and the face at 129, which leaves a crescent below that reads as thickness.
    c.Fill(Circle(w / 2, w / 2 + 3, r), Solid(base.Shade(-0.35f)));
    auto face = Circle(w / 2, w / 2 - 1, r - 2);
    c.Fill(face, VerticalGradient(8, w - 8, base.Shade(0.35f), base.Shade(-0.05f)));
    c.Stroke(face, Solid(Rgba(1, 1, 1, 0.85f)), 4);
}

// Call this after the artwork, because the highlight has to lie over it. It scales with the width,
// and like Face it expects a square canvas.
void Shine(Canvas& c) {
    const float w = static_cast<float>(c.Width());
    // The ellipse is clipped to a circle 2 pixels smaller than Face's upper disc, so the highlight
    // can't spill over the rim. At 140 the ellipse spans about y 20 to 64.
    c.Gloss(Intersect(Circle(w / 2, w / 2 - 1, w / 2 - 12),
                      Ellipse(w / 2, w * 0.3f, w * 0.34f, w * 0.16f)),
            10, w * 0.45f, 0.45f);
}

// Building the colour on each call keeps it independent of the order in which globals are
// initialised. The puzzle piece spells out the same two gold values itself, so a change here
// doesn't reach it.
Rgba Gold0() {
    return Rgba::Hex("#FFE873");
}
Rgba Gold1() {
    return Rgba::Hex("#FFB400");
}

// The gradient runs from y - r to y + r, so the shading fits a coin of any radius. The inner ring
// scales too, but its line stays 2 wide.
void CoinAt(Canvas& c, float x, float y, float r) {
    c.Fill(Circle(x, y + 2, r), Solid(Rgba::Hex("#D87F00")));
    c.Fill(Circle(x, y, r), VerticalGradient(y - r, y + r, Gold0(), Gold1()));
    c.Stroke(Circle(x, y, r * 0.7f), Solid(Rgba::Hex("#E89A0C")), 2);
}

}  // namespace

// File names are appended directly to the folder, so it needs its trailing slash: "Icons" would
// give "IconsAvatar.png". An empty save function throws std::bad_function_call at the first
// picture.
void DrawMainWindowIcons(const SaveFn& save, const std::string& folder) {
    const Rgba white(1, 1, 1);
    const Rgba ink = Rgba::Hex("#4A2A8A");

    {  // Default avatar: a friendly silhouette on a sky disc.
        Canvas c(160, 160);
        c.SoftShadow(Circle(80, 84, 70), Rgba(0.1f, 0.02f, 0.25f, 0.45f), 7);
        auto disc = Circle(80, 80, 70);
        c.Fill(disc, VerticalGradient(10, 150, Rgba::Hex("#9EE6FF"), Rgba::Hex("#4B8CFF")));
        // The shoulders' ellipse reaches down to y 192, past the disc and the canvas, so it is cut
        // to the disc.
        c.Fill(Intersect(disc, Ellipse(80, 150, 52, 42)), Solid(Rgba::Hex("#FFFFFF")));
        c.Fill(Circle(80, 70, 28), Solid(Rgba::Hex("#FFE2C6")));
        c.Fill(Intersect(Circle(80, 70, 28), Ellipse(80, 48, 32, 16)), Solid(Rgba::Hex("#5A3A2A")));
        c.Fill(Circle(70, 72, 3.5f), Solid(ink));
        c.Fill(Circle(90, 72, 3.5f), Solid(ink));
        // Only the part of the ring below y 81 survives the cut, which turns a circle into a
        // smile.
        c.Fill(Intersect(Ring(80, 78, 10, 3), RoundRect(80, 86, 24, 10, 2)), Solid(ink));
        c.Stroke(disc, Solid(white), 6);
        save(c, folder + "Avatar.png");
    }
    {  // Lucky crit: a red packet with a bolt.
        Canvas c(140, 140);
        Face(c, Rgba::Hex("#FF5B7A"));
        auto body = RoundRect(70, 72, 62, 78, 10);
        // Gradient ends follow the shape's box: centre 72 and height 78 give 33 to 111. Move or
        // resize the shape and these numbers must move with it.
        c.Fill(body, VerticalGradient(33, 111, Rgba::Hex("#FF4A3A"), Rgba::Hex("#C8102E")));
        c.Fill(Intersect(body, Ellipse(70, 40, 44, 22)), Solid(Rgba::Hex("#FF7A63")));
        c.Text("暴", 70, 80, 40, Solid(Gold0()), Rgba::Hex("#8A1020"), 3);
        Shine(c);
        save(c, folder + "IconCrit.png");
    }
    {  // Savings box: a pink piggy bank with a coin dropping in.
        Canvas c(140, 140);
        Face(c, Rgba::Hex("#FF9FC8"));
        const Rgba pig0 = Rgba::Hex("#FFC2DA"), pig1 = Rgba::Hex("#FF78AE");
        // Ear and body are joined before filling, so one gradient runs through both without a
        // seam.
        c.Fill(Union(Ellipse(70, 80, 40, 30), Triangle(52, 52, 20)),
               VerticalGradient(48, 112, pig0, pig1));
        c.Fill(RoundRect(52, 108, 12, 14, 4), Solid(pig1.Shade(-0.1f)));
        c.Fill(RoundRect(86, 108, 12, 14, 4), Solid(pig1.Shade(-0.1f)));
        c.Fill(Ellipse(106, 82, 10, 12), Solid(Rgba::Hex("#FF5D9A")));
        c.Fill(Circle(103, 80, 2.5f), Solid(ink));
        c.Fill(Circle(108, 85, 2.5f), Solid(ink));
        c.Fill(Circle(84, 72, 4), Solid(ink));
        c.Fill(RoundRect(66, 55, 22, 5, 2.5f), Solid(Rgba::Hex("#C2336E")));
        // The coin shares the slot's centre, x 77. Its lower disc ends at y 51, just above the
        // slot's top at 52.5.
        CoinAt(c, 77, 36, 13);
        Shine(c);
        save(c, folder + "IconPiggy.png");
    }
    {  // Cash to claim: an alarm clock over coins.
        Canvas c(140, 140);
        Face(c, Rgba::Hex("#FFB13B"));
        // The coins come first so that the clock's body overlaps them.
        CoinAt(c, 48, 98, 16);
        CoinAt(c, 94, 98, 16);
        c.Fill(Circle(46, 40, 11), Solid(Rgba::Hex("#E5334B")));
        c.Fill(Circle(94, 40, 11), Solid(Rgba::Hex("#E5334B")));
        c.Fill(Circle(70, 68, 34), Solid(Rgba::Hex("#E5334B")));
        c.Fill(Circle(70, 68, 27), VerticalGradient(41, 95, white, Rgba::Hex("#FFEFD6")));
        c.Fill(Capsule(70, 68, 70, 49, 3.5f), Solid(ink));
        c.Fill(Capsule(70, 68, 84, 74, 3.5f), Solid(ink));
        c.Fill(Circle(70, 68, 4), Solid(Rgba::Hex("#E5334B")));
        Shine(c);
        save(c, folder + "IconClock.png");
    }
    {  // Daily cash: a calendar page.
        Canvas c(140, 140);
        Face(c, Rgba::Hex("#36C9A0"));
        auto page = RoundRect(70, 74, 76, 70, 10);
        c.SoftShadow(page, Rgba(0, 0.2f, 0.1f, 0.35f), 4, 0, 3);
        c.Fill(page, Solid(white));
        // The header strip starts at y 32, above the page's top at 39. Cutting it to the page
        // gives it the page's rounded upper corners.
        c.Fill(Intersect(page, RoundRect(70, 44, 76, 24, 2)), Solid(Rgba::Hex("#FF4D6A")));
        c.Fill(Capsule(52, 32, 52, 44, 4), Solid(ink));
        c.Fill(Capsule(88, 32, 88, 44, 4), Solid(ink));
        c.Text("日", 70, 84, 36, Solid(Rgba::Hex("#FF4D6A")), white, 0);
        Shine(c);
        save(c, folder + "IconCalendar.png");
    }
    {  // Invitations and dividend: a gift box.
        Canvas c(140, 140);
        Face(c, Rgba::Hex("#8C6BFF"));
        c.Fill(RoundRect(70, 84, 64, 48, 6),
               VerticalGradient(60, 108, Rgba::Hex("#FF6FB5"), Rgba::Hex("#E23A87")));
        c.Fill(RoundRect(70, 58, 74, 18, 5), Solid(Rgba::Hex("#FF8CC6")));
        c.Fill(RoundRect(70, 82, 14, 70, 2), Solid(Gold0()));
        c.Fill(Ellipse(58, 42, 13, 9), Solid(Gold1()));
        c.Fill(Ellipse(82, 42, 13, 9), Solid(Gold1()));
        // The two loops meet at x 70, and the knot is drawn last to hide the join.
        c.Fill(Circle(70, 46, 7), Solid(Gold0()));
        Shine(c);
        save(c, folder + "IconGift.png");
    }
    {  // Real-name binding: an ID card.
        Canvas c(140, 140);
        Face(c, Rgba::Hex("#4BA3FF"));
        auto card = RoundRect(70, 72, 84, 58, 9);
        c.Fill(card, VerticalGradient(43, 101, white, Rgba::Hex("#E3EEFF")));
        c.Fill(Circle(50, 66, 9), Solid(Rgba::Hex("#4B8CFF")));
        // The rectangle ends at y 92 and cuts the ellipse there, giving the shoulders a flat base
        // inside the card.
        c.Fill(Intersect(Ellipse(50, 90, 15, 12), RoundRect(50, 84, 32, 16, 2)),
               Solid(Rgba::Hex("#4B8CFF")));
        c.Fill(Capsule(70, 62, 98, 62, 3.5f), Solid(Rgba::Hex("#9BB8E8")));
        c.Fill(Capsule(70, 74, 98, 74, 3.5f), Solid(Rgba::Hex("#9BB8E8")));
        c.Fill(Capsule(70, 86, 90, 86, 3.5f), Solid(Rgba::Hex("#9BB8E8")));
        Shine(c);
        save(c, folder + "IconIdCard.png");
    }
    {  // More apps: four rounded squares.
        Canvas c(120, 120);
        Face(c, Rgba::Hex("#FFC21A"));
        for (int i = 0; i < 4; ++i) {
            // The remainder picks the column and the integer division the row: i = 1 gives (72,
            // 48), i = 2 gives (48, 72). The grid centres on 60, the middle of this smaller
            // canvas.
            const float x = 48 + (i % 2) * 24.f, y = 48 + (i / 2) * 24.f;
            c.Fill(RoundRect(x, y, 18, 18, 5), Solid(i == 3 ? Rgba::Hex("#FF4D6A") : white));
        }
        save(c, folder + "IconMore.png");
    }
    {  // Prop: refresh, two arrows chasing round.
        Canvas c(140, 140);
        Face(c, Rgba::Hex("#2E9BFF"));
        // Removing a square at the top and one at the bottom splits the ring into two arcs. The
        // arrowheads sit at opposite points about the centre (70, 70).
        auto arc = Subtract(Ring(70, 70, 28, 10),
                            Union(RoundRect(70, 42, 20, 20, 2), RoundRect(70, 98, 20, 20, 2)));
        c.Fill(arc, Solid(white));
        c.Fill(Triangle(84, 44, 18), Solid(white));
        c.Fill(Triangle(56, 96, 18), Solid(white));
        Shine(c);
        save(c, folder + "IconRefresh.png");
    }
    {  // Prop: remove a block, a hammer.
        Canvas c(140, 140);
        Face(c, Rgba::Hex("#FF9F1C"));
        c.Fill(Capsule(58, 86, 86, 58, 6), Solid(Rgba::Hex("#9B5A2A")));
        c.Fill(Capsule(54, 102, 62, 94, 7), Solid(Rgba::Hex("#7A4420")));
        // The head crosses the handle at a right angle, centred on its upper end at (86, 58), so
        // it must be drawn after the handle to cover that end.
        auto head = Capsule(72, 44, 100, 72, 14);
        c.Fill(head, VerticalGradient(30, 86, Rgba::Hex("#E8ECF5"), Rgba::Hex("#8E99B0")));
        c.Stroke(head, Solid(Rgba::Hex("#5C6680")), 2);
        Shine(c);
        save(c, folder + "IconHammer.png");
    }
    {  // Prop: replace a block, two blocks swapping.
        Canvas c(140, 140);
        Face(c, Rgba::Hex("#35C96A"));
        c.Fill(RoundRect(52, 56, 32, 32, 7), Solid(Rgba::Hex("#FF4D6A")));
        c.Fill(RoundRect(88, 86, 32, 32, 7), Solid(Rgba::Hex("#FFC21A")));
        c.Fill(Capsule(76, 50, 92, 50, 4), Solid(white));
        c.Fill(Triangle(96, 56, 14), Solid(white));
        c.Fill(Capsule(48, 92, 64, 92, 4), Solid(white));
        c.Fill(Triangle(44, 86, 14), Solid(white));
        Shine(c);
        save(c, folder + "IconSwap.png");
    }
    {  // Fragments: a puzzle piece.
        Canvas c(140, 140);
        Face(c, Rgba::Hex("#A25BFF"));
        auto piece =
            Union(Union(RoundRect(68, 76, 50, 50, 8), Circle(68, 48, 12)), Circle(96, 76, 12));
        // The notch is cut after the tabs are joined on, and the outline is stroked last, so it
        // follows a single silhouette with no lines inside. The circle reaches x 50 and bites 7
        // pixels into the left edge at 43.
        piece = Subtract(piece, Circle(40, 76, 10));
        c.Fill(piece, VerticalGradient(36, 104, Rgba::Hex("#FFE873"), Rgba::Hex("#FFB400")));
        c.Stroke(piece, Solid(Rgba::Hex("#E08A00")), 2);
        Shine(c);
        save(c, folder + "IconPuzzle.png");
    }
    {  // The red dot on a button.
        Canvas c(40, 40);
        // The white disc is 4 pixels larger than the red one and shows as its rim.
        c.Fill(Circle(20, 20, 17), Solid(white));
        c.Fill(Circle(20, 20, 13),
               VerticalGradient(7, 33, Rgba::Hex("#FF6B6B"), Rgba::Hex("#E01E3C")));
        save(c, folder + "RedDot.png");
    }
    {  // Count badge on a prop button.
        Canvas c(64, 48);
        // A corner radius of 22 is half the height of 44, which makes both ends full half circles.
        auto pill = RoundRect(32, 24, 60, 44, 22);
        c.Fill(pill, VerticalGradient(2, 46, Rgba::Hex("#FF6B6B"), Rgba::Hex("#E01E3C")));
        c.Stroke(pill, Solid(white), 3);
        save(c, folder + "CountBadge.png");
    }
    {  // Level complete: a sunburst banner.
        Canvas c(720, 360);
        for (int i = 0; i < 16; ++i) {
            // Sixteen steps of 22.5 degrees make one full turn. The reach is 340 across but 170
            // down, matching the wide canvas: i = 0 ends at (700, 180) and i = 4 at (360, 350).
            const float a = i * kPi / 8;
            const float x1 = 360 + std::cos(a) * 340, y1 = 180 + std::sin(a) * 170;
            c.Fill(Capsule(360, 180, x1, y1, 14), Solid(Rgba(1, 0.95f, 0.6f, 0.22f)), 6);
        }
        auto ribbon = RoundRect(360, 190, 600, 150, 60);
        c.SoftShadow(ribbon, Rgba(0.3f, 0.05f, 0.2f, 0.5f), 14, 0, 8);
        c.Fill(ribbon, VerticalGradient(115, 265, Rgba::Hex("#FF8A3D"), Rgba::Hex("#FF3D7F")));
        c.Stroke(ribbon, Solid(white), 6);
        c.Gloss(Intersect(ribbon, RoundRect(360, 150, 570, 60, 30)), 118, 190, 0.5f);
        // The stars straddle the ribbon's top edge at y 115, so they follow it. They mirror each
        // other about x 360 with opposite tilts; move one and the other must move too.
        c.Fill(Rounded(Star(110, 110, 52, 22, 5, -0.3f), 3),
               VerticalGradient(60, 160, Gold0(), Gold1()));
        c.Fill(Rounded(Star(610, 110, 52, 22, 5, 0.3f), 3),
               VerticalGradient(60, 160, Gold0(), Gold1()));
        c.Text("过关!", 360, 192, 104, VerticalGradient(130, 250, white, Rgba::Hex("#FFF1A8")),
               Rgba::Hex("#B0154F"), 7, 5);
        save(c, folder + "LevelComplete.png");
    }
}

}  // namespace ArtGen
