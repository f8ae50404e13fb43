/*
 * Draws integers either from a Mersenne Twister or, once a list has been set, from that list,
 * front first. Generated values pass through DispatchRandom to the callback before they are
 * returned, while preset ones skip it. FixRandom is independent of both: it keeps its own seed and
 * parameters in each object.
 */
#include "framework/core/RandomService.h"

#include <random>
#include <stdexcept>

#include "framework/core/UtilityNumber.h"

namespace Pellimorne::Framework {

namespace {

struct State {
    RandomService::RandomCallback s_onRandomCreat;
    bool s_isFixedRandom = false;
    std::vector<int32_t> s_randomList;
    // Seeded from the system's entropy source when the state is first used; SetSeed replaces that
    // with a known start.
    std::mt19937 engine{std::random_device{}()};
};

State& S() {
    // Allocated once and never destroyed, so draws made during process exit still find it.
    static State& s = *new State();
    return s;
}

// The engine's random integer: [lo, hi) for hi > lo, (hi, lo] for hi < lo, lo when equal.
int32_t EngineRange(int32_t lo, int32_t hi) {
    // Returns without using the engine, so an empty range does not shift a seeded sequence. As for
    // the others, (2, 5) gives 2 to 4 and (5, 2) gives 3 to 5.
    if (hi == lo) return lo;
    if (hi > lo) return std::uniform_int_distribution<int64_t>(lo, int64_t(hi) - 1)(S().engine);
    return std::uniform_int_distribution<int64_t>(int64_t(hi) + 1, lo)(S().engine);
}

}  // namespace

const RandomService::RandomCallback& RandomService::OnRandomCreat() {
    return S().s_onRandomCreat;
}
void RandomService::SetOnRandomCreat(RandomCallback callback) {
    S().s_onRandomCreat = std::move(callback);
}

void RandomService::SetRandomList(std::vector<int32_t> list) {
    // Set even for an empty list, in which case the next draw throws.
    S().s_isFixedRandom = true;
    S().s_randomList = std::move(list);
}

int32_t RandomService::GetRandomListCount() {
    return static_cast<int32_t>(S().s_randomList.size());
}

void RandomService::SetSeed(uint32_t seed) {
    S().engine.seed(seed);
}

int32_t RandomService::Range(int32_t min, int32_t max) {
    if (S().s_isFixedRandom) return GetFixedRandom();
    int32_t r = EngineRange(min, max);
    DispatchRandom(r);
    return r;
}

int32_t RandomService::GetRandReal(int32_t min, int32_t max) {
    return Range(min, Utility::Number::WrapAdd(max, 1));
}

float RandomService::Range01() {
    if (S().s_isFixedRandom) return static_cast<float>(GetFixedRandom()) / 10000.0f;
    // The upper bound is excluded, so 10001 lets 10000 occur and the result reach 1.0.
    int32_t r = EngineRange(0, 10001);
    // The callback gets the raw integer, 0 to 10000, not the fraction.
    DispatchRandom(r);
    return static_cast<float>(r) / 10000.0f;
}

void RandomService::DispatchRandom(int32_t random) {
    if (S().s_onRandomCreat) S().s_onRandomCreat(random);
}

int32_t RandomService::GetFixedRandom() {
    auto& list = S().s_randomList;
    if (list.empty()) throw std::runtime_error("RandomService Exception no RandomList!");
    int32_t value = list.front();
    list.erase(list.begin());
    return value;
}

void RandomService::FixRandom::SetFixRandomParm(int32_t a, int32_t b, int32_t c) {
    m_randomA = a;
    m_randomB = b;
    m_randomC = c;
}

int32_t RandomService::FixRandom::GetFixRandom() {
    using Utility::Number;
    // A zero modulus would be a division by zero; -1 would overflow the remainder.
    if (m_randomC == 0) throw std::domain_error("Attempted to divide by zero.");
    int32_t v = Number::WrapAdd(Number::WrapMul(m_randomA, m_RandomSeed), m_randomB);
    int32_t r = m_randomC == -1 ? 0 : v % m_randomC;
    // The remainder is smaller in magnitude than the modulus, so it cannot be INT32_MIN and the
    // negation cannot overflow.
    m_RandomSeed = r < 0 ? -r : r;
    return m_RandomSeed;
}

int32_t RandomService::FixRandom::Range(int32_t min, int32_t max) {
    int32_t span = Utility::Number::WrapSub(max, min);
    if (span <= 0) return min;
    // GetFixRandom is never negative, so the offset lies in 0 to span - 1.
    return Utility::Number::WrapAdd(min, GetFixRandom() % span);
}

}  // namespace Pellimorne::Framework
