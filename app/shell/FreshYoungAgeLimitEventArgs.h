#pragma once

#include "framework/core/AppEventArgs.h"

namespace Pellimorne::App {

// The anti-addiction switch has arrived from the remote configuration (or its default, when it
// could not be fetched).
class FreshYoungAgeLimitEventArgs
    : public Framework::Event::AppEventArgsOf<FreshYoungAgeLimitEventArgs> {
public:
    static FreshYoungAgeLimitEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

}  // namespace Pellimorne::App
