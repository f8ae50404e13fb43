#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace Pellimorne::Framework::UI {

// How a tween's elapsed time becomes a value between its start and end.
enum class InterpType : int32_t {
    Default = 0,
    Linear = 1,
    InBack = 2,
    OutBack = 3,
    InOutBack = 4,
    OutInBack = 5,
    InQuad = 6,
    OutQuad = 7,
    InoutQuad = 8,
    InCubic = 9,
    OutCubic = 10,
    InoutCubic = 11,
    OutInCubic = 12,
    InQuart = 13,
    OutQuart = 14,
    InOutQuart = 15,
    OutInQuart = 16,
    InQuint = 17,
    OutQuint = 18,
    InOutQuint = 19,
    OutInQuint = 20,
    InSine = 21,
    OutSine = 22,
    InOutSine = 23,
    OutInSine = 24,
    InExpo = 25,
    OutExpo = 26,
    InOutExpo = 27,
    OutInExpo = 28,
    OutBounce = 29,
    InBounce = 30,
    InOutBounce = 31,
    OutInBounce = 32,
};

// The path a position tween follows.
enum class PathType : int32_t { Line = 0, Bezier2 = 1, Bezier3 = 2 };

// The easing equations, each taking (start b, end to, elapsed t, total d). Powers and trig run in
// double and are rounded back to float. A total time of 0 or less counts as finished (the end
// value), so a zero-length tween never divides by zero.
class AnimInterpolation {
public:
    static constexpr float kBackOvershoot = 1.70158f;

    // The eased value of any type; an unknown type gives 0.
    static float Evaluate(InterpType type, float b, float to, float t, float d);

    static float Linear(float b, float to, float t, float d);
    static float InBack(float b, float to, float t, float d, float s = kBackOvershoot);
    static float OutBack(float b, float to, float t, float d, float s = kBackOvershoot);
    static float InOutBack(float b, float to, float t, float d, float s = kBackOvershoot);
    static float OutInBack(float b, float to, float t, float d, float s = kBackOvershoot);
    static float InQuad(float b, float to, float t, float d);
    static float OutQuad(float b, float to, float t, float d);
    static float InoutQuad(float b, float to, float t, float d);
    static float InCubic(float b, float to, float t, float d);
    static float OutCubic(float b, float to, float t, float d);
    static float InoutCubic(float b, float to, float t, float d);
    static float OutInCubic(float b, float to, float t, float d);
    static float InQuart(float b, float to, float t, float d);
    static float OutQuart(float b, float to, float t, float d);
    static float InOutQuart(float b, float to, float t, float d);
    static float OutInQuart(float b, float to, float t, float d);
    static float InQuint(float b, float to, float t, float d);
    static float OutQuint(float b, float to, float t, float d);
    static float InOutQuint(float b, float to, float t, float d);
    static float OutInQuint(float b, float to, float t, float d);
    static float InSine(float b, float to, float t, float d);
    static float OutSine(float b, float to, float t, float d);
    static float InOutSine(float b, float to, float t, float d);
    static float OutInSine(float b, float to, float t, float d);
    static float InExpo(float b, float to, float t, float d);
    static float OutExpo(float b, float to, float t, float d);
    static float InOutExpo(float b, float to, float t, float d);
    static float OutInExpo(float b, float to, float t, float d);
    static float OutBounce(float b, float to, float t, float d);
    static float InBounce(float b, float to, float t, float d);
    static float InOutBounce(float b, float to, float t, float d);
    static float OutInBounce(float b, float to, float t, float d);

    // Curve points at u (0..1, not eased). Missing control points fall back to the lower curve
    // (a cubic with one point is quadratic, a quadratic with none is a straight line).
    static Engine::Vector3 Bezier2(Engine::Vector3 start, Engine::Vector3 end, float u,
                                   const std::vector<Engine::Vector3>& controlPoints);
    static Engine::Vector3 Bezier3(Engine::Vector3 start, Engine::Vector3 end, float u,
                                   const std::vector<Engine::Vector3>& controlPoints);
};

}  // namespace Pellimorne::Framework::UI
