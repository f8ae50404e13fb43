#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/PellimorneFrameworkModule.h"

namespace Pellimorne::Framework::Timer {

// Unix timestamps of the phone's clock and of the server's (the phone's corrected by an offset).
class ITimeManager {
    PELLI_INTERFACE(ITimeManager, "Pellimorne.Framework.Timer.ITimeManager")
public:
    virtual ~ITimeManager() = default;

    virtual void SyncServerTimeStamp(uint32_t serverTime) = 0;
    virtual uint32_t GetLocalTimeStampSeconds() = 0;
    virtual uint64_t GetLocalTimeStampMilliseconds() = 0;
    virtual std::string GetLocalTimeStampSecondsString() = 0;
    virtual std::string GetLocalTimeStampMillisecondsString() = 0;
    virtual uint32_t GetServerTimeStampSeconds() = 0;
    virtual uint64_t GetServerTimeStampMilliseconds() = 0;
    virtual std::string GetServerTimeStampSecondsString() = 0;
    virtual std::string GetServerTimeStampMillisecondsString() = 0;
    // Decimal text to a timestamp; text that is not an unsigned number logs an error and gives 0.
    virtual uint32_t GetTimeFromStampSecond(std::string_view timeStampSecondsString) = 0;
    virtual uint64_t GetTimeFromStampMillisecond(std::string_view timeStampMillisecondsString) = 0;
};

}  // namespace Pellimorne::Framework::Timer
