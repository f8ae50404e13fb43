/*
 * Keeps the phone's notifications as records in the engine context, where sending stores a record
 * under its id and cancelling erases it. No step marks a record as shown: Status works that out
 * from the wall clock whenever it is asked.
 */
#include "engine/android/NotificationCenter.h"

#include "engine/WallClock.h"
#include "engine/android/NativeState.h"

namespace Engine {

// A channel with a known id is overwritten in place and keeps its position, so ids stay unique in
// the list.
void NotificationCenter::RegisterChannel(const NotificationChannel& channel) {
    for (auto& c : Native().channels) {
        if (c.id == channel.id) {
            c = channel;
            return;
        }
    }
    Native().channels.push_back(channel);
}

const std::vector<NotificationChannel>& NotificationCenter::Channels() {
    return Native().channels;
}

int32_t NotificationCenter::Send(const std::string& channel, const std::string& title,
                                 const std::string& text, int64_t fireTimeLocalMs) {
    NativeState& s = Native();
    while (s.notifications.count(s.nextNotificationId) != 0) ++s.nextNotificationId;
    // Ids taken through SendWithId are skipped first: with 1 in use, Send returns 2 and continues
    // from 3. Cancel does not move the counter back, so an id from Send is not handed out again.
    const int32_t id = s.nextNotificationId++;
    SendWithId(id, channel, title, text, fireTimeLocalMs);
    return id;
}

void NotificationCenter::SendWithId(int32_t id, const std::string& channel,
                                    const std::string& title, const std::string& text,
                                    int64_t fireTimeLocalMs) {
    // Assignment replaces an earlier record of the same id, while the counter below rises for
    // replacements too.
    Native().notifications[id] = {id, channel, title, text, fireTimeLocalMs};
    ++Native().sends;
}

NotificationStatus NotificationCenter::Status(int32_t id) {
    auto it = Native().notifications.find(id);
    if (it == Native().notifications.end()) return NotificationStatus::Unknown;
    // The fire time itself counts as delivered: at 5000 ms a notification due at 5000 is
    // Delivered, at 4999 still Scheduled.
    return it->second.fireTimeLocalMs <= WallClock::LocalNowMilliseconds()
               ? NotificationStatus::Delivered
               : NotificationStatus::Scheduled;
}

void NotificationCenter::Cancel(int32_t id) {
    Native().notifications.erase(id);
}

std::optional<ScheduledNotification> NotificationCenter::Find(int32_t id) {
    auto it = Native().notifications.find(id);
    if (it == Native().notifications.end()) return std::nullopt;
    return it->second;
}

std::vector<ScheduledNotification> NotificationCenter::All() {
    std::vector<ScheduledNotification> out;
    // The map is sorted by key, so the result is in ascending id order, not in order of fire time.
    for (const auto& [id, n] : Native().notifications) out.push_back(n);
    return out;
}

int32_t NotificationCenter::Sends() {
    return Native().sends;
}

}  // namespace Engine
