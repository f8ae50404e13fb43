// The withdrawal and reward-pocket windows: festive red panels with gold trim, the red packet
// closed with its gold seal and opened with its cream card, coupon and cash marks, the product
// cell with its price tag, gold and grey buttons and the withdrawn stamp, gold progress bars, and
// round badges for the bind and success windows.
#include "tools/artgen/CashArt.h"

#include <cmath>
#include <tuple>

namespace ArtGen {

namespace {

constexpr float kPi = 3.14159265f;

const Rgba kGold = Rgba::Hex("#FFD86B");
const Rgba kGoldDeep = Rgba::Hex("#E89B1C");
const Rgba kRedTop = Rgba::Hex("#FF5A45");
const Rgba kRedBottom = Rgba::Hex("#D9192F");
const Rgba kRedDeep = Rgba::Hex("#A30F24");
const Rgba kCream = Rgba::Hex("#FFF6E3");
const Rgba kShadow(0.25f, 0.02f, 0.05f, 0.45f);

Paint GoldPaint(float y0, float y1) {
    return VerticalGradient(y0, y1, Rgba::Hex("#FFF1A8"), kGoldDeep);
}

// A gold rim: a wide gold band and a thin light line inside it.
void GoldTrim(Canvas& c, const Shape& body, float width) {
    c.Stroke(body,
             VerticalGradient(0, static_cast<float>(c.Height()), Rgba::Hex("#FFF0A0"), kGoldDeep),
             width);
    c.Stroke(Rounded(body, -width * 1.6f), Solid(Rgba(1, 0.93f, 0.65f, 0.55f)), 2.5f);
}

// The red-pocket panel: a nine-slice red card with a gold rim and corner sparkles.
void RedPanel(const SaveSlicedFn& save, const std::string& path) {
    const int s = 320;
    Canvas c(s, s);
    const float r = 64;
    c.SoftShadow(RoundRect(s / 2.f, s / 2.f + 8, s - 36, s - 36, r), kShadow, 12);
    auto body = RoundRect(s / 2.f, s / 2.f, s - 36, s - 36, r);
    c.Fill(body, VerticalGradient(18, s - 18, kRedTop, kRedBottom));
    c.Gloss(Intersect(body, RoundRect(s / 2.f, 60, s - 70, 60, 30)), 20, 90, 0.22f);
    GoldTrim(c, body, 9);
    for (auto [x, y] : {std::tuple{50.f, 50.f}, {270.f, 50.f}, {50.f, 270.f}, {270.f, 270.f}})
        c.Fill(Star(x, y, 11, 3, 4), Solid(Rgba(1, 0.95f, 0.7f, 0.9f)));
    save(c, path, 110);
}

// A cream inset card for texts and inputs on the red panel.
void InnerCard(const SaveSlicedFn& save, const std::string& path) {
    const int s = 200;
    Canvas c(s, s);
    auto body = RoundRect(s / 2.f, s / 2.f, s - 12, s - 12, 40);
    c.Fill(Offset(body, 0, 3), Solid(Rgba(0.5f, 0.05f, 0.1f, 0.35f)));
    c.Fill(body, VerticalGradient(6, s - 6, Rgba::Hex("#FFFBF0"), kCream));
    c.Stroke(body, Solid(Rgba::Hex("#F6C66B")), 3);
    save(c, path, 60);
}

// A gold ribbon for a panel's title, with folded tails.
void TitleRibbon(const SaveSlicedFn& save, const std::string& path) {
    const int w = 720, h = 170;
    Canvas c(w, h);
    for (float side : {-1.f, 1.f}) {
        const float x = w / 2.f + side * 290;
        // A swallow-tail end: the notch is a diamond cut from the tail's outer side.
        auto tail = Subtract(RoundRect(x, 100, 140, 74, 12), Diamond(x + side * 72, 100, 60, 74));
        c.Fill(tail, VerticalGradient(64, 136, kGoldDeep, Rgba::Hex("#B86E0C")));
    }
    c.SoftShadow(RoundRect(w / 2.f, 82, 560, 110, 40), kShadow, 10);
    auto band = RoundRect(w / 2.f, 78, 560, 110, 40);
    c.Fill(band, GoldPaint(24, 134));
    c.Stroke(band, Solid(Rgba::Hex("#FFF6C8")), 4);
    c.Gloss(Intersect(band, RoundRect(w / 2.f, 50, 520, 40, 20)), 24, 80, 0.5f);
    save(c, path, 0);
}

// The closed packet: a red envelope whose flap folds over the top, gold trim and a dotted
// pattern; the seal button sits over the flap's edge.
void PacketClosed(const SaveSlicedFn& save, const std::string& path) {
    const int w = 620, h = 800;
    Canvas c(w, h);
    const float cx = w / 2.f;
    c.SoftShadow(RoundRect(cx, h / 2.f + 12, w - 60, h - 60, 56), kShadow, 18);
    auto body = RoundRect(cx, h / 2.f, w - 60, h - 60, 56);
    c.Fill(body, VerticalGradient(30, h - 30, Rgba::Hex("#EC3440"), Rgba::Hex("#B9142B")));
    // Gold dots scattered over the lower part.
    for (int i = 0; i < 30; ++i) {
        const float x = 70 + static_cast<float>((i * 97) % 480);
        const float y = 420 + static_cast<float>((i * 53) % 330);
        c.Fill(Circle(x, y, 3 + static_cast<float>(i % 3)), Solid(kGold.WithAlpha(0.35f)));
    }
    // The flap: a darker cap with a round lower edge.
    auto flap = Intersect(body, Ellipse(cx, 130, 420, 250));
    c.SoftShadow(flap, Rgba(0.3f, 0, 0.05f, 0.5f), 10, 0, 8);
    c.Fill(flap, VerticalGradient(30, 380, Rgba::Hex("#FF7B5E"), Rgba::Hex("#F0434A")));
    c.Stroke(Intersect(body, Ellipse(cx, 130, 420, 250)), Solid(kGold.WithAlpha(0.9f)), 5);
    c.Gloss(Intersect(flap, Ellipse(cx, 80, 230, 60)), 30, 130, 0.3f);
    GoldTrim(c, body, 10);
    save(c, path, 0);
}

// The opened packet: the flap open behind, a cream card standing out of the pocket, the pocket's
// red front with a gold edge.
void PacketOpen(const SaveSlicedFn& save, const std::string& path) {
    const int w = 640, h = 760;
    Canvas c(w, h);
    const float cx = w / 2.f;
    // The envelope's back with its flap folded open above it: one arch behind the card.
    const float top = 232;
    auto arch = Union(Subtract(Ellipse(cx, top, 286, 170), RoundRect(cx, top + 300, w, 600, 0)),
                      RoundRect(cx, top + 230, 572, 500, 0));
    c.Fill(arch, VerticalGradient(62, 700, Rgba::Hex("#F0484A"), kRedDeep));
    c.Stroke(arch, Solid(kGold.WithAlpha(0.85f)), 5);
    // The card.
    c.SoftShadow(RoundRect(cx, 300, 470, 420, 36), Rgba(0.3f, 0.05f, 0, 0.4f), 12);
    auto card = RoundRect(cx, 300, 470, 420, 36);
    c.Fill(card, VerticalGradient(90, 510, Rgba::Hex("#FFFDF5"), Rgba::Hex("#FFE9BC")));
    c.Stroke(card, Solid(Rgba::Hex("#F3BD55")), 4);
    c.Stroke(RoundRect(cx, 300, 440, 390, 28), Solid(Rgba::Hex("#F8D58A")), 2);
    // The pocket's front.
    auto front = RoundRect(cx, 590, w - 60, 320, 56);
    auto lip = Subtract(front, Ellipse(cx, 420, 380, 110));
    c.SoftShadow(lip, kShadow, 14, 0, -4);
    c.Fill(lip, VerticalGradient(440, 750, kRedTop, kRedBottom));
    c.Stroke(lip, Solid(kGold), 7);
    for (int i = 0; i < 12; ++i) {
        const float x = 90 + static_cast<float>(i * 41);
        c.Fill(Circle(x, 680 + static_cast<float>((i * 29) % 40), 3.5f),
               Solid(kGold.WithAlpha(0.4f)));
    }
    save(c, path, 0);
}

// The gold seal that opens the packet: a coin with the "open" glyph.
void OpenSeal(const SaveSlicedFn& save, const std::string& path) {
    const int s = 260;
    const float m = s / 2.f;
    Canvas c(s, s);
    c.SoftShadow(Circle(m, m + 8, 104), Rgba(0.45f, 0.2f, 0, 0.6f), 14);
    c.SoftShadow(Circle(m, m, 108), Rgba(1, 0.85f, 0.3f, 0.55f), 16);
    c.Fill(Circle(m, m + 6, 104), Solid(Rgba::Hex("#B8660A")));
    auto face = Circle(m, m, 104);
    c.Fill(face, GoldPaint(m - 104, m + 104));
    c.Stroke(Circle(m, m, 84), Solid(Rgba::Hex("#E08A12")), 5);
    c.Text("開", m, m + 2, 100, Solid(Rgba::Hex("#C0301C")), Rgba::Hex("#FFF3C0"), 3);
    c.Gloss(Intersect(face, Ellipse(m, m - 58, 74, 34)), m - 100, m - 30, 0.55f);
    save(c, path, 0);
}

// A red coupon ticket with notched sides and a gold mark.
void Coupon(const SaveSlicedFn& save, const std::string& path) {
    const int w = 132, h = 100;
    Canvas c(w, h);
    auto ticket =
        Subtract(RoundRect(66, 50, 116, 78, 14), Union(Circle(8, 50, 12), Circle(124, 50, 12)));
    c.SoftShadow(ticket, Rgba(0.3f, 0, 0.05f, 0.4f), 5, 0, 3);
    c.Fill(ticket, VerticalGradient(11, 89, kRedTop, kRedBottom));
    c.Stroke(RoundRect(66, 50, 88, 56, 10), Solid(kGold.WithAlpha(0.7f)), 2);
    c.Text("券", 66, 51, 46, GoldPaint(28, 74), Rgba::Hex("#A30F24"), 2);
    save(c, path, 0);
}

// A gold coin with the yuan sign.
void CashCoin(const SaveSlicedFn& save, const std::string& path) {
    const int s = 110;
    const float m = s / 2.f;
    Canvas c(s, s);
    c.SoftShadow(Circle(m, m + 4, 44), Rgba(0.4f, 0.2f, 0, 0.45f), 6);
    c.Fill(Circle(m, m + 3, 44), Solid(Rgba::Hex("#C9780A")));
    auto face = Circle(m, m, 44);
    c.Fill(face, GoldPaint(m - 44, m + 44));
    c.Stroke(Circle(m, m, 34), Solid(Rgba::Hex("#E8A020")), 3);
    c.Text("¥", m, m + 1, 50, Solid(Rgba::Hex("#C0501C")), Rgba::Hex("#FFF3C0"), 2);
    c.Gloss(Intersect(face, Ellipse(m, m - 24, 30, 14)), m - 42, m - 10, 0.6f);
    save(c, path, 0);
}

// Progress bars: a dark-red track and a gold fill (the fill is cut by the image's fill amount,
// so it is not sliced).
void Progress(const SaveSlicedFn& save, const std::string& folder) {
    const int w = 520, h = 44;
    {
        Canvas c(w, h);
        auto track = RoundRect(w / 2.f, h / 2.f, w - 4, h - 4, h / 2.f - 2);
        c.Fill(track, Solid(Rgba(0.45f, 0.02f, 0.1f, 0.55f)));
        c.Stroke(track, Solid(Rgba(1, 0.85f, 0.5f, 0.6f)), 2);
        save(c, folder + "ProgressTrack.png", h / 2);
    }
    {
        Canvas c(w, h);
        auto fill = RoundRect(w / 2.f, h / 2.f, w - 10, h - 10, h / 2.f - 5);
        c.Fill(fill, VerticalGradient(5, h - 5, Rgba::Hex("#FFF39A"), Rgba::Hex("#FFAE1A")));
        c.Gloss(Intersect(fill, RoundRect(w / 2.f, 13, w - 24, 10, 5)), 5, 20, 0.7f);
        save(c, folder + "ProgressFill.png", 0);
    }
}

// The product cell: a cream card with a gold edge.
void CellCard(const SaveSlicedFn& save, const std::string& path) {
    const int w = 240, h = 200;
    Canvas c(w, h);
    c.SoftShadow(RoundRect(w / 2.f, h / 2.f + 5, w - 24, h - 24, 36), kShadow, 8);
    auto body = RoundRect(w / 2.f, h / 2.f, w - 24, h - 24, 36);
    c.Fill(body, VerticalGradient(12, h - 12, Rgba::Hex("#FFFDF6"), Rgba::Hex("#FFEFD0")));
    c.Stroke(body, Solid(Rgba::Hex("#F2B84B")), 4);
    save(c, path, 70);
}

// The cell's price tag: a red ticket with a gold inner line.
void PriceTag(const SaveSlicedFn& save, const std::string& path) {
    const int w = 230, h = 170;
    Canvas c(w, h);
    auto tag = Subtract(RoundRect(w / 2.f, h / 2.f, w - 20, h - 20, 22),
                        Union(Circle(w - 10.f, 40, 12), Circle(w - 10.f, h - 40.f, 12)));
    c.Fill(tag, VerticalGradient(10, h - 10, kRedTop, kRedBottom));
    c.Stroke(RoundRect(w / 2.f - 6, h / 2.f, w - 56, h - 48, 14), Solid(kGold.WithAlpha(0.8f)),
             2.5f);
    c.Gloss(Intersect(tag, RoundRect(w / 2.f, 34, w - 40, 30, 14)), 12, 56, 0.25f);
    save(c, path, 0);
}

void Button(const SaveSlicedFn& save, const std::string& path, Rgba top, Rgba bottom, Rgba lip) {
    const int w = 360, h = 130;
    Canvas c(w, h);
    const float r = h * 0.42f;
    c.SoftShadow(RoundRect(w / 2.f, h / 2.f + 6, w - 16, h - 20, r), kShadow, 8);
    c.Fill(RoundRect(w / 2.f, h / 2.f + 3, w - 16, h - 18, r), Solid(lip));
    auto face = RoundRect(w / 2.f, h / 2.f - 2, w - 18, h - 24, r - 2);
    c.Fill(face, VerticalGradient(10, h - 10, top, bottom));
    c.Gloss(Intersect(face, RoundRect(w / 2.f, h * 0.3f, w - 40, h * 0.3f, r * 0.6f)), 10, h * 0.5f,
            0.6f);
    save(c, path, h / 2);
}

// The withdrawn stamp: a red ring with the word, like an ink stamp.
void StampTaken(const SaveSlicedFn& save, const std::string& path) {
    const int s = 200;
    const float m = s / 2.f;
    Canvas c(s, s);
    const Rgba ink = Rgba::Hex("#E0314A").WithAlpha(0.9f);
    c.Stroke(Circle(m, m, 86), Solid(ink), 8);
    c.Stroke(Circle(m, m, 72), Solid(ink), 3);
    for (int i = 0; i < 2; ++i) {
        const float x = m + (i == 0 ? -62.f : 62.f);
        c.Fill(Star(x, m, 9, 3.5f, 5), Solid(ink));
    }
    c.Text("已提现", m, m, 44, Solid(ink), Rgba(1, 1, 1, 0), 0);
    save(c, path, 0);
}

// The close button: a dark disc with a gold rim and a white cross.
void CloseRound(const SaveSlicedFn& save, const std::string& path) {
    const int s = 100;
    const float m = s / 2.f;
    Canvas c(s, s);
    c.Fill(Circle(m, m, 42), Solid(Rgba(0.25f, 0.02f, 0.06f, 0.55f)));
    c.Stroke(Circle(m, m, 42), Solid(kGold), 4);
    auto cross = Union(Capsule(m - 15, m - 15, m + 15, m + 15, 5),
                       Capsule(m - 15, m + 15, m + 15, m - 15, 5));
    c.Fill(cross, Solid(Rgba(1, 1, 1)));
    save(c, path, 0);
}

// Round glossy badges for the bind and success windows.
void BadgeDisc(Canvas& c, Rgba base) {
    const float w = static_cast<float>(c.Width());
    const float r = w / 2 - 16;
    c.SoftShadow(Circle(w / 2, w / 2 + 8, r), kShadow, 12);
    c.Fill(Circle(w / 2, w / 2 + 5, r), Solid(base.Shade(-0.35f)));
    auto face = Circle(w / 2, w / 2, r - 2);
    c.Fill(face, VerticalGradient(16, w - 16, base.Shade(0.4f), base.Shade(-0.08f)));
    c.Stroke(face, VerticalGradient(0, w, Rgba::Hex("#FFF0A0"), kGoldDeep), 8);
}

void BadgeShine(Canvas& c) {
    const float w = static_cast<float>(c.Width());
    c.Gloss(Intersect(Circle(w / 2, w / 2, w / 2 - 24),
                      Ellipse(w / 2, w * 0.28f, w * 0.32f, w * 0.14f)),
            18, w * 0.44f, 0.4f);
}

void Badges(const SaveSlicedFn& save, const std::string& folder) {
    const Rgba white(1, 1, 1);
    {  // Bind the payout account: a wallet on green.
        Canvas c(260, 260);
        BadgeDisc(c, Rgba::Hex("#2FC25B"));
        const Rgba ink = Rgba::Hex("#1E9C48");
        auto wallet = RoundRect(130, 140, 150, 110, 18);
        auto flap = RoundRect(120, 92, 120, 40, 14);
        c.Fill(Offset(Union(wallet, flap), 0, 5), Solid(Rgba::Hex("#17803A").WithAlpha(0.5f)));
        c.Fill(flap, Solid(Rgba::Hex("#D8F7E2")));
        c.Fill(wallet, Solid(white));
        auto clasp = RoundRect(186, 142, 56, 40, 12);
        c.Fill(clasp, Solid(Rgba::Hex("#E9FFF0")));
        c.Stroke(clasp, Solid(ink), 3);
        c.Fill(Circle(178, 142, 7), Solid(ink));
        c.Text("¥", 112, 142, 50, Solid(ink), Rgba(1, 1, 1, 0), 0);
        BadgeShine(c);
        save(c, folder + "BadgeWallet.png", 0);
    }
    {  // Real name: an identity card on orange.
        Canvas c(260, 260);
        BadgeDisc(c, Rgba::Hex("#FF9A2E"));
        auto card = RoundRect(130, 134, 150, 104, 14);
        c.Fill(Offset(card, 0, 5), Solid(Rgba::Hex("#A5520A").WithAlpha(0.5f)));
        c.Fill(card, Solid(white));
        c.Fill(Circle(96, 124, 18), Solid(Rgba::Hex("#FF9A2E")));
        c.Fill(Ellipse(96, 160, 26, 14), Solid(Rgba::Hex("#FF9A2E")));
        for (int i = 0; i < 3; ++i)
            c.Fill(Capsule(128, 114.f + i * 22, 178, 114.f + i * 22, 5),
                   Solid(Rgba::Hex("#FFC788")));
        BadgeShine(c);
        save(c, folder + "BadgeIdCard.png", 0);
    }
    {  // Success: a white check on gold, with sparkles.
        Canvas c(300, 300);
        c.SoftShadow(Circle(150, 150, 120), Rgba(1, 0.85f, 0.3f, 0.7f), 20);
        BadgeDisc(c, Rgba::Hex("#FF4B3A"));
        auto check = Union(Capsule(96, 156, 134, 194, 17), Capsule(134, 194, 208, 112, 17));
        c.Fill(Offset(check, 0, 6), Solid(kRedDeep.WithAlpha(0.6f)));
        c.Fill(check, GoldPaint(100, 200));
        BadgeShine(c);
        for (auto [x, y, r] : {std::tuple{40.f, 60.f, 16.f},
                               {262.f, 74.f, 12.f},
                               {252.f, 246.f, 14.f},
                               {48.f, 236.f, 10.f}})
            c.Fill(Star(x, y, r, r * 0.25f, 4), Solid(Rgba(1, 0.96f, 0.7f, 0.95f)));
        save(c, folder + "BadgeSuccess.png", 0);
    }
}

// Soft gold rays behind the opened packet and the success badge.
void GoldRays(const SaveSlicedFn& save, const std::string& path) {
    const int s = 600;
    const float m = s / 2.f;
    Canvas c(s, s);
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / 16;
        Shape wedge = [=](float x, float y) {
            const float dx = x - m, dy = y - m;
            float d = std::atan2(dy, dx) - a;
            while (d > kPi) d -= 2 * kPi;
            while (d < -kPi) d += 2 * kPi;
            const float r = std::hypot(dx, dy);
            const float half = 0.09f;
            const float across = (std::fabs(d) - half) * std::max(r, 1.f);
            return std::max(across, r - 290);
        };
        c.Fill(wedge,
               RadialGradient(m, m, 290, Rgba(1, 0.92f, 0.55f, 0.7f), Rgba(1, 0.8f, 0.35f, 0)), 3);
    }
    c.Fill(Circle(m, m, 170),
           RadialGradient(m, m, 170, Rgba(1, 0.97f, 0.8f, 0.9f), Rgba(1, 0.9f, 0.6f, 0)));
    save(c, path, 0);
}

}  // namespace

