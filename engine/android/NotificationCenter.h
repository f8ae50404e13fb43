#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int32_t importance = 0;
};

struct ScheduledNotification {
    int32_t id = 0;
    std::string channel;
    std::string title;
    std::string text;
    // Local clock milliseconds since 1970 at which the phone shows it.
    int64_t fireTimeLocalMs = 0;
};

// The platform's status of a notification id.
enum class NotificationStatus { Unknown = 0, Scheduled = 1, Delivered = 2 };

// The phone's local notification centre: records kept in the engine context, shown when their
// fire time passes on the wall clock (WallClock, which tests set). Nothing reaches the desktop.
class NotificationCenter {
public:
    static void RegisterChannel(const NotificationChannel& channel);
    static const std::vector<NotificationChannel>& Channels();

    // Schedules a new notification; returns its id (ids start at 1).
    static int32_t Send(const std::string& channel, const std::string& title,
                        const std::string& text, int64_t fireTimeLocalMs);
    // Replaces the notification of `id` (scheduled or not) under the same id.
    static void SendWithId(int32_t id, const std::string& channel, const std::string& title,
                           const std::string& text, int64_t fireTimeLocalMs);
    static NotificationStatus Status(int32_t id);
    // Cancels a scheduled one or removes a shown one.
    static void Cancel(int32_t id);

    static std::optional<ScheduledNotification> Find(int32_t id);
    static std::vector<ScheduledNotification> All();
    // How many notifications were sent or replaced.
    static int32_t Sends();
};

}  // namespace Engine
