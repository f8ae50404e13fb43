#include "app/shell/AndroidUtil.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"

void AndroidUtil::Init() {
    if (androidJavaClass) return;
    androidJavaClass.emplace(kAdClass);
    androidJavaObject = androidJavaClass->CallStaticObject("getInstance");
}

void AndroidUtil::ShowAd(const std::string& adType, const std::string& adSpot) {
    if (!androidJavaObject) {
        Engine::Debug::LogError("ShowAd before the ad bridge was bound");
        return;
    }
    androidJavaObject->Call("ShowAd", adType, adSpot);
}

void AndroidUtil::ResetForTests() {
    androidJavaClass.reset();
    androidJavaObject.reset();
}

void AndroidUtil::RewardAdFinish() {
    if (_successAction) {
        Action run = _successAction;
        run();
    }
}

void AndroidUtil::RewardAdFail() {
    if (_failAction) {
        Action run = _failAction;
        run();
    }
}

void AndroidUtil::Awake() {
    // A start after a restart loads the launch scene again: the bridge kept from the first start
    // stays the one the phone answers, with any action it holds.
    if (AndroidUtil* live = s_live.Get(); live != nullptr && live != this) {
        Engine::Destroy(GetGameObject());
        return;
    }
    s_live = this;
    Engine::DontDestroyOnLoad(GetGameObject());
}

bool AndroidUtil::ReceiveMessage(std::string_view method, const std::any&) {
    if (method == "RewardAdFinish") {
        RewardAdFinish();
        return true;
    }
    if (method == "RewardAdFail") {
        RewardAdFail();
        return true;
    }
    return false;
}