void DrawCashWithdrawArt(const SaveSlicedFn& save, const std::string& folder) {
    RedPanel(save, folder + "RedPanel.png");
    InnerCard(save, folder + "InnerCard.png");
    TitleRibbon(save, folder + "TitleRibbon.png");
    PacketClosed(save, folder + "PacketClosed.png");
    PacketOpen(save, folder + "PacketOpen.png");
    OpenSeal(save, folder + "OpenSeal.png");
    Coupon(save, folder + "Coupon.png");
    CashCoin(save, folder + "CashCoin.png");
    Progress(save, folder);
    CellCard(save, folder + "CellCard.png");
    PriceTag(save, folder + "PriceTag.png");
    Button(save, folder + "ButtonGold.png", Rgba::Hex("#FFE27A"), Rgba::Hex("#FFA51F"),
           Rgba::Hex("#C46A08"));
    Button(save, folder + "ButtonGreen.png", Rgba::Hex("#6FE08A"), Rgba::Hex("#22B04E"),
           Rgba::Hex("#137A33"));
    Button(save, folder + "ButtonGrey.png", Rgba::Hex("#E4DCD6"), Rgba::Hex("#B9AEA6"),
           Rgba::Hex("#8C827B"));
    StampTaken(save, folder + "StampTaken.png");
    CloseRound(save, folder + "CloseRound.png");
    Badges(save, folder);
    GoldRays(save, folder + "GoldRays.png");
}

}  // namespace ArtGen
