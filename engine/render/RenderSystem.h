#pragma once

#include <functional>
#include <string>

struct SDL_Renderer;

namespace Engine {

// Puts the display on the frame loop: SDL events at the start of every frame, and in the render
// phase the world and the UI drawn onto the logical screen, then the overlays, then the frame is
// shown.
class RenderSystem {
public:
    // Opens the display (a window when one can be made and headless is false, else off-screen)
    // and adds the frame hooks. False when nothing can be drawn at all.
    static bool Start(bool headless);
    static void Stop();
    static bool IsRunning();

    // Draws one frame now (the render hook does this every frame in a window).
    static void RenderFrame();
    // Off-screen: draws the current frame if it has not been drawn yet. Whatever reads the
    // screen calls this first.
    static void EnsureDrawn();
    // Off-screen too, draw every frame (so the last frame stays on the screen after the scenes
    // are gone, for a screenshot taken at the end).
    static void SetDrawEveryFrame(bool everyFrame);

    // Something drawn over the scene every frame, before it is shown (the debugger's GUI, a web
    // view placeholder). Returns an id for RemoveOverlay.
    using Overlay = std::function<void(SDL_Renderer*)>;
    static int AddOverlay(Overlay overlay);
    static void RemoveOverlay(int id);

    // What draws the scene; the engine's scene drawer unless replaced (tests, tools).
    using SceneDraw = std::function<void(SDL_Renderer*)>;
    static void SetSceneDraw(SceneDraw draw);

    // Frames drawn since start.
    static long FramesDrawn();
};

}  // namespace Engine
