#pragma once

#include <cstdint>

namespace Engine {

// The calendar clock. Production reads the system clock; tests fix it and let it move with the
// frames they step.
class WallClock {
public:
    // Milliseconds since 1970-01-01 00:00:00 UTC.
    static int64_t UtcNowMilliseconds();
    static int64_t UtcNowSeconds() { return FloorDiv(UtcNowMilliseconds(), 1000); }
    // Offset of local time from UTC, in seconds, at the current instant.
    static int32_t LocalOffsetSeconds();
    // Local time as milliseconds since 1970-01-01 00:00:00 in local time.
    static int64_t LocalNowMilliseconds() {
        return UtcNowMilliseconds() + int64_t(LocalOffsetSeconds()) * 1000;
    }

    // Tests: fix the clock at a UTC instant and a local offset; Advance moves it on.
    static void SetFixed(int64_t utcMilliseconds, int32_t localOffsetSeconds);
    static void Advance(double seconds);
    static void UseSystemClock();
    static bool IsFixed();

    // Broken-down local or UTC time of a millisecond instant (proleptic Gregorian calendar).
    struct Fields {
        int year, month, day, hour, minute, second, millisecond;
        int dayOfWeek;  // 0 = Sunday
        int dayOfYear;  // 1-based
    };
    static Fields ToFields(int64_t millisecondsSinceEpoch);
    static int64_t FromFields(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0);

private:
    static int64_t FloorDiv(int64_t a, int64_t b) {
        return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
    }
};

}  // namespace Engine
