#pragma once

namespace Pellimorne::App {

// Registers every library's creatable types, in the one order the game relies on: the engine's
// components, then the framework's core, data, content, pool and UI libraries, then the app; and
// registers the play manager, the game-server client and the cash manager as the app shell's hooks
// (app/shell/AppHooks.h). Called once at start, before the launch scene loads.
void RegisterGameTypes();

}  // namespace Pellimorne::App
