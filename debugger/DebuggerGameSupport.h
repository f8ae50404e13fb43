#pragma once

// Boots the shipped game headless into a fresh data folder and plays to the first level, for the
// debugger's drawing test and benchmark (they link the game's libraries).

#include <cstdlib>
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

namespace Pellimorne::Debugger::Testing {

inline bool GameAtPlay() {
    BlockMgr* board = BlockMgr::Instance();
    GameMgr* level = GameMgr::Instance();
    return Framework::UI::UIManager::GetUI<App::MainWindow>() != nullptr && board != nullptr &&
           level != nullptr && board->BlockCount() > 0 && !board->IsMove() && level->CanClick();
}

inline bool BootGameToPlay() {
    char pattern[] = "/tmp/blokora-debugger-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return false;
    Engine::Application::SetDataDirectory(pattern);
    Engine::Application::SetContentDirectory(BLOKORA_CONTENT_DIR);
    Engine::Application::SetStreamingAssetsDirectory(BLOKORA_BINARY_DIR "/app/StreamingAssets");
    Framework::ClientSecrets::Reload();
    Engine::Debug::SetConsoleOutput(false);
    Engine::WallClock::SetFixed(Engine::WallClock::FromFields(2026, 3, 2, 2, 0, 0), 8 * 3600);
    Engine::Network::SetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    App::RegisterGameTypes();
    if (!Engine::RenderSystem::Start(true)) return false;
    if (!Engine::SceneManager::LoadBuildListFromContent()) return false;
    Engine::SceneManager::LoadScene(0);
    for (int i = 0; i < 1500 && !GameAtPlay(); ++i) Engine::Player::Step(1.0f / 30);
    // A new player's first level opens with the guide: skip it, as its button does.
    if (App::GuideSystem::Instance()->IsStart())
        App::GuideSystem::Instance()->ForbidGoToSomeGuide(App::GuideSystem::kSkipToGuide);
    for (int i = 0; i < 300 && App::GuideSystem::Instance()->IsStart(); ++i)
        Engine::Player::Step(1.0f / 30);
    // Let the score count-up and the entry animations finish.
    for (int i = 0; i < 90; ++i) Engine::Player::Step(1.0f / 30);
    return GameAtPlay();
}

}  // namespace Pellimorne::Debugger::Testing
