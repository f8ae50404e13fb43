// The tutorial's pictures: pointing hands, the spotlight ring and the target glow.
#include "tools/artgen/GuideArt.h"

#include <cmath>

namespace ArtGen {

namespace {

constexpr float kPi = 3.14159265f;

// The shape turned by `degrees` (clockwise on the picture) about the design point (px, py), which
// lands on the picture point (qx, qy).
Shape Turned(Shape s, float degrees, float px, float py, float qx, float qy) {
    const float a = degrees * kPi / 180;
    const float c = std::cos(a), sn = std::sin(a);
    return [=](float x, float y) {
        const float dx = x - qx, dy = y - qy;
        return s(px + c * dx + sn * dy, py - sn * dx + c * dy);
    };
}

// A cartoon hand pointing up, its fingertip at (90, 12) of a 180 x 250 design box; mirrored, the
// thumb is on the right.
struct HandShapes {
    Shape skin, cuff, knuckles;
};

HandShapes UpHand(bool mirrored) {
    auto X = [mirrored](float x) { return mirrored ? 180 - x : x; };
    Shape finger = Capsule(X(90), 34, X(90), 140, 22);
    Shape palm = RoundRect(X(108), 170, 118, 104, 36);
    Shape folded =
        Union(Union(Circle(X(126), 128, 20), Circle(X(148), 136, 19)), Circle(X(165), 150, 16));
    Shape thumb = Capsule(X(62), 182, X(40), 142, 19);
    HandShapes h;
    h.skin = Union(Union(finger, palm), Union(folded, thumb));
    h.cuff = RoundRect(X(110), 232, 104, 34, 10);
    h.knuckles = Union(Capsule(X(114), 150, X(114), 162, 2), Capsule(X(138), 156, X(138), 166, 2));
    return h;
}

// A hand whose fingertip points `degrees` off straight up, the tip at picture point (tx, ty).
void Hand(const SaveFn& save, const std::string& path, bool mirrored, float degrees, float tx,
          float ty) {
    Canvas c(240, 280);
    HandShapes up = UpHand(mirrored);
    auto turn = [&](const Shape& s) { return Turned(s, degrees, mirrored ? 90 : 90, 12, tx, ty); };
    Shape skin = turn(up.skin), cuff = turn(up.cuff), knuckles = turn(up.knuckles);
    const Rgba outline = Rgba::Hex("#3B1D7A");
    c.SoftShadow(Union(skin, cuff), Rgba(0.08f, 0.02f, 0.2f, 0.45f), 9, 6, 8);
    c.Fill(Rounded(Union(skin, cuff), 5), Solid(outline));
    c.Fill(cuff, VerticalGradient(200, 280, Rgba::Hex("#7B5CFF"), Rgba::Hex("#5A39D9")));
    c.Fill(skin, VerticalGradient(0, 260, Rgba::Hex("#FFFFFF"), Rgba::Hex("#FFE3CC")));
    c.Fill(knuckles, Solid(Rgba::Hex("#E8B99A")));
    // A spark at the fingertip, so the eye lands on it.
    c.Fill(Star(tx, ty, 13, 4, 4), Solid(Rgba(1, 0.95f, 0.55f, 0.95f)));
    save(c, path);
}

}  // namespace

void DrawGuideArt(const SaveFn& save, const std::string& guideFolder,
                  const std::string& maskFolder) {
    // Fingertips at (34, 30) and (206, 30): the hands' pivots in the template.
    Hand(save, guideFolder + "HandTopLeft.png", false, -35, 34, 30);
    Hand(save, guideFolder + "HandTopRight.png", true, 35, 206, 30);

    // The spotlight's ring: opaque outside the inscribed circle, clear inside, with a soft edge;
    // tinted by the mask's colour.
    {
        Canvas c(256, 256);
        c.Fill(Subtract(RoundRect(128, 128, 264, 264, 0), Circle(128, 128, 124)),
               Solid(Rgba(1, 1, 1)), 6);
        save(c, maskFolder + "SpotlightRing.png");
    }
    // The glow that pulses around the spotlight's target.
    {
        Canvas c(220, 220);
        c.SoftShadow(Ring(110, 110, 88, 10), Rgba(1, 1, 1, 0.8f), 12);
        c.Fill(Ring(110, 110, 88, 7), Solid(Rgba(1, 1, 1, 0.95f)));
        save(c, maskFolder + "TargetGlow.png");
    }
}

}  // namespace ArtGen
