#pragma once

#include "framework/core/AppEventArgs.h"

namespace Pellimorne::App {

// Asks the main window to apply the full-module switch to its elements again.
class RefreshPropaEventArgsEventArgs
    : public Framework::Event::AppEventArgsOf<RefreshPropaEventArgsEventArgs> {
public:
    static RefreshPropaEventArgsEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

}  // namespace Pellimorne::App
