#pragma once

// The phone-side stand-ins' state in the engine context; included only by their sources.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/android/AdProviderStandIn.h"
#include "engine/android/NotificationCenter.h"
#include "engine/native/WebPage.h"

namespace Engine {

class GameObject;
class Text;
class Image;

struct NativeState {
    struct AdShow {
        std::string adType, adSpot;
        AdScript script;
        int64_t askedFrame = 0;
    };
    struct AdMessage {
        std::string method;
        int64_t postedFrame = 0;
    };
    // Ad provider.
    int32_t getInstanceCalls = 0;
    std::vector<std::pair<std::string, std::string>> showCalls;
    std::vector<AdEvent> events;
    std::deque<AdScript> scripts;
    AdScript defaultScript;
    std::string receiver = AdProviderStandIn::kDefaultReceiver;
    std::deque<AdShow> waiting;
    bool playing = false;
    bool rewarded = false;
    bool clicked = false;
    float elapsed = 0;
    AdShow current;
    std::vector<AdMessage> messages;
    Ref<GameObject> driver;
    Ref<GameObject> overlay;
    Ref<Text> countdown;
    Ref<Image> progress;
    Ref<GameObject> closeButton;

    // Notifications.
    std::vector<NotificationChannel> channels;
    std::map<int32_t, ScheduledNotification> notifications;
    int32_t nextNotificationId = 1;
    int32_t sends = 0;

    // Web views: the app's back-key switch, the pages read (by address), a test's page reader.
    bool webBackKey = true;
    std::map<std::string, WebPageSummary> webCache;
    std::function<std::optional<std::string>(const std::string&)> webLoader;
};

NativeState& Native();

}  // namespace Engine
