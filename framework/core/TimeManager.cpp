/*
 * Reads the wall clock and turns it into server time with an offset taken at the last sync.
 * SyncServerTimeStamp stores the difference between the clocks, and the server getters apply it to
 * the local getters' result; the string forms only format those numbers. Until the first sync both
 * offsets are zero and server time equals local time.
 */
#include "framework/core/TimeManager.h"

#include <string>

#include "engine/WallClock.h"
#include "framework/core/Log.h"
#include "framework/core/UtilityNumber.h"

namespace Pellimorne::Framework::Timer {

// The difference is kept as two unsigned values, of which at least one is zero, so neither has to
// be negative.
uint32_t TimeManager::m_local2ServerOffset = 0;
uint32_t TimeManager::m_server2LocalOffset = 0;
uint32_t TimeManager::m_lastSyncServerTime = 0;

void TimeManager::SyncServerTimeStamp(uint32_t serverTime) {
    m_lastSyncServerTime = serverTime;
    uint32_t local = GetLocalTimeStampSeconds();
    // With local 130 and server 100 the second offset becomes 30, and GetServerTimeStampSeconds
    // then gives 130 + 0 - 30 = 100.
    if (serverTime < local) {
        m_local2ServerOffset = 0;
        m_server2LocalOffset = local - serverTime;
    } else {
        m_local2ServerOffset = serverTime - local;
        m_server2LocalOffset = 0;
    }
}

uint32_t TimeManager::GetLocalTimeStampSeconds() {
    // From the exact milliseconds, rounded to the nearest second (ties to even).
    int64_t ms = Engine::WallClock::UtcNowMilliseconds();
    // 1500 ms gives 2 and 2500 ms also gives 2, so the result can be one ahead of the milliseconds
    // divided by 1000.
    return static_cast<uint32_t>(
        static_cast<int64_t>(Utility::Number::RoundToEven(static_cast<double>(ms) / 1000.0)));
}

uint64_t TimeManager::GetLocalTimeStampMilliseconds() {
    return static_cast<uint64_t>(Engine::WallClock::UtcNowMilliseconds());
}

std::string TimeManager::GetLocalTimeStampSecondsString() {
    return std::to_string(GetLocalTimeStampSeconds());
}
std::string TimeManager::GetLocalTimeStampMillisecondsString() {
    return std::to_string(GetLocalTimeStampMilliseconds());
}

uint32_t TimeManager::GetServerTimeStampSeconds() {
    return GetLocalTimeStampSeconds() + m_local2ServerOffset - m_server2LocalOffset;
}

uint64_t TimeManager::GetServerTimeStampMilliseconds() {
    // The offsets are widened before the multiplication, which could overflow 32 bits.
    return GetLocalTimeStampMilliseconds() + uint64_t(m_local2ServerOffset) * 1000u -
           uint64_t(m_server2LocalOffset) * 1000u;
}

std::string TimeManager::GetServerTimeStampSecondsString() {
    return std::to_string(GetServerTimeStampSeconds());
}
std::string TimeManager::GetServerTimeStampMillisecondsString() {
    return std::to_string(GetServerTimeStampMilliseconds());
}

uint32_t TimeManager::GetTimeFromStampSecond(std::string_view text) {
    uint32_t value = 0;
    // Failure returns 0 as well, so only the log tells it from the text "0".
    if (!Utility::Number::TryParseUInt32(text, value)) {
        Log::Error("Time stamp '{0}' is not a number of seconds.", text);
        return 0;
    }
    return value;
}

uint64_t TimeManager::GetTimeFromStampMillisecond(std::string_view text) {
    uint64_t value = 0;
    if (!Utility::Number::TryParseUInt64(text, value)) {
        Log::Error("Time stamp '{0}' is not a number of milliseconds.", text);
        return 0;
    }
    return value;
}

}  // namespace Pellimorne::Framework::Timer
