#pragma once

#include <cstdint>

#include "app/shell/FrameworkComponent.h"
#include "framework/core/ITimerManager.h"

namespace Pellimorne::AppComponent {

// The app's timers: on scaled game time (Post2Scale) or real time (Post2Real), once, a number of
// times, or forever with a negative repeat; the callback gets the firing count, 1 first.
class TimerComponent : public FrameworkComponentOf<TimerComponent> {
    PELLI_TYPE(TimerComponent, "Pellimorne.AppComponent.TimerComponent")
public:
    using TimerCallback = Framework::Timer::TimerCallback;

    void Awake() override;

    void Init() { M().Init(); }
    int32_t Post2Scale(TimerCallback callback, float delay, int32_t repeat) {
        return M().Post2Scale(std::move(callback), delay, repeat);
    }
    int32_t Post2Scale(TimerCallback callback, float delay) {
        return M().Post2Scale(std::move(callback), delay);
    }
    int32_t Post2Real(TimerCallback callback, float delay, int32_t repeat) {
        return M().Post2Real(std::move(callback), delay, repeat);
    }
    int32_t Post2Real(TimerCallback callback, float delay) {
        return M().Post2Real(std::move(callback), delay);
    }
    int32_t Post2Real(TimerCallback callback, Framework::DateTime toTime) {
        return M().Post2Real(std::move(callback), toTime);
    }
    // False for an unknown id.
    bool Cancel(int32_t id) { return M().Cancel(id); }

private:
    static constexpr const char* kMissing = "Timer manager is invalid.";
    Framework::Timer::ITimerManager& M() const { return Require(m_timerManager, kMissing); }

    Framework::Timer::ITimerManager* m_timerManager = nullptr;
};

}  // namespace Pellimorne::AppComponent
