#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/Math.h"

union SDL_Event;

namespace Engine {

// A window-system event as the input module wants it: pointer positions are in screen pixels of
// the logical screen with the origin at the bottom left (mouse and touch alike).
struct PlatformEvent {
    enum class Kind {
        PointerDown,
        PointerUp,
        PointerMove,
        Wheel,    // delta: scroll amount, up positive
        KeyDown,  // key: the SDL key code; back: Escape or the Android back key
        KeyUp,
        TextInput,  // text: UTF-8
    };
    enum class Source { Mouse, Touch, Keyboard };

    Kind kind = Kind::PointerMove;
    Source source = Source::Mouse;
    // Mouse: 0 left, 1 right, 2 middle. Touch: the finger's index among the fingers down.
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    int32_t key = 0;
    bool back = false;
    std::string text;
};

// Turns SDL events into platform events once a frame (frame phase Input). Quit asks the app to
// quit; focus and minimising reach the behaviours as focus and pause.
//
// Hand-over to the input module: it installs a sink with SetSink and from then on receives every
// event at once, in order. Until a sink is installed the events wait in a bounded queue
// (TakeQueued); the sink receives what waited when it is installed.
class EventPump {
public:
    using Sink = std::function<void(const PlatformEvent&)>;

    // Adds the per-frame hook (once).
    static void Install();
    static void Uninstall();
    // Polls and hands over every pending SDL event.
    static void Pump();

    static void SetSink(Sink sink);
    static std::deque<PlatformEvent> TakeQueued();
    // Gives an event to the sink or the queue, as Pump does (tests use it to feed the input path).
    static void Deliver(const PlatformEvent& event);

    // Translates one SDL event; false when it carries nothing for the input module.
    static bool Translate(const SDL_Event& event, PlatformEvent& out);

    static constexpr size_t kQueueLimit = 512;
};

}  // namespace Engine
