#pragma once

#include <cstdint>

#include "framework/core/AppEventArgs.h"

namespace Pellimorne::Framework::Resource {

// The resource system's start event (nothing in the game fires it).
class StartBootResSystemEventArgs : public Event::AppEventArgsOf<StartBootResSystemEventArgs> {
public:
    int32_t ResState = 0;

    static StartBootResSystemEventArgs* Create(int32_t resState) {
        auto* e = Acquire();
        e->ResState = resState;
        return e;
    }
    void Clear() override { ResState = 0; }
};

}  // namespace Pellimorne::Framework::Resource
