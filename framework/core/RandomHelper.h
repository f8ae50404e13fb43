#pragma once

#include <cstdint>

namespace Pellimorne::Framework {

// A seeded linear congruential generator on 32-bit integers (seed * 214013 + 2531011, wrapping),
// seeded at first use from the local clock's ticks. Main thread only.
class RandomHelper {
public:
    // The shared seed; read or set it through this reference.
    static int32_t& seed();
    // The single-precision value nearest to 1/65535.
    static constexpr float precisionFactor = 1.0f / 65535.0f;

    // [min, max); min when max - min is not positive. Every call advances the seed.
    static int32_t Range(int32_t min, int32_t max);
    static int64_t Range(int64_t min, int64_t max);
    // [min, max]; min when max is not above min.
    static float Range(float min, float max);
    // The same from a given seed, leaving the shared sequence untouched.
    static int32_t Range(int32_t min, int32_t max, int32_t newSeed);
    static float Range(float min, float max, int32_t newSeed);
    static int32_t CalSeed(int32_t inputSeed);
};

}  // namespace Pellimorne::Framework
