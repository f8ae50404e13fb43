// One idle frame of the game at play: the main window over a full level-1 board, nothing moving,
// drawn by the software renderer at 1080 x 1920 every frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/play/BlockMgr.h"
#include "app/play/GameMgr.h"
#include "app/play/GameTypes.h"
#include "app/play/GuideSystem.h"
#include "app/play/MainWindow.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "engine/net/WebRequest.h"
#include "engine/render/RenderSystem.h"
#include "framework/data/ClientSecrets.h"
#include "framework/ui/UIManager.h"

namespace {

bool AtPlay() {
    BlockMgr* board = BlockMgr::Instance();
    GameMgr* level = GameMgr::Instance();
    return Pellimorne::Framework::UI::UIManager::GetUI<Pellimorne::App::MainWindow>() != nullptr &&
           board != nullptr && level != nullptr && board->BlockCount() > 0 && !board->IsMove() &&
           level->CanClick();
}

// Boots the shipped game headless into a fresh data folder and plays to the first level.
bool BootToPlay() {
    char pattern[] = "/tmp/blokora-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return false;
    Engine::Application::SetDataDirectory(pattern);
    Engine::Application::SetContentDirectory(BLOKORA_CONTENT_DIR);
    Engine::Application::SetStreamingAssetsDirectory(BLOKORA_BINARY_DIR "/app/StreamingAssets");
    Pellimorne::Framework::ClientSecrets::Reload();
    Engine::Debug::SetConsoleOutput(false);
    Engine::WallClock::SetFixed(Engine::WallClock::FromFields(2026, 3, 2, 2, 0, 0), 8 * 3600);
    Engine::Network::SetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Pellimorne::App::RegisterGameTypes();
    if (!Engine::RenderSystem::Start(true)) return false;
    Engine::RenderSystem::SetDrawEveryFrame(true);
    if (!Engine::SceneManager::LoadBuildListFromContent()) return false;
    Engine::SceneManager::LoadScene(0);
    for (int i = 0; i < 1500 && !AtPlay(); ++i) Engine::Player::Step(1.0f / 30);
    // A new player's first level opens with the guide: skip it, as its button does.
    if (Pellimorne::App::GuideSystem::Instance()->IsStart())
        Pellimorne::App::GuideSystem::Instance()->ForbidGoToSomeGuide(
            Pellimorne::App::GuideSystem::kSkipToGuide);
    for (int i = 0; i < 300 && Pellimorne::App::GuideSystem::Instance()->IsStart(); ++i)
        Engine::Player::Step(1.0f / 30);
    // Let the score count-up and the entry animations finish.
    for (int i = 0; i < 90; ++i) Engine::Player::Step(1.0f / 30);
    return AtPlay();
}

void BM_MainWindowIdleFrame(benchmark::State& state) {
    static const bool ready = BootToPlay();
    if (!ready) {
        state.SkipWithError("the game did not reach play");
        return;
    }
    for (auto _ : state) Engine::Player::Step(1.0f / 30);
}
BENCHMARK(BM_MainWindowIdleFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
