/*
 * Converts between 100-nanosecond ticks and calendar fields by way of the engine clock, which
 * counts milliseconds from 1970. Going in, milliseconds are scaled to ticks and shifted by the
 * epoch; coming out, FieldsOf reverses both steps for the field getters and ToString().
 */
#include "framework/core/DateTime.h"

#include <cmath>

#include "engine/WallClock.h"
#include "framework/core/UtilityText.h"

namespace Pellimorne::Framework {

namespace {

// Division rounding down, where C++ rounds toward zero: -1 / 10000 gives -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Ticks below a millisecond are dropped. Rounding down keeps the tick just before 1970 in the last
// millisecond of 1969.
Engine::WallClock::Fields FieldsOf(int64_t ticks) {
    return Engine::WallClock::ToFields(
        FloorDiv(ticks - DateTime::UnixEpochTicks, DateTime::TicksPerMillisecond));
}

}  // namespace

DateTime DateTime::FromFields(int year, int month, int day, int hour, int minute, int second) {
    return DateTime(Engine::WallClock::FromFields(year, month, day, hour, minute, second) *
                        TicksPerMillisecond +
                    UnixEpochTicks);
}

DateTime DateTime::Now() {
    return DateTime(Engine::WallClock::LocalNowMilliseconds() * TicksPerMillisecond +
                    UnixEpochTicks);
}

DateTime DateTime::UtcNow() {
    return DateTime(Engine::WallClock::UtcNowMilliseconds() * TicksPerMillisecond + UnixEpochTicks);
}

// Inherits the rounding to whole milliseconds: 0.0004 seconds adds nothing.
DateTime DateTime::AddSeconds(double seconds) const {
    return AddMilliseconds(seconds * 1000.0);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    // Whole milliseconds, rounded half away from zero.
    double whole = std::trunc(milliseconds);
    // For -1.5, trunc gives -1 and the difference is 0.5, so the result is -2.
    if (std::fabs(milliseconds - whole) >= 0.5) whole += milliseconds < 0 ? -1 : 1;
    return DateTime(m_Ticks + static_cast<int64_t>(whole) * TicksPerMillisecond);
}

int DateTime::Year() const {
    return FieldsOf(m_Ticks).year;
}
int DateTime::Month() const {
    return FieldsOf(m_Ticks).month;
}
int DateTime::Day() const {
    return FieldsOf(m_Ticks).day;
}
int DateTime::Hour() const {
    return FieldsOf(m_Ticks).hour;
}
int DateTime::Minute() const {
    return FieldsOf(m_Ticks).minute;
}
int DateTime::Second() const {
    return FieldsOf(m_Ticks).second;
}
int DateTime::DayOfYear() const {
    return FieldsOf(m_Ticks).dayOfYear;
}

std::string DateTime::ToString() const {
    auto f = FieldsOf(m_Ticks);
    const Utility::FormatArg args[] = {f.year, f.month, f.day, f.hour, f.minute, f.second};
    // Minutes and seconds are padded to two digits, the rest are not: 2024/1/5 9:05:03.
    return Utility::Text::FormatList("{0}/{1}/{2} {3}:{4:d2}:{5:d2}", args);
}

}  // namespace Pellimorne::Framework
