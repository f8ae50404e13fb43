// The settings and service windows' pictures: small row icons on tinted discs and a knob.
#include "tools/artgen/SettingIcons.h"

namespace ArtGen {

namespace {

// A flat tinted disc with a soft rim: row icons sit quieter than the main window's buttons.
void Disc(Canvas& c, Rgba base) {
    const float w = static_cast<float>(c.Width());
    const auto disc = Circle(w / 2, w / 2, w / 2 - 4);
    c.Fill(disc, VerticalGradient(4, w - 4, base.Shade(0.25f), base.Shade(-0.08f)));
    c.Stroke(disc, Solid(Rgba(1, 1, 1, 0.7f)), 3);
}

}  // namespace

void DrawSettingIcons(const SaveFn& save, const std::string& folder) {
    const Rgba white(1, 1, 1);
    {  // Music: a pair of beamed notes.
        Canvas c(96, 96);
        Disc(c, Rgba::Hex("#8C6BFF"));
        c.Fill(Ellipse(36, 64, 10, 8), Solid(white));
        c.Fill(Ellipse(64, 58, 10, 8), Solid(white));
        c.Fill(RoundRect(44, 46, 5, 38, 2), Solid(white));
        c.Fill(RoundRect(72, 40, 5, 38, 2), Solid(white));
        c.Fill(Capsule(44, 28, 73, 22, 4), Solid(white));
        save(c, folder + "IconMusic.png");
    }
    {  // Sound: a speaker with two waves.
        Canvas c(96, 96);
        Disc(c, Rgba::Hex("#FF9F1C"));
        c.Fill(RoundRect(30, 48, 14, 20, 3), Solid(white));
        c.Fill(Intersect(Triangle(42, 48, 34), RoundRect(44, 48, 20, 40, 2)), Solid(white));
        c.Fill(Intersect(Ring(50, 48, 14, 5), RoundRect(66, 48, 16, 40, 0)), Solid(white));
        c.Fill(Intersect(Ring(50, 48, 26, 5), RoundRect(74, 48, 24, 56, 0)), Solid(white));
        save(c, folder + "IconSound.png");
    }
    {  // Vibration: a phone between shake marks.
        Canvas c(96, 96);
        Disc(c, Rgba::Hex("#3CC46E"));
        c.Fill(RoundRect(48, 48, 28, 46, 6), Solid(white));
        c.Fill(RoundRect(48, 46, 20, 32, 2), Solid(Rgba::Hex("#3CC46E")));
        c.Fill(Circle(48, 66, 2.5f), Solid(Rgba::Hex("#3CC46E")));
        for (float side : {-1.f, 1.f}) {
            c.Fill(Capsule(48 + side * 22, 38, 48 + side * 22, 58, 2.5f), Solid(white));
            c.Fill(Capsule(48 + side * 30, 42, 48 + side * 30, 54, 2.5f), Solid(white));
        }
        save(c, folder + "IconShake.png");
    }
    {  // Customer service: a headset.
        Canvas c(200, 200);
        Disc(c, Rgba::Hex("#7B5CFF"));
        c.Fill(Intersect(Ring(100, 104, 50, 11), RoundRect(100, 74, 120, 64, 0)), Solid(white));
        c.Fill(RoundRect(52, 112, 28, 46, 12), Solid(white));
        c.Fill(RoundRect(148, 112, 28, 46, 12), Solid(white));
        c.Fill(Intersect(Ring(112, 120, 36, 6), RoundRect(126, 150, 40, 22, 0)), Solid(white));
        c.Fill(Capsule(108, 156, 124, 156, 7), Solid(Rgba::Hex("#FFD54A")));
        c.Gloss(Intersect(Circle(100, 100, 88), Ellipse(100, 56, 64, 30)), 14, 90, 0.35f);
        save(c, folder + "IconService.png");
    }
    {  // Notifications: a bell.
        Canvas c(200, 200);
        Disc(c, Rgba::Hex("#FF9F1C"));
        const Rgba gold = Rgba::Hex("#FFE873");
        c.Fill(Union(Ellipse(100, 92, 40, 46), RoundRect(100, 124, 100, 22, 10)),
               VerticalGradient(46, 136, white, gold));
        c.Fill(Circle(100, 148, 12), Solid(white));
        c.Fill(Circle(100, 46, 8), Solid(white));
        c.Fill(Circle(146, 60, 16), Solid(Rgba::Hex("#FF4D6A")));
        c.Stroke(Circle(146, 60, 16), Solid(white), 4);
        save(c, folder + "IconBell.png");
    }
    {  // The knob of the switch and the sliders: white, with a soft shadow below.
        Canvas c(80, 80);
        c.SoftShadow(Circle(40, 43, 30), Rgba(0.15f, 0.05f, 0.35f, 0.4f), 5);
        c.Fill(Circle(40, 40, 30), VerticalGradient(10, 70, white, Rgba::Hex("#ECE8F7")));
        c.Stroke(Circle(40, 40, 30), Solid(Rgba(1, 1, 1, 0.9f)), 2);
        save(c, folder + "Knob.png");
    }
}

}  // namespace ArtGen
