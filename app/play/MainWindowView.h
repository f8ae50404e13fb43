#pragma once

#include <cstdint>

#include "engine/Math.h"

namespace Pellimorne::App {

// What the board and the level controller ask of the main window. The main window registers
// itself here while it is open (SetOpen(this) when opened, SetOpen(nullptr) when closed), so the
// gameplay can reach it without knowing its class; Open() is null while no main window is open.
class IMainWindowView {
public:
    virtual ~IMainWindowView() = default;

    // World position of the level-progress text, where the cleared tiles' stars fly.
    virtual Engine::Vector3 GetStarVector() = 0;
    // Shows the target-complete mark.
    virtual void DisplayComplete() = 0;
    virtual void SetIsComplete(bool complete) = 0;
    virtual void SetLevelNumber(int32_t level) = 0;
    // Puts the level-progress bar back to the level's start.
    virtual void ReSetSliderJingDu() = 0;
    // Shows "PlayerZongFen" and the progress towards the target.
    virtual void DisplayZongfen() = 0;
    virtual void DisplayPropCount() = 0;

    static IMainWindowView* Open() { return s_open; }
    static void SetOpen(IMainWindowView* view) { s_open = view; }

private:
    static inline IMainWindowView* s_open = nullptr;
};

}  // namespace Pellimorne::App
