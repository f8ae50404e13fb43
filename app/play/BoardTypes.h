#pragma once

namespace Pellimorne::App {

// Registers the board's, the tiles', the effects' and the level windows' components by name, so
// that scenes and templates can name them.
void RegisterBoardTypes();

}  // namespace Pellimorne::App
