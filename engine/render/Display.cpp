/*
 * Keeps one frame in memory at the logical screen's size and, where a real window can be had,
 * copies it to a texture that SDL scales into that window. The state sits in a single DisplayState
 * reached through D(). Open tries the window first and falls back to the frame alone, so callers
 * draw into Frame() either way and Present returns early when there is no window. After a
 * resolution change the frame keeps its old size until SyncScreenSize runs. Letterbox holds the
 * scaling arithmetic shared by Present and the pointer mapping.
 */
#include "engine/render/Display.h"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/render/RenderState.h"

namespace Engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    Letterbox b;
    // The default box has zero width and height but scale 1, so WindowToScreen can still divide by
    // it.
    if (windowWidth <= 0 || windowHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return b;
    // The smaller ratio wins so that both sides fit: a 1080x1920 screen in a 1000x960 window gives
    // min(0.93, 0.5) = 0.5, a 540x960 picture with x = 230 and y = 0.
    b.scale = std::min(static_cast<float>(windowWidth) / static_cast<float>(screenWidth),
                       static_cast<float>(windowHeight) / static_cast<float>(screenHeight));
    b.width = screenWidth * b.scale;
    b.height = screenHeight * b.scale;
    b.x = (windowWidth - b.width) / 2;
    b.y = (windowHeight - b.height) / 2;
    return b;
}

Vector2 Letterbox::WindowToScreen(float windowX, float windowY, int screenHeight) const {
    // Fit does not return such a scale; this covers a Letterbox filled in by hand and only flips
    // y.
    if (scale <= 0) return {windowX, static_cast<float>(screenHeight) - windowY};
    const float sx = (windowX - x) / scale;
    const float syTop = (windowY - y) / scale;
    return {sx, static_cast<float>(screenHeight) - syTop};
}

namespace {}  // namespace

struct DisplayState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;  // the window's
    SDL_Texture* shown = nullptr;      // the frame as the window's renderer shows it
    std::unique_ptr<Draw::Target> frame;
    int frameWidth = 0, frameHeight = 0;
    bool videoInit = false;
    bool eventsInit = false;

    ~DisplayState() { Release(); }
    // Lets go of the window, the frame and SDL's video and events.
    void Release() {
        // Goes from the dependent to its owner: texture, renderer, window, then the subsystems.
        // Clearing each pointer and flag makes a second call harmless, as when the destructor runs
        // after Close.
        if (shown) SDL_DestroyTexture(shown);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        shown = nullptr;
        renderer = nullptr;
        window = nullptr;
        frame.reset();
        if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (eventsInit) SDL_QuitSubSystem(SDL_INIT_EVENTS);
        videoInit = false;
        eventsInit = false;
    }
};

void RenderPartDelete::operator()(DisplayState* p) const noexcept {
    delete p;
}

namespace {

// Makes the state on first use, so even IsOpen works before Open. Close empties the object but
// does not delete it.
DisplayState& D() {
    RenderPart<DisplayState>& p = Render().display;
    if (!p) p.reset(new DisplayState());
    return *p;
}

// Builds the frame at the current screen size, plus its texture if a renderer exists already. The
// old frame is dropped first, so a failed allocation leaves no frame at all.
bool MakeFrame() {
    DisplayState& d = D();
    d.frame.reset();
    if (d.shown) SDL_DestroyTexture(d.shown);
    d.shown = nullptr;
    d.frameWidth = Screen::Width();
    d.frameHeight = Screen::Height();
    // Made cleared: the screen is black until something is drawn.
    pixman_image_t* image =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, d.frameWidth, d.frameHeight, nullptr, 0);
    if (!image) {
        Debug::LogError("Display: no memory for the " + std::to_string(d.frameWidth) + "x" +
                        std::to_string(d.frameHeight) + " screen.");
        return false;
    }
    d.frame = std::make_unique<Draw::Target>(image);
    // Drops the reference that creation gave this function. The frame is still used afterwards,
    // which relies on Target holding its own.
    pixman_image_unref(image);
    if (d.renderer) {
        // SDL's RGB888 is 32 bits a pixel with the top byte unused, the same layout as pixman's
        // x8r8g8b8, so rows are copied without conversion.
        d.shown = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                    d.frameWidth, d.frameHeight);
        if (!d.shown) {
            Debug::LogError(std::string("Display: cannot make the window's picture: ") +
                            SDL_GetError());
            return false;
        }
        // Uploads the whole frame once, because Present later sends only the changed part. Stride
        // counts 32-bit pixels and SDL wants bytes, hence the 4.
        SDL_UpdateTexture(d.shown, nullptr, d.frame->Pixels(), d.frame->Stride() * 4);
    }
    return true;
}

