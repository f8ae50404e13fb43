/*
 * Keeps the clock that game code reads, in one TimeState reached through the engine context.
 * BeginFrame advances it once a frame, and the getters only report what it left there.
 * BeginFixedStep and EndFixedStep bracket a fixed update and swap its step into the frame delta
 * meanwhile.
 */
#include "engine/Time.h"

#include <algorithm>

#include "engine/EngineContextState.h"

namespace Engine {

struct TimeState {
    float delta = 0, unscaledDelta = 0;
    float fixedDelta = 0.02f;
    float timeScale = 1;
    float maxDelta = 1.0f / 3.0f;
    int64_t frameCount = 0;
    double time = 0, unscaledTime = 0, levelLoadTime = 0;
    bool inFixed = false;
    float savedDelta = 0;
};
ENGINE_CONTEXT_STATE(TimeState);

namespace {
TimeState& S() {
    return *Context().time;
}
}  // namespace

float Time::DeltaTime() {
    return S().delta;
}
float Time::UnscaledDeltaTime() {
    return S().unscaledDelta;
}
float Time::FixedDeltaTime() {
    return S().fixedDelta;
}
float Time::FixedUnscaledDeltaTime() {
    // Real seconds per fixed step: 0.02 at scale 0.5 gives 0.04. A paused game, at scale 0, gets
    // the plain step instead of a division by zero.
    return S().timeScale > 0 ? S().fixedDelta / S().timeScale : S().fixedDelta;
}
void Time::SetFixedDeltaTime(float seconds) {
    S().fixedDelta = std::max(0.0001f, seconds);
}
float Time::TimeScale() {
    return S().timeScale;
}
void Time::SetTimeScale(float scale) {
    S().timeScale = std::max(0.0f, scale);
}
int64_t Time::FrameCount() {
    return S().frameCount;
}
double Time::TimeSinceStart() {
    return S().time;
}
double Time::UnscaledTime() {
    return S().unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return S().unscaledTime;
}
double Time::TimeSinceLevelLoad() {
    return S().time - S().levelLoadTime;
}
float Time::MaximumDeltaTime() {
    return S().maxDelta;
}
void Time::SetMaximumDeltaTime(float seconds) {
    S().maxDelta = std::max(0.001f, seconds);
}

void Time::BeginFrame(float unscaledDelta) {
    TimeState& s = S();
    // A negative delta counts as 0, so neither clock runs backwards.
    unscaledDelta = std::max(0.0f, unscaledDelta);
    s.unscaledDelta = unscaledDelta;
    s.unscaledTime += unscaledDelta;
    // A long stall (a debugger break, a slow load) does not make the game jump ahead.
    float scaled = std::min(unscaledDelta, s.maxDelta) * s.timeScale;
    // A 2 second stall at scale 0.5 adds 2 to the unscaled time but only 1/3 * 0.5, about 0.167,
    // here.
    s.delta = scaled;
    s.time += scaled;
    ++s.frameCount;
}

void Time::BeginFixedStep() {
    TimeState& s = S();
    s.inFixed = true;
    // There is one saved slot, so fixed steps must not nest: a second begin would overwrite the
    // frame's delta with the fixed one.
    s.savedDelta = s.delta;
    s.delta = s.fixedDelta;
}

void Time::EndFixedStep() {
    TimeState& s = S();
    s.inFixed = false;
    s.delta = s.savedDelta;
}

void Time::MarkLevelLoaded() {
    S().levelLoadTime = S().time;
}

}  // namespace Engine
