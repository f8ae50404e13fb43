#pragma once

#include <cstdint>
#include <vector>

#include "engine/Delegate.h"

namespace Pellimorne::Framework {

// The framework's integer random source. In fixed mode it replays a preset list instead (and stays
// in fixed mode); values drawn from the generator are announced to OnRandomCreat.
class RandomService {
public:
    using RandomCallback = Engine::Delegate<void(int32_t)>;

    static const RandomCallback& OnRandomCreat();
    static void SetOnRandomCreat(RandomCallback callback);

    static void SetRandomList(std::vector<int32_t> list);
    // Restarts the generator from a seed, so that a run can be repeated.
    static void SetSeed(uint32_t seed);
    static int32_t GetRandomListCount();
    // min <= r < max (min when they are equal); in fixed mode the next preset value.
    static int32_t Range(int32_t min, int32_t max);
    static int32_t GetRand(int32_t min, int32_t max) { return Range(min, max); }
    // min <= r <= max.
    static int32_t GetRandReal(int32_t min, int32_t max);
    // 0 to 1, both included, in steps of 1/10000.
    static float Range01();
    static void DispatchRandom(int32_t random);
    // Removes and returns the first preset value; "RandomService Exception no RandomList!" when
    // none.
    static int32_t GetFixedRandom();

    // A repeatable sequence: seed = |(a * seed + b) mod c|.
    class FixRandom {
    public:
        explicit FixRandom(int32_t seed) : m_RandomSeed(seed) {}
        void SetFixRandomSeed(int32_t seed) { m_RandomSeed = seed; }
        void SetFixRandomParm(int32_t a, int32_t b, int32_t c);
        int32_t GetFixRandom();
        int32_t Range(int32_t min, int32_t max);

    private:
        int32_t m_RandomSeed;
        int32_t m_randomA = 9301;
        int32_t m_randomB = 49297;
        int32_t m_randomC = 233280;
    };
};

}  // namespace Pellimorne::Framework
