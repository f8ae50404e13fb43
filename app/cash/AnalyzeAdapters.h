#pragma once

namespace Pellimorne::App {

// Registers the app's analytics adapters (found by name from the SDK settings) and the
// sensor-data table they read; called once at start.
void RegisterAnalyzeAdapters();

}  // namespace Pellimorne::App
