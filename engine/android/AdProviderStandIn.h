#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/android/AndroidJava.h"

namespace Engine {

// What a shown ad does, as a test scripts it.
enum class AdOutcome {
    Reward,  // plays to the end, pays, closes: "RewardAdFinish"
    Fail,    // never shows: "RewardAdFail"
    Skip,    // shows and is closed before the end: "RewardAdFail"
    Silent,  // shows and closes without any answer (a provider that never answers)
};

struct AdScript {
    AdOutcome outcome = AdOutcome::Reward;
    float seconds = 5;     // the video's length, in real time
    float clickAt = -1;    // a tap on the ad this many seconds in; negative: none
    float closeAfter = 1;  // a paid ad closes itself this long after paying
};

enum class AdEventKind { Shown, Clicked, Rewarded, Closed, Failed };

struct AdEvent {
    AdEventKind kind;
    std::string adType;
    std::string adSpot;
    int64_t frame = 0;
};

// The ad provider of the phone's side ("com.bridge.AdUtils"): `getInstance` hands out the ad
// object, whose `ShowAd(type, spot)` plays a short simulated video over the whole screen. The
// answer goes by message (SendMessage "RewardAdFinish" or "RewardAdFail") to the receiver object,
// found by name when the answer is sent, never in the frame of the show call. Shows asked for
// while one plays wait their turn. Everything here is state of the engine context.
class AdProviderStandIn {
public:
    static constexpr const char* kClassName = "com.bridge.AdUtils";
    static constexpr const char* kDefaultReceiver = "AndroidUtil";

    // The class as the Java-call layer resolves it.
    static std::shared_ptr<AndroidJavaStandIn> ClassStandIn();

    // Scripts: queued ones are taken one per show, then the default.
    static void Script(AdScript script);
    static void SetDefaultScript(AdScript script);
    static void SetReceiver(std::string objectName);

    // The player: a tap on the playing ad; the close button (before the end it skips the ad).
    static void TapAd();
    static void CloseAd();

    static int32_t GetInstanceCalls();
    static const std::vector<std::pair<std::string, std::string>>& ShowCalls();
    static const std::vector<AdEvent>& Events();
    static bool IsShowing();
    // The overlay's count-down line, empty when nothing plays.
    static std::string CountdownText();

    // Runs once a frame from the overlay's driver object.
    static void Tick(float unscaledDelta);
};

}  // namespace Engine
