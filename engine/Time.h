#pragma once

#include <cstdint>

namespace Engine {

// Frame time, as the engine's callbacks see it. Player advances it; nothing else writes it.
class Time {
public:
    static float DeltaTime();          // scaled, of this frame (the fixed step inside FixedUpdate)
    static float UnscaledDeltaTime();  // real, of this frame
    static float FixedDeltaTime();     // the fixed step, scaled
    static float FixedUnscaledDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative values count as 0
    static int64_t FrameCount();
    static double TimeSinceStart();  // scaled seconds since start ("time")
    static double UnscaledTime();    // real seconds since start, as of this frame
    static double RealtimeSinceStartup();
    static double TimeSinceLevelLoad();
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    // Used by the frame loop.
    static void BeginFrame(float unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void MarkLevelLoaded();
};

}  // namespace Engine
