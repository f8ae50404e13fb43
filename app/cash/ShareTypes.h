#pragma once

namespace Pellimorne::App {

// Registers the share poster's and the cross-promotion's components with the engine's types.
void RegisterShareTypes();

}  // namespace Pellimorne::App
