#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "app/play/GameTypes.h"
#include "app/shell/AppBoot.h"
#include "app/shell/FsmComponent.h"
#include "engine/Application.h"
#include "engine/Player.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "engine/net/WebRequest.h"
#include "framework/core/IProcedureManager.h"
#include "framework/data/DataTestSupport.h"

namespace Pellimorne::App::Testing {

// 2026-03-02 10:00 in the game's time zone (UTC+8).
constexpr int32_t kLocalOffset = 8 * 3600;
inline const int64_t kMorning = Engine::WallClock::FromFields(2026, 3, 2, 2, 0, 0);

// The shipped game in this process: every library registered, the content contentc built, a
// fresh persistent folder, a fixed clock and the console captured. Boot() loads the launch scene.
class GameTest : public Framework::Testing::DataTest {
protected:
    void SetUp() override {
        setenv("LANG", "zh_CN.UTF-8", 1);
        DataTest::SetUp();
        Engine::Application::SetStreamingAssetsDirectory(BLOKORA_BINARY_DIR "/app/StreamingAssets");
        Engine::WallClock::SetFixed(kMorning, kLocalOffset);
        Engine::Network::SetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        RegisterGameTypes();
    }

    // Loads the launch scene; the root object wakes at once and starts at the next frame.
    AppComponent::AppBoot* Boot() {
        EXPECT_TRUE(Engine::SceneManager::LoadBuildListFromContent());
        Engine::SceneManager::LoadScene(0);
        AppComponent::AppBoot* boot = AppComponent::AppBoot::ExistingInstance();
        EXPECT_NE(boot, nullptr);
        return boot;
    }

    // Frames of `dt` seconds until the test holds (true) or the frames run out (false).
    static bool StepUntil(const std::function<bool()>& done, int maxFrames = 900,
                          float dt = 1.0f / 30) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Engine::Player::Step(dt);
        }
        return done();
    }
    // Seconds of game time in frames the engine does not clamp.
    static void Play(float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) Engine::Player::Step(0.25f);
    }

    static std::string CurrentProcedure() {
        auto* fsm = AppComponent::AppBoot::Fsm();
        auto* machine = fsm ? fsm->GetFsm<Framework::Procedure::IProcedureManager>() : nullptr;
        auto* state = machine ? machine->CurrentState() : nullptr;
        return state ? std::string(state->GetTypeInfo().name) : std::string();
    }

    // Boots and plays until the chain has reached its last procedure.
    AppComponent::AppBoot* BootToPlay() {
        AppComponent::AppBoot* boot = Boot();
        EXPECT_TRUE(StepUntil([] { return CurrentProcedure() == "ProcedureAppPlayLaunch"; }));
        return boot;
    }
};

}  // namespace Pellimorne::App::Testing
