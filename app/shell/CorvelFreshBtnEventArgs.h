#pragma once

#include "framework/core/AppEventArgs.h"

namespace Pellimorne::App {

// The remote configuration has applied the main window's element switches.
class CorvelFreshBtnEventArgs : public Framework::Event::AppEventArgsOf<CorvelFreshBtnEventArgs> {
public:
    static CorvelFreshBtnEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

}  // namespace Pellimorne::App
