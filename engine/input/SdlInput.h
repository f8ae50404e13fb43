#pragma once

#include <functional>

#include "engine/Math.h"

union SDL_Event;

namespace Engine {

// Turns the window's SDL events into the pointer, key and text events of Input. The window and
// its event pump belong to the renderer, which calls HandleEvent for each event, before the
// frame's input step.
class SdlInput {
public:
    // Maps a point of the window (pixels, origin top left) to the logical screen (pixels, origin
    // top left). The default takes window points as logical ones, which holds when the renderer
    // sets SDL's logical size (SDL then scales mouse events itself).
    using WindowToScreen = std::function<Vector2(Vector2 windowPoint)>;
    static void SetWindowToScreen(WindowToScreen map);

    // True when the event was an input event and was queued.
    static bool HandleEvent(const SDL_Event& event);
};

}  // namespace Engine
