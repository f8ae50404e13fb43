#pragma once

namespace Pellimorne::Framework {

// Registers the content library's classes for creation by name (modules, table categories,
// settings assets); called once at start.
class FrameworkContentModules {
public:
    static void Register();
};

}  // namespace Pellimorne::Framework
