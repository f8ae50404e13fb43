// The invitation poster and the more-games list. The poster is a tall card: a violet-to-coral sky
// with falling candy tiles and confetti over a white lower card that holds the QR code; the list
// rows are soft lavender cards with a framed icon.
#include "tools/artgen/ShareArt.h"

#include <cmath>
#include <random>

namespace ArtGen {

namespace {

constexpr float kPi = 3.14159265f;

const Rgba kCandy[] = {Rgba::Hex("#FF4D6A"), Rgba::Hex("#FFC21A"), Rgba::Hex("#2E9BFF"),
                       Rgba::Hex("#35C96A"), Rgba::Hex("#A25BFF")};

// A small glossy tile, turned by `turn` radians.
void CandyTile(Canvas& c, float cx, float cy, float size, Rgba base, float turn) {
    const float co = std::cos(turn), si = std::sin(turn);
    auto turned = [=](Shape s) {
        return Shape([=](float x, float y) {
            const float dx = x - cx, dy = y - cy;
            return s(cx + dx * co + dy * si, cy - dx * si + dy * co);
        });
    };
    auto body = turned(RoundRect(cx, cy, size, size, size * 0.26f));
    c.SoftShadow(body, Rgba(0.15f, 0.02f, 0.3f, 0.35f), size * 0.12f, 0, size * 0.06f);
    c.Fill(body,
           VerticalGradient(cy - size / 2, cy + size / 2, base.Shade(0.25f), base.Shade(-0.12f)));
    c.Gloss(Intersect(body, turned(Ellipse(cx, cy - size * 0.24f, size * 0.4f, size * 0.2f))),
            cy - size / 2, cy, 0.6f);
    c.Stroke(body, Solid(Rgba(1, 1, 1, 0.55f)), 2);
}

// The poster: 820 x 1340, the size it is shown at. Upper part sky, lower part a white card.
void PosterBg(const SaveFn& save, const std::string& path) {
    const int w = 820, h = 1340;
    Canvas c(w, h);
    const float r = 56;
    auto poster = RoundRect(w / 2.f, h / 2.f, w, h, r);
    c.Fill(poster, VerticalGradient(0, h * 0.7f, Rgba::Hex("#6A45F0"), Rgba::Hex("#FF7E9D")));
    // A glow behind the title and a few soft bubbles.
    c.Fill(Intersect(poster, Circle(w / 2.f, 230, 420)),
           RadialGradient(w / 2.f, 230, 420, Rgba(1, 1, 1, 0.22f), Rgba(1, 1, 1, 0)));
    std::mt19937 rng(27);
    std::uniform_real_distribution<float> u(0, 1);
    for (int i = 0; i < 14; ++i) {
        const float x = u(rng) * w, y = 40 + u(rng) * 560, rr = 12 + u(rng) * 40;
        c.Fill(Intersect(poster, Circle(x, y, rr)),
               RadialGradient(x - rr * 0.3f, y - rr * 0.3f, rr * 1.4f, Rgba(1, 1, 1, 0.2f),
                              Rgba(1, 1, 1, 0.04f)),
               3);
    }
    // Candy tiles tumbling down the sides.
    const float tiles[][4] = {{88, 120, 92, -0.3f}, {730, 150, 80, 0.35f},
                              {58, 330, 64, 0.2f},  {770, 360, 70, -0.25f},
                              {150, 520, 54, 0.5f}, {680, 545, 58, -0.45f}};
    for (int i = 0; i < 6; ++i)
        CandyTile(c, tiles[i][0], tiles[i][1], tiles[i][2], kCandy[i % 5], tiles[i][3]);
    // Confetti.
    for (int i = 0; i < 40; ++i) {
        const float x = 30 + u(rng) * (w - 60), y = 30 + u(rng) * 600;
        const Rgba col = i % 2 ? Rgba::Hex("#FFE066") : Rgba(1, 1, 1, 0.9f);
        if (i % 3 == 0)
            c.Fill(Star(x, y, 9, 3, 4, u(rng)), Solid(col));
        else
            c.Fill(Capsule(x, y, x + 8 * std::cos(i * 1.3f), y + 8 * std::sin(i * 1.3f), 2.5f),
                   Solid(col.WithAlpha(0.85f)));
    }
    // The white card of the lower part, with a scalloped top edge like a ticket.
    Shape card = RoundRect(w / 2.f, 1000, w - 60, 620, 44);
    c.SoftShadow(card, Rgba(0.25f, 0.05f, 0.35f, 0.4f), 18, 0, 8);
    c.Fill(card, VerticalGradient(690, 1310, Rgba::Hex("#FFFFFF"), Rgba::Hex("#FFF3F6")));
    for (int i = 0; i < 12; ++i) c.Fill(Circle(90 + i * 58.f, 690, 9), Solid(Rgba::Hex("#FFD9E2")));
    // A thin gold rim round the whole poster.
    c.Stroke(poster, Solid(Rgba::Hex("#FFE39A")), 6);
    save(c, path);
}

// The frame the QR code sits in: a white square with rounded corners and corner brackets.
void QrCard(const SaveFn& save, const std::string& path) {
    const int s = 300;
    Canvas c(s, s);
    auto body = RoundRect(s / 2.f, s / 2.f, s - 8, s - 8, 28);
    c.Fill(body, Solid(Rgba(1, 1, 1)));
    c.Stroke(body, Solid(Rgba::Hex("#FFC9D6")), 4);
    const Rgba accent = Rgba::Hex("#FF5A7A");
    for (int k = 0; k < 4; ++k) {
        const float x = k % 2 ? s - 18.f : 18.f, y = k / 2 ? s - 18.f : 18.f;
        const float dx = k % 2 ? -34.f : 34.f, dy = k / 2 ? -34.f : 34.f;
        c.Fill(Capsule(x, y, x + dx, y, 4), Solid(accent));
        c.Fill(Capsule(x, y, x, y + dy, 4), Solid(accent));
    }
    save(c, path);
}

// Shown in place of the code when there is no link: a faint code pattern with a clock over it.
void FallbackQr(const SaveFn& save, const std::string& path) {
    const int s = 240;
    Canvas c(s, s);
    c.Fill(RoundRect(s / 2.f, s / 2.f, s, s, 0), Solid(Rgba(1, 1, 1)));
    std::mt19937 rng(5);
    const int n = 25;
    const float m = s / static_cast<float>(n);
    const Rgba ink = Rgba::Hex("#D8D0EE");
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const bool finder = (x < 8 && y < 8) || (x >= n - 8 && y < 8) || (x < 8 && y >= n - 8);
            if (!finder && rng() % 2)
                c.Fill(RoundRect((x + 0.5f) * m, (y + 0.5f) * m, m, m, 0), Solid(ink), 0.5f);
        }
    for (auto [fx, fy] : {std::pair{0.f, 0.f}, {n - 7.f, 0.f}, {0.f, n - 7.f}}) {
        const float cx = (fx + 3.5f) * m, cy = (fy + 3.5f) * m;
        c.Fill(Subtract(RoundRect(cx, cy, 7 * m, 7 * m, m), RoundRect(cx, cy, 5 * m, 5 * m, 0.5f)),
               Solid(ink));
        c.Fill(RoundRect(cx, cy, 3 * m, 3 * m, m * 0.5f), Solid(ink));
    }
    c.SoftShadow(Circle(120, 120, 52), Rgba(0.2f, 0.05f, 0.4f, 0.3f), 10);
    c.Fill(Circle(120, 120, 52),
           VerticalGradient(68, 172, Rgba::Hex("#9B7BFF"), Rgba::Hex("#6C4DF5")));
    c.Stroke(Circle(120, 120, 36), Solid(Rgba(1, 1, 1)), 6);
    c.Fill(Capsule(120, 120, 120, 98, 4), Solid(Rgba(1, 1, 1)));
    c.Fill(Capsule(120, 120, 136, 128, 4), Solid(Rgba(1, 1, 1)));
    save(c, path);
}

// A golden ring round the avatar.
void AvatarRing(const SaveFn& save, const std::string& path) {
    const int s = 200;
    Canvas c(s, s);
    c.SoftShadow(Circle(100, 104, 88), Rgba(0.2f, 0.02f, 0.3f, 0.45f), 10);
    c.Fill(Ring(100, 100, 84, 14),
           VerticalGradient(10, 190, Rgba::Hex("#FFF1A8"), Rgba::Hex("#FFB020")));
    c.Stroke(Circle(100, 100, 91), Solid(Rgba(1, 1, 1, 0.9f)), 3);
    save(c, path);
}

// The pill the invite code sits on, with room for its label at the left.
void CodePill(const SaveFn& save, const std::string& path) {
    const int w = 560, h = 96;
    Canvas c(w, h);
    auto body = RoundRect(w / 2.f, h / 2.f, w - 6, h - 6, h / 2.f - 3);
    c.Fill(body, Solid(Rgba::Hex("#FFF0F4")));
    for (int i = 0; i < 34; ++i)
        c.Fill(Capsule(24 + i * 15.f, 6, 31 + i * 15.f, 6, 1.4f), Solid(Rgba::Hex("#FF8FA8")));
    c.Stroke(body, Solid(Rgba::Hex("#FF8FA8")), 3);
    save(c, path);
}

// The game's badge: four candy tiles in a rounded square.
void GameBadge(const SaveFn& save, const std::string& path) {
    const int s = 140;
    Canvas c(s, s);
    auto body = RoundRect(70, 70, 128, 128, 32);
    c.SoftShadow(body, Rgba(0.15f, 0.02f, 0.3f, 0.45f), 8, 0, 4);
    c.Fill(body, VerticalGradient(6, 134, Rgba::Hex("#FFFFFF"), Rgba::Hex("#EFE8FF")));
    CandyTile(c, 46, 46, 44, kCandy[0], 0);
    CandyTile(c, 94, 46, 44, kCandy[1], 0);
    CandyTile(c, 46, 94, 44, kCandy[2], 0);
    CandyTile(c, 94, 94, 44, kCandy[3], 0);
    save(c, path);
}

// A row of the list: a soft lavender card.
void RowCard(const SaveFn& save, const std::string& path) {
    const int w = 860, h = 220;
    Canvas c(w, h);
    auto body = RoundRect(w / 2.f, h / 2.f, w - 16, h - 20, 36);
    c.SoftShadow(body, Rgba(0.2f, 0.08f, 0.45f, 0.22f), 8, 0, 4);
    c.Fill(body, VerticalGradient(10, h - 10, Rgba::Hex("#FFFFFF"), Rgba::Hex("#F3EEFF")));
    c.Stroke(body, Solid(Rgba::Hex("#E2D8FF")), 3);
    save(c, path);
}

// Shown while a game's icon downloads: a rounded square with a game pad.
void IconPlaceholder(const SaveFn& save, const std::string& path) {
    const int s = 160;
    Canvas c(s, s);
    auto body = RoundRect(80, 80, 152, 152, 36);
    c.Fill(body, VerticalGradient(4, 156, Rgba::Hex("#E9E2FF"), Rgba::Hex("#D3C7FA")));
    auto pad = Union(Capsule(52, 86, 108, 86, 26), Circle(80, 86, 30));
    c.Fill(pad, Solid(Rgba(1, 1, 1, 0.95f)));
    const Rgba ink = Rgba::Hex("#A593E0");
    c.Fill(Capsule(50, 86, 66, 86, 4), Solid(ink));
    c.Fill(Capsule(58, 78, 58, 94, 4), Solid(ink));
    c.Fill(Circle(102, 80, 5), Solid(ink));
    c.Fill(Circle(112, 92, 5), Solid(ink));
    save(c, path);
}

// The frame over an icon: a white rounded rim.
void IconFrame(const SaveFn& save, const std::string& path) {
    const int s = 172;
    Canvas c(s, s);
    c.Stroke(RoundRect(86, 86, 160, 160, 38), Solid(Rgba(1, 1, 1)), 8);
    c.Stroke(RoundRect(86, 86, 168, 168, 42), Solid(Rgba::Hex("#D6CBFA")), 2);
    (void)kPi;
    save(c, path);
}

}  // namespace

void DrawShareArt(const SaveFn& save, const std::string& folder) {
    PosterBg(save, folder + "PosterBg.png");
    QrCard(save, folder + "QrCard.png");
    FallbackQr(save, folder + "FallbackQr.png");
    AvatarRing(save, folder + "AvatarRing.png");
    CodePill(save, folder + "CodePill.png");
    GameBadge(save, folder + "GameBadge.png");
}

void DrawPromotionArt(const SaveFn& save, const std::string& folder) {
    RowCard(save, folder + "RowCard.png");
    IconPlaceholder(save, folder + "IconPlaceholder.png");
    IconFrame(save, folder + "IconFrame.png");
}

}  // namespace ArtGen
