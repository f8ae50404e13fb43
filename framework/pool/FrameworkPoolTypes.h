#pragma once

namespace Pellimorne::Framework::ObjectPool {

// Registers the pool library's module and components for creation by name. Called once at start,
// after the framework core's registration.
void RegisterFrameworkPoolTypes();

}  // namespace Pellimorne::Framework::ObjectPool
