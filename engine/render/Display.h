#pragma once

#include <string>

#include "engine/Math.h"

#include "engine/render/Draw.h"

namespace Engine {

// Where the logical screen (Screen::Width() x Screen::Height()) goes to sit inside a window of
// another size: scaled to fit, centred, the rest left as black bars.
struct Letterbox {
    // The screen's place in the window, in window pixels (origin top left).
    float x = 0, y = 0, width = 0, height = 0;
    float scale = 1;  // window pixels per screen pixel

    static Letterbox Fit(int windowWidth, int windowHeight, int screenWidth, int screenHeight);
    // A window point (origin top left) as a screen point (pixels, origin bottom left). Points in
    // the bars map outside the screen.
    Vector2 WindowToScreen(float windowX, float windowY, int screenHeight) const;
};

// Owns what the frame is drawn on: the frame, a picture of the logical screen's size that the
// scene is composed into (screen pixels, origin top left). The last frame stays readable until
// the next is drawn. With a display there is also a window that shows the frame scaled to fit
// (SDL's renderer, accelerated where it can be); without one, or when headless is asked for, the
// frame is all there is.
class Display {
public:
    // Opens the window or the off-screen surface. Returns false only when not even the off-screen
    // renderer can be made (the reason is logged).
    static bool Open(bool headless);
    static void Close();
    static bool IsOpen();
    static bool IsWindowed();

    // The frame to draw the logical screen on (null when closed).
    static Draw::Target* Frame();
    // Shows the frame in the window, its part `changed` taken anew (nothing to do off-screen).
    static void Present(const Draw::Box& changed);
    // Follows a change of the logical screen's size (the frame is remade, black). True when it
    // was remade.
    static bool SyncScreenSize();

    static Letterbox CurrentLetterbox();
    // Window point to screen point through the current letterbox.
    static Vector2 WindowToScreen(float windowX, float windowY);
    static void WindowSize(int& width, int& height);
};

}  // namespace Engine
