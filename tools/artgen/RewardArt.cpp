// The reward windows: a warm red panel with a gold rim, fat red pockets with gold clasps, a crit
// meter with sparkling marks, a pink piggy bank on a pile of coins, and the pieces the rows and
// forms share. Everything is drawn with the canvas helpers, so the pictures can be made again.
#include "tools/artgen/RewardArt.h"

#include <cmath>
#include <tuple>

namespace ArtGen {

namespace {

constexpr float kPi = 3.14159265f;
const Rgba kGold = Rgba::Hex("#FFD45A");
const Rgba kGoldDeep = Rgba::Hex("#F29A12");
const Rgba kRed = Rgba::Hex("#FF4F45");
const Rgba kRedDeep = Rgba::Hex("#C8102E");

// The panel every reward window sits on: cream body, a red crown for the title and a gold rim.
// Nine-sliced: the crown is part of the top border.
void Panel(const SaveSlicedFn& save, const std::string& path) {
    const int w = 300, h = 360;
    Canvas c(w, h);
    auto body = RoundRect(w / 2.f, h / 2.f, w - 24, h - 24, 56);
    c.SoftShadow(body, Rgba(0.35f, 0.02f, 0.05f, 0.45f), 10, 0, 6);
    c.Fill(body, VerticalGradient(12, h - 12, Rgba::Hex("#FFF8EC"), Rgba::Hex("#FFE9CC")));
    auto crown = Intersect(body, RoundRect(w / 2.f, 62, w, 100, 0));
    c.Fill(crown, VerticalGradient(12, 112, Rgba::Hex("#FF6A4D"), kRedDeep));
    c.Gloss(Intersect(crown, RoundRect(w / 2.f, 40, w - 70, 44, 22)), 14, 70, 0.35f);
    c.Fill(Intersect(body, RoundRect(w / 2.f, 113, w, 6, 0)), Solid(kGold));
    c.Stroke(body, VerticalGradient(0, h, kGold, kGoldDeep), 8);
    save(c, path, 110);
}

// A fat red pocket with a gold clasp; `open` shows the flap thrown back and a gold coupon
// rising out of it.
void Pocket(const SaveSlicedFn& save, const std::string& path, bool open) {
    const int w = 220, h = 260;
    Canvas c(w, h);
    if (!open) {
        auto body = RoundRect(110, 148, 170, 200, 26);
        c.SoftShadow(body, Rgba(0.4f, 0.02f, 0.02f, 0.45f), 10, 0, 6);
        c.Fill(body, VerticalGradient(48, 248, kRed, kRedDeep));
        // The closed flap: a lighter cap with a curved lower edge.
        auto flap = Intersect(body, Ellipse(110, 70, 120, 72));
        c.Fill(flap, VerticalGradient(48, 142, Rgba::Hex("#FF8A6A"), Rgba::Hex("#F04B3C")));
        c.Gloss(Intersect(body, RoundRect(110, 70, 150, 40, 18)), 48, 100, 0.25f);
        c.SoftShadow(Circle(110, 140, 30), Rgba(0.5f, 0.2f, 0, 0.5f), 5, 0, 3);
        c.Fill(Circle(110, 140, 30), VerticalGradient(110, 170, Rgba::Hex("#FFF09A"), kGoldDeep));
        c.Stroke(Circle(110, 140, 30), Solid(Rgba(1, 1, 1, 0.8f)), 3);
        c.Text("開", 110, 140, 34, Solid(Rgba::Hex("#C8102E")), Rgba(1, 1, 1, 0), 0);
        c.Stroke(body, Solid(Rgba(1, 0.85f, 0.5f, 0.6f)), 3);
        save(c, path, 0);
        return;
    }
    auto body = RoundRect(110, 178, 170, 140, 24);
    c.SoftShadow(body, Rgba(0.4f, 0.02f, 0.02f, 0.45f), 10, 0, 6);
    // The flap, thrown back: a darker cap standing up behind the coupon.
    auto back = Intersect(RoundRect(110, 96, 170, 64, 24), Ellipse(110, 130, 86, 70));
    c.Fill(back, VerticalGradient(62, 130, Rgba::Hex("#B80E26"), Rgba::Hex("#8E0A1C")));
    // The coupon, gold with its mark, rising out of the pocket.
    auto coupon = RoundRect(110, 100, 128, 120, 14);
    c.SoftShadow(coupon, Rgba(0.5f, 0.25f, 0, 0.35f), 6);
    c.Fill(coupon, VerticalGradient(40, 160, Rgba::Hex("#FFF7D0"), kGold));
    c.Stroke(coupon, Solid(kGoldDeep), 4);
    c.Text("券", 110, 84, 46, Solid(Rgba::Hex("#E2541B")), Rgba(1, 1, 1, 0.9f), 3);
    for (auto [x, y, r] : {std::tuple{34.f, 64.f, 12.f}, {188.f, 50.f, 10.f}, {196.f, 118.f, 7.f}})
        c.Fill(Star(x, y, r, r * 0.38f, 4), Solid(kGold));
    c.Fill(body, VerticalGradient(108, 248, kRed, kRedDeep));
    // The pocket's mouth: a soft V where the flap was.
    c.Fill(Intersect(body, Ellipse(110, 100, 96, 34)), Solid(Rgba::Hex("#FF7A5C")));
    c.Gloss(Intersect(body, RoundRect(110, 128, 150, 30, 14)), 108, 150, 0.2f);
    c.Stroke(body, Solid(Rgba(1, 0.85f, 0.5f, 0.6f)), 3);
    save(c, path, 0);
}

// A soft sunburst behind a claimable pocket.
void Glow(const SaveSlicedFn& save, const std::string& path) {
    const int s = 320;
    const float m = s / 2.f;
    Canvas c(s, s);
    c.Fill(Circle(m, m, 150), RadialGradient(m, m, 150, Rgba::Hex("#FFF3A0").WithAlpha(0.95f),
                                             Rgba::Hex("#FFB020").WithAlpha(0)));
    for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 6;
        auto ray = Capsule(m + std::cos(a) * 40, m + std::sin(a) * 40, m + std::cos(a) * 150,
                           m + std::sin(a) * 150, 12);
        c.Fill(ray, RadialGradient(m, m, 150, Rgba(1, 0.95f, 0.6f, 0.55f), Rgba(1, 0.8f, 0.2f, 0)));
    }
    for (auto [x, y, r] : {std::tuple{60.f, 70.f, 16.f},
                           {262.f, 92.f, 12.f},
                           {250.f, 250.f, 15.f},
                           {72.f, 244.f, 10.f}})
        c.Fill(Star(x, y, r, r * 0.35f, 4), Solid(Rgba(1, 1, 1, 0.95f)));
    save(c, path, 0);
}

// The pocket bursting open: the picture of the opening figure.
void Burst(const SaveSlicedFn& save, const std::string& path) {
    const int s = 260;
    const float m = s / 2.f;
    Canvas c(s, s);
    c.Fill(Circle(m, m, 120),
           RadialGradient(m, m, 120, Rgba(1, 1, 0.85f, 0.95f), Rgba(1, 0.7f, 0.1f, 0)));
    for (int i = 0; i < 10; ++i) {
        const float a = i * kPi / 5 + 0.3f;
        const float x = m + std::cos(a) * 86, y = m + std::sin(a) * 86;
        c.Fill(Circle(x, y, 13), VerticalGradient(y - 13, y + 13, Rgba::Hex("#FFF09A"), kGoldDeep));
        c.Stroke(Circle(x, y, 13), Solid(Rgba(1, 1, 1, 0.8f)), 2);
    }
    c.Fill(Star(m, m, 54, 22, 8), Solid(Rgba(1, 1, 1, 0.95f)));
    save(c, path, 0);
}

// The crit meter: a deep track and a hot fill, both nine-sliced capsules.
void Track(const SaveSlicedFn& save, const std::string& path) {
    const int w = 120, h = 56;
    Canvas c(w, h);
    auto bar = RoundRect(w / 2.f, h / 2.f, w - 4, h - 4, 26);
    c.Fill(bar, VerticalGradient(2, h - 2, Rgba::Hex("#7A0F1E"), Rgba::Hex("#A8182C")));
    c.Stroke(bar, Solid(kGold), 4);
    save(c, path, 27);
}

void Fill(const SaveSlicedFn& save, const std::string& path) {
    const int w = 120, h = 44;
    Canvas c(w, h);
    auto bar = RoundRect(w / 2.f, h / 2.f, w - 4, h - 4, 20);
    c.Fill(bar, VerticalGradient(2, h - 2, Rgba::Hex("#FFE56B"), Rgba::Hex("#FF8A1E")));
    c.Gloss(Intersect(bar, RoundRect(w / 2.f, 12, w - 24, 12, 6)), 4, 20, 0.6f);
    save(c, path, 21);
}

// A mark on the meter: a round stud, white (the flash) or gold (reached).
void Mark(const SaveSlicedFn& save, const std::string& path, Rgba top, Rgba bottom) {
    const int s = 64;
    Canvas c(s, s);
    c.SoftShadow(Circle(32, 34, 22), Rgba(0.3f, 0.05f, 0, 0.45f), 4);
    c.Fill(Circle(32, 32, 22), VerticalGradient(10, 54, top, bottom));
    c.Stroke(Circle(32, 32, 22), Solid(Rgba(1, 1, 1, 0.95f)), 4);
    c.Fill(Star(32, 32, 12, 5, 4), Solid(Rgba(1, 1, 1, 0.9f)));
    save(c, path, 0);
}

// A help mark for the title bar.
void Help(const SaveSlicedFn& save, const std::string& path) {
    const int s = 96;
    Canvas c(s, s);
    c.SoftShadow(Circle(48, 50, 36), Rgba(0.35f, 0.02f, 0.05f, 0.4f), 5);
    c.Fill(Circle(48, 48, 36), VerticalGradient(12, 84, Rgba::Hex("#FFF3C4"), kGold));
    c.Stroke(Circle(48, 48, 36), Solid(Rgba(1, 1, 1, 0.95f)), 4);
    c.Text("?", 48, 48, 52, Solid(Rgba::Hex("#C8102E")), Rgba(1, 1, 1, 0), 0);
    save(c, path, 0);
}

// The close mark: a white cross in a translucent dark disc.
void Close(const SaveSlicedFn& save, const std::string& path) {
    const int s = 96;
    Canvas c(s, s);
    c.Fill(Circle(48, 48, 40), Solid(Rgba(0.2f, 0.02f, 0.05f, 0.45f)));
    c.Stroke(Circle(48, 48, 40), Solid(Rgba(1, 1, 1, 0.9f)), 4);
    c.Fill(Union(Capsule(32, 32, 64, 64, 5), Capsule(64, 32, 32, 64, 5)), Solid(Rgba(1, 1, 1)));
    save(c, path, 0);
}

// The savings box: a pink piggy bank on coins, with a coin dropping into its slot.
void Piggy(const SaveSlicedFn& save, const std::string& path) {
    const int w = 420, h = 340;
    Canvas c(w, h);
    // Coins under it.
    for (auto [x, y] : {std::pair{90.f, 300.f}, {150.f, 312.f}, {270.f, 312.f}, {334.f, 300.f}}) {
        c.SoftShadow(Ellipse(x, y, 44, 18), Rgba(0.4f, 0.2f, 0, 0.4f), 4);
        c.Fill(Ellipse(x, y, 44, 18),
               VerticalGradient(y - 18, y + 18, Rgba::Hex("#FFF09A"), kGoldDeep));
        c.Stroke(Ellipse(x, y, 44, 18), Solid(Rgba(1, 1, 1, 0.7f)), 2);
    }
    auto body = Ellipse(210, 190, 150, 118);
    auto ear = Union(Triangle(140, 84, 46), Triangle(270, 84, 46));
    auto legs = Union(Union(RoundRect(130, 290, 42, 50, 14), RoundRect(290, 290, 42, 50, 14)),
                      Union(RoundRect(175, 296, 38, 40, 12), RoundRect(245, 296, 38, 40, 12)));
    auto pig = Union(Union(body, ear), legs);
    c.SoftShadow(pig, Rgba(0.45f, 0.05f, 0.2f, 0.4f), 10, 0, 6);
    c.Fill(pig, VerticalGradient(60, 330, Rgba::Hex("#FFC2D6"), Rgba::Hex("#F2709C")));
    c.Gloss(Intersect(body, Ellipse(190, 120, 100, 44)), 76, 160, 0.45f);
    // Snout, eye, slot.
    auto snout = Ellipse(352, 196, 34, 42);
    c.Fill(snout, VerticalGradient(154, 238, Rgba::Hex("#FFB0C8"), Rgba::Hex("#E8588A")));
    c.Fill(Ellipse(344, 184, 6, 10), Solid(Rgba::Hex("#9E2452")));
    c.Fill(Ellipse(360, 208, 6, 10), Solid(Rgba::Hex("#9E2452")));
    c.Fill(Circle(300, 150, 11), Solid(Rgba::Hex("#3A1030")));
    c.Fill(Circle(304, 146, 4), Solid(Rgba(1, 1, 1)));
    c.Fill(RoundRect(200, 84, 80, 14, 7), Solid(Rgba::Hex("#B83A6A")));
    // The coin falling into the slot.
    c.SoftShadow(Circle(200, 40, 28), Rgba(0.5f, 0.25f, 0, 0.4f), 5);
    c.Fill(Circle(200, 40, 28), VerticalGradient(12, 68, Rgba::Hex("#FFF09A"), kGoldDeep));
    c.Stroke(Circle(200, 40, 28), Solid(Rgba(1, 1, 1, 0.8f)), 3);
    c.Text("¥", 200, 40, 34, Solid(Rgba::Hex("#C46A00")), Rgba(1, 1, 1, 0), 0);
    for (auto [x, y, r] : {std::tuple{60.f, 110.f, 14.f}, {380.f, 80.f, 12.f}, {52.f, 220.f, 9.f}})
        c.Fill(Star(x, y, r, r * 0.38f, 4), Solid(kGold));
    save(c, path, 0);
}

// Two smiling friends with a heart: the friend-dividend badge.
void Friends(const SaveSlicedFn& save, const std::string& path) {
    const int w = 300, h = 220;
    Canvas c(w, h);
    auto person = [&](float x, float scale, Rgba top, Rgba bottom) {
        const float headY = 86 + (1 - scale) * 14;
        auto head = Circle(x, headY, 34 * scale);
        auto torso =
            Intersect(Ellipse(x, 206, 58 * scale, 66 * scale), RoundRect(x, 176, 160, 64, 0));
        auto shape = Union(head, torso);
        c.SoftShadow(shape, Rgba(0.4f, 0.05f, 0.05f, 0.35f), 6, 0, 4);
        c.Fill(shape, VerticalGradient(40, 208, top, bottom));
        c.Stroke(shape, Solid(Rgba(1, 1, 1, 0.9f)), 4);
        // A smile and two eyes.
        c.Fill(Circle(x - 11 * scale, headY - 4, 4 * scale), Solid(Rgba(1, 1, 1)));
        c.Fill(Circle(x + 11 * scale, headY - 4, 4 * scale), Solid(Rgba(1, 1, 1)));
        c.Fill(Subtract(Circle(x, headY + 6, 13 * scale), Circle(x, headY, 14 * scale)),
               Solid(Rgba(1, 1, 1)));
    };
    person(100, 0.9f, Rgba::Hex("#FFB36B"), Rgba::Hex("#FF6A3D"));
    person(200, 1.0f, Rgba::Hex("#FF7B7B"), Rgba::Hex("#D81B3C"));
    c.SoftShadow(Heart(150, 40, 30), Rgba(0.5f, 0, 0.1f, 0.4f), 4);
    c.Fill(Heart(150, 40, 30),
           VerticalGradient(16, 66, Rgba::Hex("#FF8FB0"), Rgba::Hex("#FF2D6A")));
    save(c, path, 0);
}

// A light plate for list rows and info boxes, nine-sliced.
void Plate(const SaveSlicedFn& save, const std::string& path, Rgba top, Rgba bottom, Rgba rim) {
    const int w = 160, h = 120;
    Canvas c(w, h);
    auto plate = RoundRect(w / 2.f, h / 2.f, w - 8, h - 8, 32);
    c.SoftShadow(plate, Rgba(0.5f, 0.15f, 0.05f, 0.25f), 4, 0, 2);
    c.Fill(plate, VerticalGradient(4, h - 4, top, bottom));
    c.Stroke(plate, Solid(rim), 3);
    save(c, path, 40);
}

// A gold coupon coin for amounts.
void Coupon(const SaveSlicedFn& save, const std::string& path) {
    const int s = 96;
    Canvas c(s, s);
    c.SoftShadow(Circle(48, 50, 38), Rgba(0.45f, 0.2f, 0, 0.45f), 5);
    c.Fill(Circle(48, 48, 38), VerticalGradient(10, 86, Rgba::Hex("#FFF09A"), kGoldDeep));
    c.Stroke(Circle(48, 48, 38), Solid(Rgba(1, 1, 1, 0.85f)), 4);
    c.Stroke(Circle(48, 48, 28), Solid(Rgba::Hex("#E08A00").WithAlpha(0.6f)), 3);
    c.Text("券", 48, 48, 36, Solid(Rgba::Hex("#C8102E")), Rgba(1, 1, 1, 0), 0);
    save(c, path, 0);
}

}  // namespace

