#pragma once

#include <string>

#include "framework/core/Singleton.h"

namespace Pellimorne::App {

// The test team's manager. Its live operation is the hook on the device id the server sees; the
// QA switch it keeps in the data record is read by nothing yet.
class QATestMgr : public Framework::Singleton<QATestMgr> {
public:
    // Hands the device id on unchanged.
    std::string GetQADeviceId(std::string deviceId) const { return deviceId; }
    bool IsQAMode() const { return false; }
    // Stores "QA_SWITCH" and says so in a toast of 2 s.
    void OpenQAMode();
    void CloseQAMode();
    // "QA:" and the text in the second toast kind, for 2 s.
    void ShowQAMessage(const std::string& content);
    void AutoOpenDebugger() {}
};

}  // namespace Pellimorne::App
