#pragma once

#include <optional>
#include <string>

#include "framework/core/Singleton.h"

namespace Pellimorne::Framework {

// Device and channel answers for the server parameters. Every answer is fixed on this platform;
// tests may replace the device id (an empty one stands for a device that has none yet).
class SDKTools : public Singleton<SDKTools> {
public:
    std::string GetDeviceID() const { return GetNewDeviceID(); }
    std::string GetNewDeviceID() const;
    std::string GetChannelID() const { return "test"; }
    bool GetIsDeviceRooted() const { return false; }
    int GetSimCardNum() const { return 0; }
    bool GetIsEmulator() const { return false; }
    bool GetIsDevMode() const { return false; }
    void GoToUpdateApp(const std::string&, const std::string&, const std::string&, bool, bool) {}

    void SetDeviceIdForTest(std::optional<std::string> id) { m_deviceId = std::move(id); }

private:
    std::optional<std::string> m_deviceId;
};

}  // namespace Pellimorne::Framework
