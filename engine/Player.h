#pragma once

#include <functional>

namespace Engine {

// The parts of a frame that other engine services plug into, in frame order.
enum class FramePhase {
    Input,        // window and input events
    WebRequests,  // completed web requests
    Tweens,       // after the routines of the next-frame phase
    Gui,          // after the behaviours' OnGUI (the debugger's immediate-mode pass)
    Render,       // drawing the frame
};

// Runs frames. The real loop paces itself to the target frame rate and sleeps between frames;
// Step(dt) runs one frame with a given delta, which is how tests drive time.
class Player {
public:
    // One frame with the given real delta in seconds.
    static void Step(float unscaledDelta);
    // Runs frames until quit is asked for, or for maxFrames frames (when >= 0). Returns the exit
    // code given to Application::Quit.
    static int Run(long maxFrames = -1);
    static bool InFrame();

    static int AddHook(FramePhase phase, std::function<void()> hook);
    static void RemoveHook(int id);

    // Tells every behaviour that the app was paused or resumed, or gained or lost focus.
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);
    static bool IsPaused();
    // Ends the app: OnApplicationQuit to every behaviour, then every scene is destroyed and the
    // player preferences saved.
    static void Shutdown();
};

}  // namespace Engine
