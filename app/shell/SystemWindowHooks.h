#pragma once

#include <functional>

#include "app/shell/AppHooks.h"

namespace Pellimorne::App {

// What the agreement, web and update windows ask of the parts above the shell: the web-page
// manager's in-app view, the game manager's extra clicks and count-down, the server client's rank
// record. Those parts set the slots when they start; an unset slot does nothing.
struct SystemWindowHooks {
    static inline std::function<void()> CloseUrlInternal;
    static inline std::function<void()> TempHide;
    static inline std::function<void()> OpenYinsi;
    static inline std::function<void()> OpenYonghu;
    static inline std::function<void()> SendGameRankUserRequest;
    static inline std::function<void(bool)> SetCanClickExtra;
    static inline std::function<void()> TryOpenNormalCountDown;

    static void Call(const std::function<void()>& hook) {
        if (hook) hook();
    }
    // The level controller's second input gate and its count-down: a slot a test sets wins,
    // else the play manager's hooks reach the game.
    static void CanClickExtra(bool on) {
        if (SetCanClickExtra)
            SetCanClickExtra(on);
        else
            AppHooks::Play()->SetCanClickExtra(on);
    }
    static void NormalCountDown() {
        if (TryOpenNormalCountDown)
            TryOpenNormalCountDown();
        else
            AppHooks::Play()->TryOpenNormalCountDown();
    }
};

}  // namespace Pellimorne::App
