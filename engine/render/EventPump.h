#pragma once

namespace Engine {

// Polls SDL's events once a frame (frame phase Input, added before the input module's own step so
// that a press reaches the frame it happens in). Quit asks the app to quit; focus and minimising
// reach the behaviours as focus and pause; pointer, key and text events go to the input module
// (SdlInput), whose window points are mapped through the display's letterbox.
class EventPump {
public:
    // Adds the per-frame hook (once) and installs the letterbox mapping.
    static void Install();
    static void Uninstall();
    // Polls and hands over every pending SDL event.
    static void Pump();
};

}  // namespace Engine
