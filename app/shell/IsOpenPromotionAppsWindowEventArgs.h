#pragma once

#include "framework/core/AppEventArgs.h"

namespace Pellimorne::App {

// The remote configuration has applied the promotion switch.
class IsOpenPromotionAppsWindowEventArgs
    : public Framework::Event::AppEventArgsOf<IsOpenPromotionAppsWindowEventArgs> {
public:
    static IsOpenPromotionAppsWindowEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

}  // namespace Pellimorne::App
