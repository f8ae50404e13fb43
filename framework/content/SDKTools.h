#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "framework/core/Singleton.h"

namespace Pellimorne::Framework {

// Device and channel answers for the server parameters. Every answer is fixed on this platform;
// tests may replace the device id (an empty one stands for a device that has none yet) and the
// channel.
class SDKTools : public Singleton<SDKTools> {
public:
    // The listener of the device check, which never answers on this platform.
    class DeviceValidCallback {
    public:
        DeviceValidCallback() = default;
        DeviceValidCallback(std::function<void(int32_t)> onResult,
                            std::function<void(const std::string&)> onError)
            : onCheckStatusResult(std::move(onResult)), onCheckStatusError(std::move(onError)) {}
        void SetActions(std::function<void(int32_t)> onResult,
                        std::function<void(const std::string&)> onError) {
            onCheckStatusResult = std::move(onResult);
            onCheckStatusError = std::move(onError);
        }
        void OnCheckStatusResult(int32_t status) {
            if (onCheckStatusResult) onCheckStatusResult(status);
        }
        void OnCheckStatusError(const std::string& msg) {
            if (onCheckStatusError) onCheckStatusError(msg);
        }

        std::function<void(int32_t)> onCheckStatusResult;
        std::function<void(const std::string&)> onCheckStatusError;
    };

    std::string GetDeviceID() const { return GetNewDeviceID(); }
    std::string GetNewDeviceID() const;
    // The distribution channel: the build's (BLOKORA_CHANNEL, "official" unless the build says
    // otherwise), or what a test set.
    std::string GetChannelID() const;
    static std::string BuildChannelID();
    bool GetIsDeviceRooted() const { return false; }
    int GetSimCardNum() const { return 0; }
    bool GetIsEmulator() const { return false; }
    bool GetIsDevMode() const { return false; }
    Engine::Vector3 Get3DTouchInfo() const { return Engine::Vector3(0, 0, 0); }
    void GetDeviceValidInfo(DeviceValidCallback*) {}
    void RequestPrivacyPermission() {}
    void GoToUpdateApp(const std::string&, const std::string&, const std::string&, bool, bool) {}

    void SetDeviceIdForTest(std::optional<std::string> id) { m_deviceId = std::move(id); }
    // None: the build's channel again.
    void SetChannelIdForTest(std::optional<std::string> id) { m_channelId = std::move(id); }

private:
    std::optional<std::string> m_deviceId;
    std::optional<std::string> m_channelId;
};

}  // namespace Pellimorne::Framework
