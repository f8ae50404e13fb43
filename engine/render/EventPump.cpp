#include "engine/render/EventPump.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/Application.h"
#include "engine/Player.h"
#include "engine/render/Display.h"

namespace Engine {

namespace {

struct PumpState {
    int hook = 0;
    EventPump::Sink sink;
    std::deque<PlatformEvent> queue;
    std::vector<SDL_FingerID> fingers;  // index = the pointer id handed out
};

PumpState& S() {
    static PumpState& s = *new PumpState();
    return s;
}

int FingerIndex(SDL_FingerID id, bool add) {
    auto& f = S().fingers;
    auto it = std::find(f.begin(), f.end(), id);
    if (it != f.end()) return static_cast<int>(it - f.begin());
    if (!add) return -1;
    // Reuse a free slot so that ids stay small.
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] == -1) {
            f[i] = id;
            return static_cast<int>(i);
        }
    }
    f.push_back(id);
    return static_cast<int>(f.size() - 1);
}

int MouseButtonId(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return button - 1;
    }
}

}  // namespace

bool EventPump::Translate(const SDL_Event& e, PlatformEvent& out) {
    out = PlatformEvent{};
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;  // the finger event has it
            out.kind = e.type == SDL_MOUSEBUTTONDOWN ? PlatformEvent::Kind::PointerDown
                                                     : PlatformEvent::Kind::PointerUp;
            out.source = PlatformEvent::Source::Mouse;
            out.pointerId = MouseButtonId(e.button.button);
            out.position = Display::WindowToScreen(static_cast<float>(e.button.x),
                                                   static_cast<float>(e.button.y));
            return true;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            out.kind = PlatformEvent::Kind::PointerMove;
            out.source = PlatformEvent::Source::Mouse;
            out.position = Display::WindowToScreen(static_cast<float>(e.motion.x),
                                                   static_cast<float>(e.motion.y));
            const float scale = Display::CurrentLetterbox().scale;
            if (scale > 0) out.delta = {e.motion.xrel / scale, -e.motion.yrel / scale};
            return true;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            out.kind = PlatformEvent::Kind::Wheel;
            out.source = PlatformEvent::Source::Mouse;
            out.delta = {e.wheel.preciseX, e.wheel.preciseY};
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) out.delta = out.delta * -1.0f;
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const bool down = e.type == SDL_FINGERDOWN;
            const int index = FingerIndex(e.tfinger.fingerId, down);
            if (index < 0) return false;
            int w = 0, h = 0;
            Display::WindowSize(w, h);
            out.kind = down                     ? PlatformEvent::Kind::PointerDown
                       : e.type == SDL_FINGERUP ? PlatformEvent::Kind::PointerUp
                                                : PlatformEvent::Kind::PointerMove;
            out.source = PlatformEvent::Source::Touch;
            out.pointerId = index;
            out.position = Display::WindowToScreen(e.tfinger.x * w, e.tfinger.y * h);
            const float scale = Display::CurrentLetterbox().scale;
            if (scale > 0) out.delta = {e.tfinger.dx * w / scale, -e.tfinger.dy * h / scale};
            if (e.type == SDL_FINGERUP) S().fingers[index] = -1;
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.kind =
                e.type == SDL_KEYDOWN ? PlatformEvent::Kind::KeyDown : PlatformEvent::Kind::KeyUp;
            out.source = PlatformEvent::Source::Keyboard;
            out.key = e.key.keysym.sym;
            out.back = e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK;
            return true;
        case SDL_TEXTINPUT:
            out.kind = PlatformEvent::Kind::TextInput;
            out.source = PlatformEvent::Source::Keyboard;
            out.text = e.text.text;
            return true;
        default:
            return false;
    }
}

void EventPump::Deliver(const PlatformEvent& event) {
    PumpState& s = S();
    if (s.sink) {
        s.sink(event);
        return;
    }
    if (s.queue.size() >= kQueueLimit) s.queue.pop_front();
    s.queue.push_back(event);
}

void EventPump::SetSink(Sink sink) {
    PumpState& s = S();
    s.sink = std::move(sink);
    if (!s.sink) return;
    std::deque<PlatformEvent> waiting;
    waiting.swap(s.queue);
    for (const PlatformEvent& e : waiting) s.sink(e);
}

std::deque<PlatformEvent> EventPump::TakeQueued() {
    std::deque<PlatformEvent> out;
    out.swap(S().queue);
    return out;
}

void EventPump::Pump() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event e;
    PlatformEvent pe;
    while (SDL_PollEvent(&e) == 1) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit(0);
                continue;
            case SDL_APP_WILLENTERBACKGROUND:
                Player::SetPaused(true);
                continue;
            case SDL_APP_DIDENTERFOREGROUND:
                Player::SetPaused(false);
                continue;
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
                continue;
            default:
                break;
        }
        if (Translate(e, pe)) Deliver(pe);
    }
}

void EventPump::Install() {
    PumpState& s = S();
    if (s.hook != 0) return;
    s.hook = Player::AddHook(FramePhase::Input, [] { Pump(); });
}

void EventPump::Uninstall() {
    PumpState& s = S();
    if (s.hook != 0) Player::RemoveHook(s.hook);
    s.hook = 0;
}

}  // namespace Engine
