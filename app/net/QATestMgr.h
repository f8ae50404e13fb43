#pragma once

#include <string>

namespace Pellimorne::AppComponent {

// The test team's hook on the device id the server sees: hands it on unchanged.
struct QATestMgr {
    static std::string GetQADeviceId(std::string deviceId) { return deviceId; }
};

}  // namespace Pellimorne::AppComponent
