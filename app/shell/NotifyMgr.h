#pragma once

#include <cstdint>
#include <string>

#include "framework/core/TMonoSingleton.h"

namespace Pellimorne::App {

// The app's local notifications: its channel, a notification after a delay, moving or dropping
// one already scheduled, and the level reminder's removal once it has been shown.
class NotifyMgr : public Framework::TMonoSingleton<NotifyMgr> {
    PELLI_COMPONENT(NotifyMgr, "Pellimorne.App.NotifyMgr")
public:
    static constexpr int32_t kLevelReminderId = 131433445;
    static constexpr const char* kChannelId = "pellimorne";

    void OnSingletonInit() override;
    void InitMgr();
    // Returns the platform's id of the new notification.
    int32_t SendNotify(const std::string& title, const std::string& content, int64_t delaySeconds);
    // The same under a fixed id of the app's (the level reminder), replacing any under that id.
    int32_t SendNotify(int32_t notifyId, const std::string& title, const std::string& content,
                       int64_t delaySeconds);
    bool IsScheduled(int32_t notifyId) const;
    // A shown one is removed, a scheduled one replaced under its id, an unknown id left alone.
    void UpdateNotify(int32_t notifyId, const std::string& title, const std::string& content,
                      int64_t delaySeconds);
    void CancleNotify(int32_t notifyId);

    void OnApplicationPause(bool pause) override;

private:
    void InitMgr_Android();
    int32_t SendNotify_Android(const std::string& title, const std::string& content,
                               int64_t delaySeconds);
    void UpdateNotify_Android(int32_t notifyId, const std::string& title,
                              const std::string& content, int64_t delaySeconds);
    void CancleNotify_Android(int32_t notifyId);
};

}  // namespace Pellimorne::App
