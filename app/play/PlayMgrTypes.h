#pragma once

namespace Pellimorne::App {

// Files the play manager's windows with the component registry; called once at start.
void RegisterPlayManagerTypes();

}  // namespace Pellimorne::App
