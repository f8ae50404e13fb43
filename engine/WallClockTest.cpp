/*
 * Checks that a fixed clock moves with stepped frames and that instants break into the expected
 * calendar fields.
 */
#include <gtest/gtest.h>

#include "engine/Player.h"
#include "engine/WallClock.h"

using namespace Engine;

TEST(WallClockTest, FixedClockMovesWithTheFramesAndBreaksIntoFields) {
    // 2026-12-26 23:59:59.500 UTC, local time eight hours ahead.
    int64_t ms = WallClock::FromFields(2026, 12, 26, 23, 59, 59) + 500;
    WallClock::SetFixed(ms, 8 * 3600);
    EXPECT_EQ(WallClock::UtcNowMilliseconds(), ms);
    // 0.25 is exact in binary, so each step adds 250 ms with no remainder, and the two together
    // cross midnight into 27 December UTC.
    Player::Step(0.25f);
    Player::Step(0.25f);
    EXPECT_EQ(WallClock::UtcNowMilliseconds(), ms + 500);
    WallClock::Fields utc = WallClock::ToFields(WallClock::UtcNowMilliseconds());
    EXPECT_EQ(utc.year, 2026);
    EXPECT_EQ(utc.month, 12);
    EXPECT_EQ(utc.day, 27);
    EXPECT_EQ(utc.hour, 0);
    EXPECT_EQ(utc.dayOfWeek, 0);  // a Sunday
    WallClock::Fields local = WallClock::ToFields(WallClock::LocalNowMilliseconds());
    EXPECT_EQ(local.hour, 8);
    // 27 December is day 365 - 4 = 361 of a common year.
    EXPECT_EQ(local.dayOfYear, 361);
    EXPECT_EQ(WallClock::ToFields(0).dayOfWeek, 4);  // 1970-01-01 was a Thursday
    EXPECT_EQ(WallClock::UtcNowSeconds(), (ms + 500) / 1000);
}
