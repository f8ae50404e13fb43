#pragma once

namespace Pellimorne::App {

// Registers the ad facade's windows with the engine's component types.
void RegisterAdTypes();

}  // namespace Pellimorne::App
