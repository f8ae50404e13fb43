/*
 * Passes each time query to the time manager, which Awake must have fetched first. The component
 * keeps no clock or offset of its own, so a server time given to SyncServerTimeStamp goes straight
 * to the manager.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/shell/FrameworkComponent.h"
#include "framework/core/ITimeManager.h"

namespace Pellimorne::AppComponent {

// The app's access to the phone's and the server's Unix time stamps.
class TimeComponent : public FrameworkComponentOf<TimeComponent> {
    PELLI_TYPE(TimeComponent, "Pellimorne.AppComponent.TimeComponent")
public:
    void Awake() override;

    // Milliseconds need 64 bits: 1700000000 s fits in 32, but the same moment is 1700000000000 ms,
    // far above the 32-bit limit of 4294967295.
    uint64_t GetLocalTimeStampMilliseconds() { return M().GetLocalTimeStampMilliseconds(); }
    std::string GetLocalTimeStampMillisecondsString() {
        return M().GetLocalTimeStampMillisecondsString();
    }
    uint32_t GetLocalTimeStampSeconds() { return M().GetLocalTimeStampSeconds(); }
    std::string GetLocalTimeStampSecondsString() { return M().GetLocalTimeStampSecondsString(); }
    uint64_t GetServerTimeStampMilliseconds() { return M().GetServerTimeStampMilliseconds(); }
    std::string GetServerTimeStampMillisecondsString() {
        return M().GetServerTimeStampMillisecondsString();
    }
    uint32_t GetServerTimeStampSeconds() { return M().GetServerTimeStampSeconds(); }
    std::string GetServerTimeStampSecondsString() { return M().GetServerTimeStampSecondsString(); }
    // Takes whole seconds, not milliseconds.
    void SyncServerTimeStamp(uint32_t serverTime) { M().SyncServerTimeStamp(serverTime); }
    uint32_t GetTimeFromStampSecond(std::string_view timeStampSecondsString) {
        return M().GetTimeFromStampSecond(timeStampSecondsString);
    }
    uint64_t GetTimeFromStampMillisecond(std::string_view timeStampMillisecondsString) {
        return M().GetTimeFromStampMillisecond(timeStampMillisecondsString);
    }

private:
    static constexpr const char* kMissing = "Time manager is invalid.";
    // Checks the pointer on each call, with kMissing as the message when there is no manager.
    Framework::Timer::ITimeManager& M() const { return Require(m_timeManager, kMissing); }

    // Not owned; null until Awake has run.
    Framework::Timer::ITimeManager* m_timeManager = nullptr;
};

}  // namespace Pellimorne::AppComponent
