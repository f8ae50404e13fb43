#pragma once

#include <cstdint>

#include "engine/Delegate.h"
#include "framework/core/DateTime.h"
#include "framework/core/PellimorneFrameworkModule.h"

namespace Pellimorne::Framework::Timer {

// Called with the number of times the timer has run, this run included.
using TimerCallback = Engine::Delegate<void(int32_t count)>;

// Timers on scaled game time or real time, once, a number of times (repeat) or forever (a negative
// repeat); each gets an id that cancels it.
class ITimerManager {
    PELLI_INTERFACE(ITimerManager, "Pellimorne.Framework.Timer.ITimerManager")
public:
    virtual ~ITimerManager() = default;

    virtual void Init() = 0;
    virtual int32_t Post2Scale(TimerCallback callback, float delay, int32_t repeat) = 0;
    virtual int32_t Post2Scale(TimerCallback callback, float delay) = 0;
    // Once, at a local date and time (whole seconds from now).
    virtual int32_t Post2Real(TimerCallback callback, DateTime toTime) = 0;
    virtual int32_t Post2Real(TimerCallback callback, float delay, int32_t repeat) = 0;
    virtual int32_t Post2Real(TimerCallback callback, float delay) = 0;
    virtual bool Cancel(int32_t id) = 0;
};

}  // namespace Pellimorne::Framework::Timer
