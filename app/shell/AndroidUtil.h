#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/android/AndroidJava.h"

// The one place that talks to the phone's ad code: one call to show an ad and the two messages by
// which the phone reports how it ended. The object it sits on survives scene loads.
class AndroidUtil : public Engine::Behaviour {
    PELLI_COMPONENT(AndroidUtil, "AndroidUtil")
public:
    using Action = std::function<void()>;

    static constexpr const char* kAdClass = "com.bridge.AdUtils";

    // Binds the phone's ad object once per run.
    static void Init();
    static void ShowAd(const std::string& adType, const std::string& adSpot);
    static bool HasAdObject() {
        return androidJavaObject.has_value() && !androidJavaObject->IsNull();
    }
    // Forgets the handles (a test's fresh run).
    static void ResetForTests();

    void SetSuccessAction(Action success) { _successAction = std::move(success); }
    void SetFailAction(Action close) { _failAction = std::move(close); }

    // The phone's messages; a message without a stored action does nothing.
    void RewardAdFinish();
    void RewardAdFail();

    // Kept from its first moment, so a scene change in the frame it was made in does not take the
    // pending actions with it.
    void Awake() override;
    bool ReceiveMessage(std::string_view method, const std::any& arg) override;

    Action _successAction;
    Action _failAction;

private:
    static inline std::optional<Engine::AndroidJavaClass> androidJavaClass;
    static inline std::optional<Engine::AndroidJavaObject> androidJavaObject;
    static inline Engine::Ref<AndroidUtil> s_live;
};
