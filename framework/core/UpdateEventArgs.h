#pragma once

#include <cstdint>

#include "framework/core/PellimorneFrameworkEventArgs.h"

namespace Pellimorne::Framework::Event {

// The frame's scaled and real seconds; one shared instance is reused by the frame relay.
class UpdateEventArgs : public PellimorneFrameworkEventArgs {
public:
    UpdateEventArgs() = default;
    UpdateEventArgs(float deltaTime, float unscaledDeltaTime)
        : DeltaTime(deltaTime), UnscaledDeltaTime(unscaledDeltaTime) {}
    void Clear() override {
        DeltaTime = 0;
        UnscaledDeltaTime = 0;
    }
    float DeltaTime = 0;
    float UnscaledDeltaTime = 0;
};

}  // namespace Pellimorne::Framework::Event