bool OpenWindow() {
    DisplayState& d = D();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Stays set when a later step fails; Open uses it to shut video down again.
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
        // For a 1080x1920 screen and 1920x1040 usable, fit is min(1.6, 0.4875), giving a window of
        // about 526x936. A screen that already fits keeps its full size.
        const float fit = std::min(0.9f * usable.w / sw, 0.9f * usable.h / sh);
        if (fit < 1) {
            w = std::max(1, static_cast<int>(sw * fit));
            h = std::max(1, static_cast<int>(sh * fit));
        }
    }
    // SDL reads this hint when a texture is created, so it has to be set before MakeFrame.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Otherwise SDL would make mouse events out of touches and touches out of mouse events, and
    // one press could arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    d.window = SDL_CreateWindow("Blokora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE);
    if (!d.window) {
        Debug::LogWarning(std::string("Display: no window (") + SDL_GetError() +
                          "); drawing off-screen.");
        return false;
    }
    d.renderer = SDL_CreateRenderer(d.window, -1, 0);
    if (!d.renderer) d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
    // MakeFrame comes after the renderer so that it makes the texture too. On failure everything
    // made here is undone, and Open starts afresh off-screen.
    if (!d.renderer || !MakeFrame()) {
        Debug::LogWarning(std::string("Display: the window has no usable renderer (") +
                          SDL_GetError() + "); drawing off-screen.");
        if (d.shown) SDL_DestroyTexture(d.shown);
        if (d.renderer) SDL_DestroyRenderer(d.renderer);
        SDL_DestroyWindow(d.window);
        d.shown = nullptr;
        d.renderer = nullptr;
        d.window = nullptr;
        d.frame.reset();
        return false;
    }
    return true;
}

}  // namespace

bool Display::Open(bool headless) {
    DisplayState& d = D();
    // Once open, a further call changes nothing, whatever headless says.
    if (d.frame) return true;
    // Holding events separately keeps the queue alive when video, which brings events with it, is
    // quit below. A failure here is logged but does not stop the opening.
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
    if (!MakeFrame()) {
        Display::Close();
        return false;
    }
    return true;
}

void Display::Close() {
    D().Release();
}

bool Display::IsOpen() {
    return D().frame != nullptr;
}

bool Display::IsWindowed() {
    return D().window != nullptr;
}

Draw::Target* Display::Frame() {
    return D().frame.get();
}

bool Display::SyncScreenSize() {
    DisplayState& d = D();
    if (!d.frame) return false;
    if (d.frameWidth == Screen::Width() && d.frameHeight == Screen::Height()) return false;
    // Destroys the old Target, so pointers taken from Frame() earlier must be fetched again.
    MakeFrame();
    return true;
}

void Display::Present(const Draw::Box& changed) {
    DisplayState& d = D();
    if (!d.window || !d.renderer || !d.shown || !d.frame) return;
    // Clipping keeps the pointer arithmetic below inside the frame: {-10, 5, 50, 20} becomes {0,
    // 5, 50, 20}, a 50x15 copy starting five rows down.
    const Draw::Box c = changed.Intersect({0, 0, d.frameWidth, d.frameHeight});
    if (!c.Empty()) {
        const SDL_Rect rect{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
        const uint32_t* from =
            d.frame->Pixels() + static_cast<ptrdiff_t>(c.y0) * d.frame->Stride() + c.x0;
        SDL_UpdateTexture(d.shown, &rect, from, d.frame->Stride() * 4);
    }
    // Runs even when nothing changed, so the picture is laid out anew after the window is resized.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(d.renderer, &ow, &oh);
    const Letterbox b = Letterbox::Fit(ow, oh, d.frameWidth, d.frameHeight);
    SDL_RenderSetClipRect(d.renderer, nullptr);
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    // Paints the bars, which the copy below does not cover.
    SDL_RenderClear(d.renderer);
    const SDL_FRect dst{b.x, b.y, b.width, b.height};
    SDL_RenderCopyF(d.renderer, d.shown, nullptr, &dst);
    SDL_RenderPresent(d.renderer);
}

void Display::WindowSize(int& width, int& height) {
    DisplayState& d = D();
    if (d.window) {
        SDL_GetWindowSize(d.window, &width, &height);
    } else {
        // Off-screen the window counts as exactly the screen's size, so the letterbox has scale 1
        // and no bars.
        width = Screen::Width();
        height = Screen::Height();
    }
}

Letterbox Display::CurrentLetterbox() {
    // Worked out on each call, so a resized window needs no notification.
    int w = 0, h = 0;
    WindowSize(w, h);
    return Letterbox::Fit(w, h, Screen::Width(), Screen::Height());
}

Vector2 Display::WindowToScreen(float windowX, float windowY) {
    return CurrentLetterbox().WindowToScreen(windowX, windowY, Screen::Height());
}

}  // namespace Engine
