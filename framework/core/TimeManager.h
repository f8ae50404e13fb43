/*
 * Declares the framework module that answers time stamp requests, in seconds and milliseconds, as
 * numbers and as text. It reads the clock on each request, so it has no work per frame and nothing
 * to close down.
 */
#pragma once

#include "framework/core/ITimeManager.h"
#include "framework/core/PellimorneFrameworkModule.h"

namespace Pellimorne::Framework::Timer {

class TimeManager : public PellimorneFrameworkModule, public ITimeManager {
    PELLI_TYPE(TimeManager, "Pellimorne.Framework.Timer.TimeManager")
public:
    int32_t Priority() const override { return 40; }
    void Update(float, float) override {}
    void Shutdown() override {}

    void SyncServerTimeStamp(uint32_t serverTime) override;
    uint32_t GetLocalTimeStampSeconds() override;
    uint64_t GetLocalTimeStampMilliseconds() override;
    std::string GetLocalTimeStampSecondsString() override;
    std::string GetLocalTimeStampMillisecondsString() override;
    uint32_t GetServerTimeStampSeconds() override;
    uint64_t GetServerTimeStampMilliseconds() override;
    std::string GetServerTimeStampSecondsString() override;
    std::string GetServerTimeStampMillisecondsString() override;
    uint32_t GetTimeFromStampSecond(std::string_view timeStampSecondsString) override;
    uint64_t GetTimeFromStampMillisecond(std::string_view timeStampMillisecondsString) override;

    // Static, so every instance shares one sync result, and Shutdown leaves it in place.
    // SyncServerTimeStamp writes all three together.
    static uint32_t m_local2ServerOffset;
    static uint32_t m_server2LocalOffset;
    static uint32_t m_lastSyncServerTime;
};

}  // namespace Pellimorne::Framework::Timer
