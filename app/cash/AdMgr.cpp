/*
 * Shows rewarded videos through the scene's ad bridge and routes each answer back to the request
 * that asked. ShowReward packs the callbacks into a shared holder, which the bridge's success and
 * fail actions capture and m_pending points to. The holder's answered flag decides both whether an
 * answer still counts and whether a request is still waiting.
 */
#include "app/cash/AdMgr.h"

#include "app/shell/AndroidUtil.h"
#include "app/shell/AppBoot.h"
#include "app/shell/TimeComponent.h"
#include "app/shell/TimerComponent.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace Pellimorne::App {

using AppComponent::AppBoot;

// The callbacks of one request. `answered` makes the first answer the only one.
struct AdMgr::RewardHolder {
    Callback adReward;
    Callback adClose;
    Callback showError;
    bool answered = false;

    bool HasCallbacks() const { return adReward || adClose || showError; }

    // The flag is set before any callback runs, so a callback that asks for another video already
    // finds this request finished. A failure runs showError, then the same delayed close as a
    // reward.
    void Answer(bool rewarded) {
        if (answered) return;
        answered = true;
        Callback first = rewarded ? adReward : showError;
        if (first) first();
        // The close follows one second of game time later, on the app's timers, which outlive
        // scene changes and closed windows.
        if (!adClose) return;
        // Without a timer component the close runs at once instead of being lost.
        if (AppBoot::Timer() == nullptr) {
            adClose();
            return;
        }
        // The timer holds its own copy of the close callback, so it does not need the holder to
        // live through that second.
        AppBoot::Timer()->Post2Scale(
            Framework::Timer::TimerCallback([close = adClose](int32_t) { close(); }), 1.0f);
    }
};

void AdMgr::InitAd() {
    _androidUtil = Engine::FindObjectOfType<AndroidUtil>();
    Engine::Debug::Log("init ad");
    // Which bridge was found, as information: an error entry at every start would bury real ones.
    Engine::Debug::Log(_androidUtil.Get() != nullptr ? _androidUtil.Get()->GetGameObject()->Path()
                                                     : std::string("no ad bridge in the scene"));
    AndroidUtil::Init();
}

AndroidUtil* AdMgr::Bridge() {
    // A bridge that a scene change took away is looked up again.
    if (_androidUtil.Get() == nullptr && AndroidUtil::HasAdObject())
        _androidUtil = Engine::FindObjectOfType<AndroidUtil>();
    // Still null when the scene has no bridge; ShowReward then registers no answer actions.
    return _androidUtil.Get();
}

// The unnamed callbacks for load, start, end and click are dropped; only error, close and reward
// are kept.
void AdMgr::ShowReward(AdRewardRealSlotEnum, AdSlotEnum, Callback, Callback, Callback, Callback,
                       Callback showError, Callback adClose, Callback, Callback adReward) {
    ++m_rewardRequests;
    m_rewardAdStartTimeStamp = AppBoot::Time() != nullptr
                                   ? AppBoot::Time()->GetLocalTimeStampMillisecondsString()
                                   : std::string();
    if (s_storeRewardAdStart) s_storeRewardAdStart(m_rewardAdStartTimeStamp);

    auto holder = std::make_shared<RewardHolder>();
    holder->adReward = std::move(adReward);
    holder->adClose = std::move(adClose);
    holder->showError = std::move(showError);
    // Read before m_pending changes, so it describes the older request.
    const bool waiting = HasPendingReward() && m_pending->HasCallbacks();
    if (!holder->HasCallbacks() && waiting) {
        Engine::Debug::Log(
            "rewarded video without callbacks: the waiting request keeps its answer");
    } else if (AndroidUtil* bridge = Bridge()) {
        if (waiting) Engine::Debug::LogWarning("a waiting rewarded video request is replaced");
        m_pending = holder;
        // Both actions share one holder, so a failure that follows a reward finds it answered.
        bridge->SetSuccessAction([holder] { holder->Answer(true); });
        bridge->SetFailAction([holder] { holder->Answer(false); });
    }
    // Reached on every path, and last, so that the actions are in place before an answer can come.
    AndroidUtil::ShowAd("OneReward", "ad_guoguan");
}

bool AdMgr::HasPendingReward() const {
    return m_pending != nullptr && !m_pending->answered;
}

// A slot that was never set reads as None, and the lookup adds no entry.
AdMgr::AdState AdMgr::GetSlotState(AdSlotEnum slot) const {
    auto it = _slotAdState.find(slot);
    return it == _slotAdState.end() ? AdState::None : it->second;
}

const std::vector<std::string>& AdMgr::EcpmRmbYuan() {
    static const std::vector<std::string> ids = {"10000001", "10000002", "10000003", "10000004",
                                                 "10000005", "10000006", "10000007", "10000008",
                                                 "10000009", "10000010"};
    return ids;
}

}  // namespace Pellimorne::App
