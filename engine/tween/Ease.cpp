/*
 * Turns a fraction of time into a fraction of change, keeping no state between calls. EaseValue
 * settles both ends first and then picks a formula by curve; the bounce, elastic and flash shapes
 * come from the helpers above it. The InOut forms squeeze an in shape into the first half and an
 * out shape into the second, meeting at 0.5. Back and elastic curves can leave the range 0 to 1,
 * so a caller can't take the result as clamped.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace Engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabolas with one steepness, each shifted to its own low point. They meet at 1 because n
// is d squared: at t = 1/d the first gives 7.5625 / 7.5625 = 1, and the second starts there too,
// 7.5625 * (0.5/2.75)^2 + 0.75 = 1. Changing one constant alone breaks the joins.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Elastic(float t, float amplitude, float period, bool out) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // EaseValue's default period of 0 lands here; it would otherwise be a divisor below.
    if (period <= 0) period = 0.3f;
    float s;
    if (amplitude < 1) {
        amplitude = 1;
        s = period / 4;
    } else {
        // The phase shift makes the out wave begin at 0: amplitude 2 and period 0.3 give s =
        // 0.025, so the sine at t = 0 is -0.5 and 2 * -0.5 + 1 = 0. An amplitude below 1 would put
        // asin out of its domain, hence the branch above.
        s = period / (2 * kPi) * std::asin(1 / amplitude);
    }
    if (out)
        return amplitude * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / period) + 1;
    t -= 1;
    return -(amplitude * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / period));
}

// Passes to the end and back, ending at the end: a triangle wave with an odd number of legs.
float FlashCurve(float t, float passes) {
    // The default overshoot of 1.70158 rounds to 2 passes, so 3 legs: up, down, up. At t = 0.5, x
    // is 1.5, which is halfway down the second leg.
    int n = static_cast<int>(std::lround(passes));
    if (n < 1) n = 1;
    int legs = 2 * n - 1;
    float x = t * static_cast<float>(legs);
    int leg = static_cast<int>(std::floor(x));
    if (leg >= legs) return 1;
    float f = x - static_cast<float>(leg);
    return leg % 2 == 0 ? f : 1 - f;
}
}  // namespace

float EaseValue(Ease ease, float t, float overshoot, float period) {
    // The formulas alone would miss some ends: OutExpo at 1 gives about 0.999, InExpo at 0 about
    // 0.001. Times outside the range are clamped here as well.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::Unset:
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 + 4 * (t - 1) * (t - 1) * (t - 1);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = t - 1;
            return 1 - 8 * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = t - 1;
            return 1 + u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            float u = t - 1;
            return 1 + 16 * u * u * u * u * u;
        }
        case Ease::InExpo:
            return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10)
                            : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: {
            float u = t - 1;
            return std::sqrt(1 - u * u);
        }
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1 - std::sqrt(1 - 4 * t * t))
                            : 0.5f * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
        case Ease::InElastic:
            return Elastic(t, overshoot, period, false);
        case Ease::OutElastic:
            return Elastic(t, overshoot, period, true);
        case Ease::InOutElastic:
            return t < 0.5f ? 0.5f * Elastic(2 * t, overshoot, period, false)
                            : 0.5f + 0.5f * Elastic(2 * t - 1, overshoot, period, true);
        case Ease::InBack:
            // Negative until t = overshoot / (overshoot + 1), about 0.63 by default, with a dip of
            // about 0.1 below the start.
            return t * t * ((overshoot + 1) * t - overshoot);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((overshoot + 1) * u + overshoot) + 1;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the overshoot is enlarged to keep the dip at
            // about 0.1 for the default value.
            float s = overshoot * 1.525f;
            if (t < 0.5f) {
                float u = 2 * t;
                return 0.5f * (u * u * ((s + 1) * u - s));
            }
            float u = 2 * t - 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t))
                            : 0.5f * OutBounce(2 * t - 1) + 0.5f;
        // The in and out forms run the passes on a quadratic clock.
        case Ease::Flash:
            return FlashCurve(t, overshoot);
        case Ease::InFlash:
            // Squaring the time makes early passes slow: with 3 legs the first peak comes at t =
            // 0.58, against 0.33 for Flash and 0.18 for OutFlash.
            return FlashCurve(t * t, overshoot);
        case Ease::OutFlash:
            return FlashCurve(1 - (1 - t) * (1 - t), overshoot);
        case Ease::InOutFlash:
            return FlashCurve(t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t, overshoot);
    }
    // Reached only by a value outside the enum, which then runs linearly.
    return t;
}

}  // namespace Engine
