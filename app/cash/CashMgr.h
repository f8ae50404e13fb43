#pragma once

#include <cstdint>
#include <functional>

#include "framework/core/Singleton.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Pellimorne::AppComponent {

// Stand-in for the cash manager: the window limits it adds when the window manager starts, and
// the calls the play manager and the main window make. No request is sent and no reward window
// opens: a won level goes straight to the next, as without the full module. The reward and
// withdrawal flows replace the rest.
class CashMgr : public Framework::Singleton<CashMgr> {
public:
    using Action = std::function<void()>;

    // Limits each cash window to one open at a time.
    void SetUICountLimit();

    // The game-start requests of every level start.
    void GameStartRequest() { ++m_gameStartRequests; }
    // A won level: runs the next-level action (the level's red packet comes with the flows).
    void OnLevelSuccess(const Action& nextAction);
    void OnTirggerLuckPocket() { ++m_luckPockets; }

    // Main window: the cash button group shows only with the full module, fading in.
    void FreshMainBtn(Engine::GameObject* go);
    // Main window: the savings amount; nothing is known before a savings-box answer.
    void SetMainWindowStorageGold(Engine::Text* txt);
    // Main window: the 10-second claim countdown, "00:09" down to "00:00", then the red dot.
    void CheckCanClickDaiLingqu(Engine::Text* txt, Engine::Image* img);

    // Main window buttons; the windows they open come with the flows.
    void OnClickLuckyCrit() {}
    void OnClickStorage() {}
    void OnClickDaiLingQu(Engine::Text*, Engine::Image*) {}
    void OnClickInvite() {}
    void OnClick_OpenGetMoneyEveryDayWindow() {}
    void OnClickOpen_GetMoneyWatchAdsWindow() {}
    void OnClickBindID_Main() {}

    int32_t GameStartRequests() const { return m_gameStartRequests; }
    int32_t LevelSuccesses() const { return m_levelSuccesses; }
    int32_t LuckPockets() const { return m_luckPockets; }

private:
    int32_t m_gameStartRequests = 0;
    int32_t m_levelSuccesses = 0;
    int32_t m_luckPockets = 0;
    int32_t m_dailingquCount = 0;
    int32_t _dailingqudelta = 0;
};

}  // namespace Pellimorne::AppComponent
