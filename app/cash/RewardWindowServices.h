#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/cash/CashWindowSupport.h"

namespace Engine {
class Button;
class Text;
class UIView;
}  // namespace Engine

namespace Pellimorne::AppComponent {
class GetMoneyEveryDay_ItemData;
}

namespace Pellimorne::App {

// What the reward windows need of their neighbours: the board's second input gate, the scaled
// timers, locks and close step of the play manager's window services, the star pool, the banner,
// toasts and the error sound, and the cash manager's operations they call (a seam tests can
// watch; each goes to CashMgr unless a test replaces it).
namespace RewardWindowServices {

// The board's second input gate, the scaled click lock and the toast are the cash windows' own.
using CashWindowSupport::BtnClickDelay;
using CashWindowSupport::SetCanClickExtra;
using CashWindowSupport::Toast;
// Runs the action after the scaled seconds; returns the timer id (-1 without timers: at once).
int32_t PostScale(std::function<void()> action, float seconds);
// Starts the view's animated hide and runs the action 0.27 s of scaled time later.
void CloseUIView(Engine::UIView* view, std::function<void()> action);
// Puts every flying star token back into the play pool.
void DespawnStars();
// The reward windows' banner (the ad facade shows none).
void OpenBanner();
void RemoveBanner();
// The error sound; counted so callers can tell it played.
void ErrorSound();
int32_t ErrorSounds();

// The cash manager's operations the windows call.
void OnClickGetMoney_LuckyCrit(int32_t index, int32_t money, std::function<void()> onSuccess);
void OnClickGetMoney_Everyday(const std::string& key, const std::string& cash);
void OnClickWatchAds_DailyPick();
// Writes "今日剩余{0}次" with the remaining views; true while one remains.
bool CheckCanWatchDailyPickAds(Engine::Text* txt);
// One row per entry of the daily-pick answer, in the server's order.
std::vector<AppComponent::GetMoneyEveryDay_ItemData> GetDailyPickProductList();
void OnClickGetStorageGold(int32_t num);
void OnClickUserDividendGetMoney();
void OnClickInviteFriend();
// The withdrawal's binding windows.
void OpenBindWeChatWindow();
void OpenBindIDWindow();

// Replacements of the operations above, for tests that watch the calls; an empty slot goes to the
// cash manager.
struct Overrides {
    static inline std::function<void(int32_t, int32_t, std::function<void()>)>
        OnClickGetMoney_LuckyCrit;
    static inline std::function<void(const std::string&, const std::string&)>
        OnClickGetMoney_Everyday;
    static inline std::function<void()> OnClickWatchAds_DailyPick;
    static inline std::function<void(int32_t)> OnClickGetStorageGold;
    static inline std::function<void()> OnClickUserDividendGetMoney;
    static inline std::function<void()> OnClickInviteFriend;
    static inline std::function<void()> OpenBindWeChatWindow;
    static inline std::function<void()> OpenBindIDWindow;
    // Empties every slot and sets the error-sound count to 0.
    static void Reset();
};

}  // namespace RewardWindowServices

}  // namespace Pellimorne::App
