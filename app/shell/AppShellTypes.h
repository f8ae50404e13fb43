#pragma once

namespace Pellimorne::App {

// Registers the app shell's creatable types: its components for loading from scenes and
// templates, the start-up procedures, the app records and the app tables. Called once at start,
// after the framework libraries' registrations.
void RegisterAppShellTypes();

}  // namespace Pellimorne::App
