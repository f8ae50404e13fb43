/*
 * Supplies the current time and converts between epoch milliseconds and calendar fields. The
 * readers take either the system clock or a fixed instant held in the engine context, chosen by
 * one flag that SetFixed raises and UseSystemClock clears. The conversions read no clock, so they
 * take the instant or date they are given; both rest on the day count in DaysFromCivil.
 */
#include "engine/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/EngineContextState.h"

namespace Engine {

struct ClockState {
    bool fixed = false;
    int64_t utcMs = 0;
    // The part of a millisecond left over by Advance, carried so that short frames do not lose
    // time.
    double fraction = 0;
    int32_t offset = 0;
};
ENGINE_CONTEXT_STATE(ClockState);

namespace {
ClockState& C() {
    return *Context().clock;
}

// Days from 1970-01-01 to a civil date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
}  // namespace

int64_t WallClock::UtcNowMilliseconds() {
    if (C().fixed) return C().utcMs;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int32_t WallClock::LocalOffsetSeconds() {
    if (C().fixed) return C().offset;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int32_t>(local.tm_gmtoff);
}

void WallClock::SetFixed(int64_t utcMilliseconds, int32_t localOffsetSeconds) {
    C().fixed = true;
    C().utcMs = utcMilliseconds;
    C().fraction = 0;
    C().offset = localOffsetSeconds;
}

// Does nothing on the system clock. Whole milliseconds go to utcMs and the rest waits: two steps
// of 0.0004 s add 0 ms, a third brings the sum to 1.2, which adds 1 and keeps 0.2.
void WallClock::Advance(double seconds) {
    if (!C().fixed || seconds <= 0) return;
    double ms = seconds * 1000.0 + C().fraction;
    double whole = std::floor(ms);
    C().utcMs += static_cast<int64_t>(whole);
    C().fraction = ms - whole;
}

void WallClock::UseSystemClock() {
    C().fixed = false;
}
bool WallClock::IsFixed() {
    return C().fixed;
}

WallClock::Fields WallClock::ToFields(int64_t ms) {
    // Flooring keeps rem in 0 to 86399999 before 1970 too: -1 ms gives day -1 and 23:59:59.999.
    int64_t days = FloorDiv(ms, 86400000);
    int64_t rem = ms - days * 86400000;
    Fields f{};
    f.hour = static_cast<int>(rem / 3600000);
    f.minute = static_cast<int>(rem / 60000 % 60);
    f.second = static_cast<int>(rem / 1000 % 60);
    f.millisecond = static_cast<int>(rem % 1000);
    // days % 7 lies in -6 to 6, so adding 11 (4 plus 7) keeps the sum positive.
    f.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    f.year = static_cast<int>(y + (m <= 2));
    f.month = static_cast<int>(m);
    f.day = static_cast<int>(d);
    f.dayOfYear = static_cast<int>(days - DaysFromCivil(f.year, 1, 1)) + 1;
    return f;
}

int64_t WallClock::FromFields(int year, int month, int day, int hour, int minute, int second) {
    return (DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
            hour * 3600 + minute * 60 + second) *
           1000;
}

}  // namespace Engine
