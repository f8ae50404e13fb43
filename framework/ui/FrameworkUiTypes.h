#pragma once

namespace Pellimorne::Framework::UI {

// Registers the window system's components (window bases, managers, acceptors, small tools) for
// loading from templates by name. Called once at start, after the pool and content libraries'
// registrations.
void RegisterFrameworkUiTypes();

}  // namespace Pellimorne::Framework::UI
