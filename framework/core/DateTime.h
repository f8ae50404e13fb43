#pragma once

#include <cstdint>
#include <string>

namespace Pellimorne::Framework {

// A date and time in 100-nanosecond ticks since 0001-01-01 00:00:00, local or UTC as it was made.
// Now() and UtcNow() read the engine's calendar clock, which tests fix.
class DateTime {
public:
    static constexpr int64_t TicksPerSecond = 10000000;
    static constexpr int64_t TicksPerMillisecond = 10000;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr int64_t UnixEpochTicks = 621355968000000000;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks) : m_Ticks(ticks) {}
    // A calendar date and time (month and day 1-based).
    static DateTime FromFields(int year, int month, int day, int hour = 0, int minute = 0,
                               int second = 0);

    static DateTime Now();
    static DateTime UtcNow();

    constexpr int64_t Ticks() const { return m_Ticks; }
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfYear() const;

    // "yyyy/M/d H:mm:ss".
    std::string ToString() const;

    friend constexpr bool operator==(DateTime a, DateTime b) { return a.m_Ticks == b.m_Ticks; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.m_Ticks <=> b.m_Ticks; }

private:
    int64_t m_Ticks = 0;
};

}  // namespace Pellimorne::Framework
