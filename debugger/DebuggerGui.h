#pragma once

#include <memory>

#include "debugger/IGui.h"

namespace Pellimorne::Debugger {

// The GUI the debugger draws with: Dear ImGui into the screen's frame, made on first use, unless
// another was installed (tests install the recording fake).
class DebuggerGui {
public:
    static IGui& Current();
    static void Install(std::unique_ptr<IGui> gui);
    // Drops the current GUI (the next Current makes the engine's again).
    static void Reset();
    // Drops the engine's GUI if it is the current one (an installed one stays): its drawing
    // hook leaves the render system while the engine still runs.
    static void ReleaseEngineGui();
};

}  // namespace Pellimorne::Debugger
