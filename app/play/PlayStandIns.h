#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Pellimorne::App {

// Stand-ins for what the board, the level controller and the level windows call in parts of the
// game that are built later: the ad facade's rewarded video and its countdown window. Each records
// its calls and otherwise does nothing; the later work fills them in behind the same calls.

// The ad facade's rewarded video and the idle-ad countdown window.
struct RewardAdStandIn {
    using Action = std::function<void()>;
    // Records the request and keeps its callbacks; no video plays, so none of them runs here.
    static void ShowReward(const std::string& realSlot, const std::string& slot, Action onLoadError,
                           Action onShowError, Action onClose, Action onReward) {
        (void)onLoadError;
        LastOnShowError = std::move(onShowError);
        LastOnClose = std::move(onClose);
        LastOnReward = std::move(onReward);
        ShowRewardSlots().push_back(realSlot + "/" + slot);
    }
    static inline Action LastOnShowError, LastOnClose, LastOnReward;
    static std::vector<std::string>& ShowRewardSlots() {
        static std::vector<std::string> slots;
        return slots;
    }
    // Opens the countdown window, which runs `whenDone` when its countdown ends; records it.
    static void OpenRewardCountDownWindow(Action whenDone) {
        ++CountDownWindowOpens;
        LastCountDownAction = std::move(whenDone);
    }
    static inline int32_t CountDownWindowOpens = 0;
    static inline Action LastCountDownAction;
};

}  // namespace Pellimorne::App
