#pragma once

namespace Pellimorne::Framework {

// Registers the data library's module and component classes for creation by name; called once
// at start.
class FrameworkDataModules {
public:
    static void Register();
};

}  // namespace Pellimorne::Framework
