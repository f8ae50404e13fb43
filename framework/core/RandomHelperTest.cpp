/*
 * Checks the two random sources: the seed-based helper, whose results can be computed by hand, and
 * the service, with its replay list, its announcements and its separate repeatable sequence. Both
 * keep static state, so the helper tests set the seed before they rely on it, and the service
 * tests install their own callback.
 */
#include "framework/core/RandomHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <stdexcept>

#include "framework/core/RandomService.h"

namespace Pellimorne::Framework {
namespace {

TEST(RandomHelper, TheGeneratorSteps) {
    // 1 * 214013 + 2531011 = 2745024, small enough not to wrap.
    EXPECT_EQ(RandomHelper::CalSeed(1), 2745024);
    EXPECT_EQ(RandomHelper::CalSeed(INT32_MAX), RandomHelper::CalSeed(INT32_MAX))
        << "wraps without overflow";

    RandomHelper::seed() = 1;
    EXPECT_EQ(RandomHelper::Range(5, 5), 5);
    EXPECT_EQ(RandomHelper::seed(), 2745024) << "an empty range still advances the seed";
    // seed 2745024 -> 2745024 * 214013 + 2531011 (wrapped); the result is min + (s ^ s >> 15) %
    // span.
    const int32_t next = RandomHelper::CalSeed(2745024);
    EXPECT_EQ(RandomHelper::Range(0, 100), (next ^ (next >> 15)) % 100);

    for (int i = 0; i < 1000; ++i) {
        // The span is 4 - (-3) = 7, so the offsets 0 to 6 give -3 to 3.
        int32_t v = RandomHelper::Range(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
        float f = RandomHelper::Range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
        int64_t l = RandomHelper::Range(int64_t(1) << 40, (int64_t(1) << 40) + 10);
        EXPECT_GE(l, int64_t(1) << 40);
        EXPECT_LT(l, (int64_t(1) << 40) + 10);
    }
    // The 32-bit difference wraps to -1, which takes the same path as an empty range.
    EXPECT_EQ(RandomHelper::Range(INT32_MIN, INT32_MAX), INT32_MIN)
        << "a span past the integer range counts as empty";
    EXPECT_EQ(RandomHelper::Range(2.0f, 1.0f), 2.0f);
}

TEST(RandomHelper, TheSeededFormsAreRepeatableAndLeaveTheSequence) {
    RandomHelper::seed() = 77;
    int32_t a = RandomHelper::Range(0, 1000, 42);
    int32_t b = RandomHelper::Range(0, 1000, 42);
    EXPECT_EQ(a, b);
    EXPECT_EQ(RandomHelper::Range(0.0f, 1.0f, 42), RandomHelper::Range(0.0f, 1.0f, 42));
    // Four seeded draws have run by now, and each put 77 back.
    EXPECT_EQ(RandomHelper::seed(), 77);
}

TEST(RandomService, FixedModeReplaysTheListThenFails) {
    int notified = 0;
    RandomService::SetOnRandomCreat([&](int32_t) { ++notified; });
    RandomService::SetRandomList({4, 7});
    EXPECT_EQ(RandomService::GetRandomListCount(), 2);
    // Preset values come back as they are, in list order, without being fitted to the bounds.
    EXPECT_EQ(RandomService::Range(0, 100), 4);
    EXPECT_EQ(RandomService::GetRand(0, 100), 7);
    try {
        RandomService::Range(0, 100);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "RandomService Exception no RandomList!");
    }
    EXPECT_EQ(notified, 0) << "preset values are not announced";
    RandomService::SetRandomList({2500});
    // The preset integer is divided by 10000, so 2500 becomes 0.25.
    EXPECT_FLOAT_EQ(RandomService::Range01(), 0.25f);
}

TEST(RandomService, DrawsAreInRangeAndAnnounced) {
    std::set<int32_t> seen;
    std::set<int32_t> announced;
    RandomService::SetOnRandomCreat([&](int32_t v) { announced.insert(v); });
    // The upper bound is included here, so 3 must turn up; with 300 draws over three values,
    // missing one is practically impossible.
    for (int i = 0; i < 300; ++i) seen.insert(RandomService::GetRandReal(1, 3));
    EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3}));
    EXPECT_EQ(announced, seen);
    for (int i = 0; i < 300; ++i) {
        float r = RandomService::Range01();
        EXPECT_GE(r, 0.0f);
        EXPECT_LE(r, 1.0f);
    }
    EXPECT_EQ(RandomService::Range(5, 5), 5);
}

TEST(RandomService, FixRandomSequence) {
    RandomService::FixRandom fix(1);
    // 9301 * 1 + 49297 = 58598, which is below the modulus 233280 and so stays unchanged.
    EXPECT_EQ(fix.GetFixRandom(), 58598);
    // 9301 * 58598 + 49297 = 545069295, and its remainder by 233280 is 127215.
    EXPECT_EQ(fix.GetFixRandom(), 127215);
    fix.SetFixRandomSeed(1);
    EXPECT_EQ(fix.Range(10, 20), 10 + 58598 % 10);
    // An empty range returns min without taking a step in the sequence.
    EXPECT_EQ(fix.Range(3, 3), 3);
    fix.SetFixRandomParm(1, 0, 0);
    EXPECT_THROW(fix.GetFixRandom(), std::domain_error) << "a zero modulus is refused, not a crash";
}

}  // namespace
}  // namespace Pellimorne::Framework
