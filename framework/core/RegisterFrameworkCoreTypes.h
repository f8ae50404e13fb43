#pragma once

namespace Pellimorne::Framework {

// Registers the framework core's creatable classes (its modules) by name. Called once at start,
// before the first module is requested; calling it again changes nothing.
void RegisterFrameworkCoreTypes();

}  // namespace Pellimorne::Framework