void DrawRewardArt(const SaveSlicedFn& save, const std::string& folder) {
    Panel(save, folder + "Panel.png");
    Pocket(save, folder + "PocketClosed.png", false);
    Pocket(save, folder + "PocketOpened.png", true);
    Glow(save, folder + "PocketGlow.png");
    Burst(save, folder + "PocketBurst.png");
    Track(save, folder + "CritTrack.png");
    Fill(save, folder + "CritFill.png");
    Mark(save, folder + "MarkWhite.png", Rgba(1, 1, 1), Rgba::Hex("#E8E0FF"));
    Mark(save, folder + "MarkYellow.png", Rgba::Hex("#FFF09A"), kGoldDeep);
    Mark(save, folder + "MarkGrey.png", Rgba::Hex("#C9A7A7"), Rgba::Hex("#8F5A5A"));
    Help(save, folder + "Help.png");
    Close(save, folder + "Close.png");
    Piggy(save, folder + "Piggy.png");
    Friends(save, folder + "Friends.png");
    Plate(save, folder + "RowPlate.png", Rgba::Hex("#FFFFFF"), Rgba::Hex("#FFF1DC"),
          Rgba::Hex("#FFC98A"));
    Plate(save, folder + "InfoPlate.png", Rgba::Hex("#FFF4E0"), Rgba::Hex("#FFE2B8"),
          Rgba::Hex("#F5B25A"));
    Plate(save, folder + "InputPlate.png", Rgba::Hex("#FFFFFF"), Rgba::Hex("#FFFFFF"),
          Rgba::Hex("#F29A12"));
    Coupon(save, folder + "Coupon.png");
}

}  // namespace ArtGen
