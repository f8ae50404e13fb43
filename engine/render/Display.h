#pragma once

#include <string>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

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

// Owns what the frame is drawn on. With a display: a window that shows the logical screen scaled
// to fit, drawn through a render target of the screen's size. Without one (or when headless is
// asked for): a software renderer over an off-screen surface of the screen's size. Either way the
// renderer draws in screen pixels with the origin at the top left, and the last frame stays
// readable until the next is drawn.
class Display {
public:
    // Opens the window or the off-screen surface. Returns false only when not even the off-screen
    // renderer can be made (the reason is logged).
    static bool Open(bool headless);
    static void Close();
    static bool IsOpen();
    static bool IsWindowed();

    // The renderer to draw the logical screen with (null when closed).
    static SDL_Renderer* Renderer();
    // Shows the drawn screen in the window (nothing to do off-screen).
    static void Present();
    // Follows a change of the logical screen's size (the off-screen surface or target is remade).
    static void SyncScreenSize();

    static Letterbox CurrentLetterbox();
    // Window point to screen point through the current letterbox.
    static Vector2 WindowToScreen(float windowX, float windowY);
    static void WindowSize(int& width, int& height);
};

}  // namespace Engine
