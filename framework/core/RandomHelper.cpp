/*
 * Produces random numbers from one shared 32-bit seed. Each draw steps the seed first and then
 * maps it into the wanted range, even if that range turns out empty. The seeded forms swap the
 * seed for the length of one draw.
 */
#include "framework/core/RandomHelper.h"

#include "framework/core/DateTime.h"
#include "framework/core/UtilityNumber.h"

namespace Pellimorne::Framework {

using Utility::Number;

namespace {

int32_t Advance() {
    int32_t& s = RandomHelper::seed();
    s = RandomHelper::CalSeed(s);
    return s;
}

// Never negative: the sign bits cancel.
int32_t Mixed(int32_t s) {
    // For s = -65536 the shift gives -2, and the exclusive or gives 65534.
    return s ^ (s >> 15);
}

// Draws from a given seed and puts the shared one back.
template <class Draw>
auto WithSeed(int32_t newSeed, Draw draw) {
    int32_t saved = RandomHelper::seed();
    RandomHelper::seed() = newSeed;
    auto value = draw();
    RandomHelper::seed() = saved;
    return value;
}

}  // namespace

int32_t& RandomHelper::seed() {
    static int32_t s =
        static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(DateTime::Now().Ticks())));
    return s;
}

int32_t RandomHelper::CalSeed(int32_t inputSeed) {
    return Number::WrapAdd(Number::WrapMul(inputSeed, 214013), 2531011);
}

int32_t RandomHelper::Range(int32_t min, int32_t max) {
    int32_t s = Advance();
    // A span too wide for 32 bits wraps to a negative number and is treated as empty: INT32_MAX -
    // INT32_MIN gives -1.
    int32_t span = Number::WrapSub(max, min);
    if (span <= 0) return min;
    return Number::WrapAdd(min, Mixed(s) % span);
}

int64_t RandomHelper::Range(int64_t min, int64_t max) {
    int32_t s = Advance();
    int64_t span = static_cast<int64_t>(static_cast<uint64_t>(max) - static_cast<uint64_t>(min));
    if (span <= 0) return min;
    return static_cast<int64_t>(static_cast<uint64_t>(min) +
                                static_cast<uint64_t>(int64_t(Mixed(s)) % span));
}

float RandomHelper::Range(float min, float max) {
    int32_t s = Advance();
    // Written as a negation so that a NaN bound also returns min.
    if (!(max > min)) return min;
    // The upper 16 bits, 0 to 65535, are scaled by 1/65535 to spread over the whole range.
    return min + (max - min) * precisionFactor * static_cast<float>(static_cast<uint32_t>(s) >> 16);
}

int32_t RandomHelper::Range(int32_t min, int32_t max, int32_t newSeed) {
    return WithSeed(newSeed, [&] { return Range(min, max); });
}

float RandomHelper::Range(float min, float max, int32_t newSeed) {
    return WithSeed(newSeed, [&] { return Range(min, max); });
}

}  // namespace Pellimorne::Framework
