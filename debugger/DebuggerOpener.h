#pragma once

#include "debugger/Debugger.h"

namespace Pellimorne::Debugger {

// Opens the runtime debugger for the main window's hidden gesture: the first call makes the
// debugger's object (kept across scene loads, its icon shows), later calls return the same one.
// A stand-in for the app's own debugger class with its commands, which takes its place when it
// is built.
class DebuggerOpener {
public:
    static Debugger* Instance();
    // Whether the debugger has been made (and still lives).
    static bool IsOpen();
    // Registers Instance as the main window's debug tool.
    static void Install();
};

}  // namespace Pellimorne::Debugger
