#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Draw.h"

namespace Engine {

// Puts the display on the frame loop: SDL events at the start of every frame, and in the render
// phase the world and the UI drawn onto the logical screen, then the overlays, then the frame is
// shown. Only the parts of the screen that changed since the last frame are drawn again.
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
    // are gone, for a screenshot taken at the end). Stop ends it.
    static void SetDrawEveryFrame(bool everyFrame);

    // Something drawn over the scene every frame, before it is shown (the debugger's GUI, a web
    // view placeholder). Returns an id for RemoveOverlay.
    // While any is set, every frame is drawn whole.
    using Overlay = std::function<void(Draw::Target&)>;
    static int AddOverlay(Overlay overlay);
    // An overlay that answers the box it drew (empty: nothing). It does not make frames whole:
    // the next frame draws the scene again only under that box. When `unchanged` says it would
    // draw the same as last time, and nothing of the scene under it changed, neither is drawn
    // again: its pixels are still there.
    using BoundedOverlay = std::function<Draw::Box(Draw::Target&)>;
    static int AddBoundedOverlay(BoundedOverlay overlay, std::function<bool()> unchanged = nullptr);
    static void RemoveOverlay(int id);

    // What draws the scene; the engine's scene drawer unless replaced (tests, tools). A replaced
    // one draws every frame whole, over a black screen.
    using SceneDraw = std::function<void(Draw::Target&)>;
    static void SetSceneDraw(SceneDraw draw);

    // The next frame is drawn whole (after the screen was drawn on by other means).
    static void Invalidate();
    // The boxes of the screen the last frame drew (the whole screen for a whole frame, none
    // when nothing changed).
    static std::vector<Draw::Box> LastDamage();

    // Frames drawn since start.
    static long FramesDrawn();
};

}  // namespace Engine
