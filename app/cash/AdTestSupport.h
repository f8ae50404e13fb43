#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cash/AdMgr.h"
#include "app/shell/AndroidUtil.h"
#include "app/shell/AppData.h"
#include "app/shell/AppHooks.h"
#include "app/shell/AudioMgr.h"
#include "app/shell/ShellTestSupport.h"
#include "engine/Player.h"
#include "engine/android/AdProviderStandIn.h"

namespace Pellimorne::App::Testing {

// The shipped game booted to play with no gameplay started, the ad facade bound to the bridge at
// the tables' pre-read as the play manager binds it. Tests drive the phone's ad provider.
class AdTest : public GameTest {
protected:
    struct NoPlay final : IAppPlayHooks {
        void LoadMainSceneDone() override {}
        void LogoWindowProgressDone() override {}
        void CheckVersionWindowProgressDone() override {}
        void OnProcedureInitDone() override { AppData::LoadAppDatas(); }
        void CloseProcedureSplashWindow() override {}
        void OnTableConfigPreReadFinish() override {
            AudioMgr::ApplyAudioNames();
            AdMgr::Instance()->InitAd();
            AppData::OnTablePreReadDone();
        }
        void OnTableConfigDelayLoadFinish() override { AppData::OnTableDelayReadDone(); }
        void OnEnterProcedureAppPlay() override {}
        void OnLeaveProcedureAppPlay() override {}
        void FreshMoneyPool() override {}
    };
    static inline NoPlay s_noPlay;

    void SetUp() override {
        GameTest::SetUp();
        AndroidUtil::ResetForTests();
        AdMgr::ResetInstance();
        AppHooks::SetPlay([] { return &s_noPlay; });
        BootToPlay();
    }

    // Game seconds in frames of 0.1 s.
    static void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) Engine::Player::Step(0.1f);
    }
};

}  // namespace Pellimorne::App::Testing
