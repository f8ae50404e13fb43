#pragma once

namespace Engine {

// Registers the component types of the UI, the world objects, the input stand-ins and the views
// for loading from templates and scenes.
void RegisterUiComponents();

}  // namespace Engine
