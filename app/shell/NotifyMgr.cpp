/*
 * Turns delays in seconds into absolute local fire times and hands notifications to
 * NotificationCenter, some public calls going there directly and the others through the _Android
 * methods. The class keeps no record of what it sent: whether an id is scheduled, delivered or
 * unknown is asked of NotificationCenter whenever a decision depends on it. The channel is
 * registered when the singleton is initialised, ahead of the sends that name it.
 */
#include "app/shell/NotifyMgr.h"

#include "engine/WallClock.h"
#include "engine/android/NotificationCenter.h"

namespace Pellimorne::App {

using Engine::NotificationCenter;
using Engine::NotificationStatus;

namespace {

// Works in milliseconds of the local wall clock, not UTC: at local time 1,000,000 a delay of 60
// gives 1,060,000. The delay counts from this call.
int64_t FireTime(int64_t delaySeconds) {
    return Engine::WallClock::LocalNowMilliseconds() + delaySeconds * 1000;
}

}  // namespace

void NotifyMgr::OnSingletonInit() {
    InitMgr();
}

void NotifyMgr::InitMgr() {
    InitMgr_Android();
}

int32_t NotifyMgr::SendNotify(const std::string& title, const std::string& content,
                              int64_t delaySeconds) {
    return SendNotify_Android(title, content, delaySeconds);
}

int32_t NotifyMgr::SendNotify(int32_t notifyId, const std::string& title,
                              const std::string& content, int64_t delaySeconds) {
    NotificationCenter::SendWithId(notifyId, kChannelId, title, content, FireTime(delaySeconds));
    return notifyId;
}

bool NotifyMgr::IsScheduled(int32_t notifyId) const {
    return NotificationCenter::Status(notifyId) == NotificationStatus::Scheduled;
}

void NotifyMgr::UpdateNotify(int32_t notifyId, const std::string& title, const std::string& content,
                             int64_t delaySeconds) {
    UpdateNotify_Android(notifyId, title, content, delaySeconds);
}

void NotifyMgr::CancleNotify(int32_t notifyId) {
    CancleNotify_Android(notifyId);
}

void NotifyMgr::OnApplicationPause(bool pause) {
    if (pause) return;
    // The status check spares a reminder that is still waiting; cancelling by id alone would drop
    // it before the player saw it.
    if (NotificationCenter::Status(kLevelReminderId) == NotificationStatus::Delivered)
        NotificationCenter::Cancel(kLevelReminderId);
}

void NotifyMgr::InitMgr_Android() {
    NotificationCenter::RegisterChannel({kChannelId, "奖励通知", "Generic notifications", 3});
}

int32_t NotifyMgr::SendNotify_Android(const std::string& title, const std::string& content,
                                      int64_t delaySeconds) {
    return NotificationCenter::Send(kChannelId, title, content, FireTime(delaySeconds));
}

void NotifyMgr::UpdateNotify_Android(int32_t notifyId, const std::string& title,
                                     const std::string& content, int64_t delaySeconds) {
    switch (NotificationCenter::Status(notifyId)) {
        case NotificationStatus::Delivered:
            NotificationCenter::Cancel(notifyId);
            break;
        case NotificationStatus::Scheduled:
            // Sending again under the same id is what moves the notification, and its new delay
            // runs from now, not from the first send.
            NotificationCenter::SendWithId(notifyId, kChannelId, title, content,
                                           FireTime(delaySeconds));
            break;
        default:
            break;
    }
}

void NotifyMgr::CancleNotify_Android(int32_t notifyId) {
    NotificationCenter::Cancel(notifyId);
}

}  // namespace Pellimorne::App
