#include "engine/render/Display.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/Application.h"
#include "engine/Debug.h"

namespace Engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    Letterbox b;
    if (windowWidth <= 0 || windowHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return b;
    b.scale = std::min(static_cast<float>(windowWidth) / static_cast<float>(screenWidth),
                       static_cast<float>(windowHeight) / static_cast<float>(screenHeight));
    b.width = screenWidth * b.scale;
    b.height = screenHeight * b.scale;
    b.x = (windowWidth - b.width) / 2;
    b.y = (windowHeight - b.height) / 2;
    return b;
}

Vector2 Letterbox::WindowToScreen(float windowX, float windowY, int screenHeight) const {
    if (scale <= 0) return {windowX, static_cast<float>(screenHeight) - windowY};
    const float sx = (windowX - x) / scale;
    const float syTop = (windowY - y) / scale;
    return {sx, static_cast<float>(screenHeight) - syTop};
}

namespace {

struct DisplayState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* backing = nullptr;  // the off-screen renderer's own (unused) surface
    SDL_Texture* target = nullptr;   // the logical screen
    int targetWidth = 0, targetHeight = 0;
    bool videoInit = false;
    bool eventsInit = false;
};

DisplayState& D() {
    // Never destroyed: frame hooks may still draw while the process exits.
    static DisplayState& d = *new DisplayState();
    return d;
}

bool MakeTarget() {
    DisplayState& d = D();
    if (d.target) SDL_DestroyTexture(d.target);
    d.targetWidth = Screen::Width();
    d.targetHeight = Screen::Height();
    d.target = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 d.targetWidth, d.targetHeight);
    if (!d.target) {
        Debug::LogError(std::string("Display: cannot make the ") + std::to_string(d.targetWidth) +
                        "x" + std::to_string(d.targetHeight) + " screen target: " + SDL_GetError());
        return false;
    }
    SDL_SetRenderTarget(d.renderer, d.target);
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
    return true;
}

bool OpenWindow() {
    DisplayState& d = D();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    d.videoInit = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "dummy") == 0 ||
        std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "evdev") == 0)
        return false;

    // A portrait phone does not fit most desktops at full size: take most of the usable height.
    const int sw = Screen::Width(), sh = Screen::Height();
    int w = sw, h = sh;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const float fit = std::min(0.9f * usable.w / sw, 0.9f * usable.h / sh);
        if (fit < 1) {
            w = std::max(1, static_cast<int>(sw * fit));
            h = std::max(1, static_cast<int>(sh * fit));
        }
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    d.window = SDL_CreateWindow("Blokora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE);
    if (!d.window) {
        Debug::LogWarning(std::string("Display: no window (") + SDL_GetError() +
                          "); drawing off-screen.");
        return false;
    }
    d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!d.renderer)
        d.renderer =
            SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!d.renderer || !MakeTarget()) {
        Debug::LogWarning(std::string("Display: the window has no usable renderer (") +
                          SDL_GetError() + "); drawing off-screen.");
        if (d.target) SDL_DestroyTexture(d.target);
        if (d.renderer) SDL_DestroyRenderer(d.renderer);
        SDL_DestroyWindow(d.window);
        d.target = nullptr;
        d.renderer = nullptr;
        d.window = nullptr;
        return false;
    }
    return true;
}

bool OpenOffscreen() {
    DisplayState& d = D();
    d.backing = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (d.backing) d.renderer = SDL_CreateSoftwareRenderer(d.backing);
    if (!d.renderer || !MakeTarget()) {
        Debug::LogError(std::string("Display: cannot make the off-screen renderer: ") +
                        SDL_GetError());
        Display::Close();
        return false;
    }
    return true;
}

}  // namespace

bool Display::Open(bool headless) {
    DisplayState& d = D();
    if (d.renderer) return true;
    if (!d.eventsInit) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            Debug::LogError(std::string("Display: SDL events: ") + SDL_GetError());
        } else {
            d.eventsInit = true;
        }
    }
    if (!headless && OpenWindow()) return true;
    if (d.videoInit) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        d.videoInit = false;
    }
    return OpenOffscreen();
}

void Display::Close() {
    DisplayState& d = D();
    if (d.target) SDL_DestroyTexture(d.target);
    if (d.renderer) SDL_DestroyRenderer(d.renderer);
    if (d.window) SDL_DestroyWindow(d.window);
    if (d.backing) SDL_FreeSurface(d.backing);
    d.target = nullptr;
    d.renderer = nullptr;
    d.window = nullptr;
    d.backing = nullptr;
    if (d.videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (d.eventsInit) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    d.videoInit = false;
    d.eventsInit = false;
}

bool Display::IsOpen() {
    return D().renderer != nullptr;
}

bool Display::IsWindowed() {
    return D().window != nullptr;
}

SDL_Renderer* Display::Renderer() {
    return D().renderer;
}

void Display::SyncScreenSize() {
    DisplayState& d = D();
    if (!d.renderer) return;
    if (d.targetWidth != Screen::Width() || d.targetHeight != Screen::Height()) MakeTarget();
}

void Display::Present() {
    DisplayState& d = D();
    if (!d.window || !d.renderer || !d.target) return;
    // The output size is the window's only while no target is set (with one set, SDL reports
    // the target's size).
    SDL_SetRenderTarget(d.renderer, nullptr);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(d.renderer, &ow, &oh);
    const Letterbox b = Letterbox::Fit(ow, oh, d.targetWidth, d.targetHeight);
    SDL_RenderSetClipRect(d.renderer, nullptr);
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
    const SDL_FRect dst{b.x, b.y, b.width, b.height};
    SDL_RenderCopyF(d.renderer, d.target, nullptr, &dst);
    SDL_RenderPresent(d.renderer);
    SDL_SetRenderTarget(d.renderer, d.target);
}

void Display::WindowSize(int& width, int& height) {
    DisplayState& d = D();
    if (d.window) {
        SDL_GetWindowSize(d.window, &width, &height);
    } else {
        width = Screen::Width();
        height = Screen::Height();
    }
}

Letterbox Display::CurrentLetterbox() {
    int w = 0, h = 0;
    WindowSize(w, h);
    return Letterbox::Fit(w, h, Screen::Width(), Screen::Height());
}

Vector2 Display::WindowToScreen(float windowX, float windowY) {
    return CurrentLetterbox().WindowToScreen(windowX, windowY, Screen::Height());
}

}  // namespace Engine
