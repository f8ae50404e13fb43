#pragma once

#include "framework/core/AppEventArgs.h"

namespace Pellimorne::App {

// The player's balances may have changed: windows that show them read the response store again.
class RefreshUseInfoDataEventArgs
    : public Framework::Event::AppEventArgsOf<RefreshUseInfoDataEventArgs> {
public:
    static RefreshUseInfoDataEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

}  // namespace Pellimorne::App
