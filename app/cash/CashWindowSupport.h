#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Button;
}

namespace Pellimorne::Framework::Event {
class AppEventArgs;
}

namespace Pellimorne::App::CashWindowSupport {

// What the withdrawal and reward-pocket windows need of the parts around them: the board's second
// input gate (the game manager lives above this library, reached through the shell's hooks),
// scaled one-shot timers, the timed click guard on scaled time, toasts, sounds and the app's
// events.

// The level controller's second input gate (GameMgr.CanClickExtra).
void SetCanClickExtra(bool value);

// Gives the board its taps back unless a window that holds them off is still open (the
// withdrawal, reward-pocket, lucky-crit, daily-pick, savings and friend-dividend windows): the
// bind windows close over one of those, or over none when it closed beneath them.
void ReleaseBoardIfNoCashWindow();

// Runs f once, `seconds` of scaled time from now; the timer's id, or -1 without a timer module.
int32_t PostScale(std::function<void()> f, float seconds);

// Makes the button not interactable for `seconds` of scaled time.
void BtnClickDelay(Engine::Button* button, float seconds);

// A 2-second toast.
void Toast(const std::string& text);

// A one-shot sound of the catalogue by its play method's name ("Sound_22", "Sound_23",
// "Sound_25"); the names played are kept for the tests.
void PlaySound(const std::string& name);
inline std::vector<std::string> s_soundsPlayed;

// Fires an app event through the event module.
void Fire(Framework::Event::AppEventArgs* e);
// Fires RefreshUseInfoDataEventArgs: the windows that show the balances redraw.
void FireRefreshUseInfoData();

}  // namespace Pellimorne::App::CashWindowSupport
