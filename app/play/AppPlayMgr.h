#pragma once

#include <cstdint>

#include "app/shell/AppHooks.h"
#include "framework/core/Singleton.h"

namespace Pellimorne::App {

// Stand-in for the play manager: the hooks the start-up chain calls (IAppPlayHooks, registered by
// RegisterGameTypes) and the start gate. The gameplay itself (board, level controller, main
// window, pools, events) replaces the parts marked below.
class AppPlayMgr : public Framework::Singleton<AppPlayMgr>, public IAppPlayHooks {
public:
    void OnSingletonInit() override;

    // Start signals; play starts at every second one.
    void LoadMainSceneDone() override { TryStartGamePlay(); }
    void LogoWindowProgressDone() override { TryStartGamePlay(); }
    void CheckVersionWindowProgressDone() override { TryStartGamePlay(); }
    void TryStartGamePlay();
    // Starts play. Stand-in: the game itself is not built yet, so the starts are counted and the
    // main music is started.
    void StartGame();

    // Loads the app's object records; the splash procedure calls it on entering.
    void OnProcedureInitDone() override;
    // Closes and destroys the logo window with its exit animation.
    void CloseProcedureSplashWindow() override;
    void OnTableConfigPreReadFinish() override;
    void OnTableConfigDelayLoadFinish() override;
    // Stand-ins: the gameplay events, pools and tap effect come with the gameplay.
    void OnEnterProcedureAppPlay() override {}
    void OnLeaveProcedureAppPlay() override {}

    // Resets the decorative daily money pool ("MoneyTimer", "MoneyPool").
    void FreshMoneyPool() override;

    int32_t GameStarts() const { return m_gameStarts; }

private:
    int32_t _tryStartGamePlayTime = 0;
    int32_t _tryStartGuideTime = 0;
    double _moneyMaxPool = 20000;
    int32_t m_gameStarts = 0;
};

}  // namespace Pellimorne::App
