/*
 * Empties SDL's event queue from a frame hook and turns each event into a call on the application,
 * the player or the input module. Install and Uninstall share one hook id, kept in the render
 * state, where 0 means that no hook is set.
 */
#include "engine/render/EventPump.h"

#include <SDL.h>

#include "engine/Application.h"
#include "engine/Player.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Display.h"
#include "engine/render/RenderState.h"

namespace Engine {

namespace {
int& Hook() {
    // Returned by reference, so that Install and Uninstall write the id straight into the current
    // context's state.
    return Render().eventHook;
}
}  // namespace

void EventPump::Pump() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event e;
    while (SDL_PollEvent(&e) == 1) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit(0);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Player::SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Player::SetPaused(false);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Player::SetFocused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Player::SetFocused(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        Player::SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        Player::SetPaused(false);
                        break;
                    default:
                        break;
                }
                break;
            default:
                // Window events without a case above end in the inner switch and do not get here.
                SdlInput::HandleEvent(e);
                break;
        }
    }
}

void EventPump::Install() {
    // The input module wants logical-screen points with the origin at the top left.
    SdlInput::SetWindowToScreen([](Vector2 window) {
        const Vector2 s = Display::WindowToScreen(window.x, window.y);
        // Turns the vertical axis over: on a screen 400 high, a y of 100 becomes 300.
        return Vector2{s.x, static_cast<float>(Screen::Height()) - s.y};
    });
    // A second Install renews the mapping above but adds no second hook, which would poll twice a
    // frame.
    if (Hook() != 0) return;
    Hook() = Player::AddHook(FramePhase::Input, [] { Pump(); });
}

void EventPump::Uninstall() {
    if (Hook() != 0) Player::RemoveHook(Hook());
    Hook() = 0;
    SdlInput::SetWindowToScreen(nullptr);
}

}  // namespace Engine
