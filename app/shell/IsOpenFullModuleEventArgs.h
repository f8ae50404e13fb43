#pragma once

#include "framework/core/AppEventArgs.h"

namespace Pellimorne::App {

// The full-module switch has arrived from the remote configuration.
class IsOpenFullModuleEventArgs
    : public Framework::Event::AppEventArgsOf<IsOpenFullModuleEventArgs> {
public:
    static IsOpenFullModuleEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

}  // namespace Pellimorne::App
