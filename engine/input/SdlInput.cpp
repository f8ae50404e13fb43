/*
 * Translates SDL events into calls on Input, which queues them for its next frame step.
 * HandleEvent picks out the mouse, finger, key and text events, and drops the copies SDL makes of
 * touches as mouse events and of the mouse as touches. Points pass through the window map and are
 * flipped to a bottom left origin. Between events the context's SdlInputState keeps only that map
 * and the finger being followed.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/Application.h"
#include "engine/EngineContextState.h"
#include "engine/input/Input.h"

namespace Engine {

struct SdlInputState {
    SdlInput::WindowToScreen map;
    bool fingerDown = false;
    // Has a meaning only while fingerDown is true.
    SDL_FingerID finger = 0;
};
ENGINE_CONTEXT_STATE(SdlInputState);

namespace {
SdlInputState& S() {
    return *Context().sdlInput;
}

// Window point (origin top left) to an Input point (origin bottom left).
Vector2 ToScreen(Vector2 window) {
    // The map's result still has its origin at the top, so the flip comes last: on a screen 1920
    // high, y = 20 becomes 1900.
    Vector2 p = S().map ? S().map(window) : window;
    return {p.x, static_cast<float>(Screen::Height()) - p.y};
}

Vector2 FingerPoint(const SDL_TouchFingerEvent& e) {
    // SDL gives finger positions as fractions of the window. They are scaled to window points so
    // that they take the same map as the mouse: (0.5, 0.25) in a 540 by 960 window is the point
    // (270, 240).
    if (SDL_Window* w = SDL_GetWindowFromID(e.windowID)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) return ToScreen({e.x * ww, e.y * wh});
    }
    // Without a usable window size the fractions apply to the logical screen directly, skipping
    // the map: (0.5, 0.25) on 1080 by 1920 gives (540, 1440).
    return {e.x * Screen::Width(), (1 - e.y) * Screen::Height()};
}

// SDL's own order is left, middle, right, while Input has right as 1 and middle as 2, so the
// number cannot just be shifted. Other buttons give -1, which HandleEvent drops.
int Button(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

KeyCode Key(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        // Android's back key, which the game reads as Escape.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        default:
            // HandleEvent ignores keys that end up here.
            return KeyCode::None;
    }
}
}  // namespace

void SdlInput::SetWindowToScreen(WindowToScreen map) {
    S().map = std::move(map);
}

bool SdlInput::HandleEvent(const SDL_Event& e) {
    SdlInputState& s = S();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as mouse events; they are taken from the finger events.
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            int b = Button(e.button.button);
            if (b < 0) return false;
            Vector2 p = ToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Input::PointerDown(p, b);
            else
                Input::PointerUp(p, b);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            Input::PointerMove(
                ToScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // A flipped wheel reports its deltas with the opposite sign, so they are turned back
            // to one direction.
            float k = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::Scroll({e.wheel.x * k, e.wheel.y * k});
            return true;
        }
        case SDL_FINGERDOWN:
            // The first finger is the pointer; others are ignored until it lifts.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || s.fingerDown) return false;
            s.fingerDown = true;
            s.finger = e.tfinger.fingerId;
            Input::PointerDown(FingerPoint(e.tfinger));
            return true;
        case SDL_FINGERMOTION:
            // Lets through only the finger that made the press, so a second finger cannot drag the
            // pointer away.
            if (!s.fingerDown || e.tfinger.fingerId != s.finger) return false;
            Input::PointerMove(FingerPoint(e.tfinger));
            return true;
        case SDL_FINGERUP:
            if (!s.fingerDown || e.tfinger.fingerId != s.finger) return false;
            // Frees the pointer for the next finger that goes down. A finger already resting on
            // the screen does not take over.
            s.fingerDown = false;
            Input::PointerUp(FingerPoint(e.tfinger));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode k = Key(e.key.keysym.sym);
            if (k == KeyCode::None) return false;
            // Backspace is the one key whose repeats are queued, so holding it goes on deleting.
            // Repeats of other keys are dropped here, yet still answered with true.
            if (e.type == SDL_KEYUP) {
                Input::KeyUp(k);
            } else if (!e.key.repeat || k == KeyCode::Backspace) {
                Input::KeyDown(k);
            }
            return true;
        }
        case SDL_TEXTINPUT:
            Input::TextInput(e.text.text);
            return true;
        default:
            return false;
    }
}

}  // namespace Engine
