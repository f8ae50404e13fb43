// The board's work for one tap on a full 10 x 10 board: find the groups, take the tapped group
// off, let the tiles fall, close the columns and find the groups again.
#include <benchmark/benchmark.h>

#include <random>

#include "app/play/BoardModel.h"

namespace {

std::vector<int32_t> Layout(uint32_t seed) {
    std::mt19937 engine(seed);
    auto colours = BoardModel::GenerateColours(10, 10, 50, 5, [&](int32_t min, int32_t max) {
        return std::uniform_int_distribution<int32_t>(min, max - 1)(engine);
    });
    for (auto& c : colours) c += 1;
    return colours;
}

void BM_OneTapOnAFullBoard(benchmark::State& state) {
    const auto layout = Layout(42);
    BoardModel board;
    board.Reset(10, 10);
    std::vector<BoardModel::Move> moves;
    moves.reserve(200);
    for (auto _ : state) {
        state.PauseTiming();
        board.Fill(layout);
        state.ResumeTiming();
        board.FindGroups();
        const int32_t group = board.ClearableGroups().begin()->first;
        auto cleared = board.RemoveGroup(group);
        moves.clear();
        board.Fall(moves);
        board.CloseColumns(moves);
        benchmark::DoNotOptimize(board.FindGroups());
        benchmark::DoNotOptimize(cleared.data());
    }
}
BENCHMARK(BM_OneTapOnAFullBoard);

void BM_GenerateLayout(benchmark::State& state) {
    uint32_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(Layout(seed++));
}
BENCHMARK(BM_GenerateLayout);

}  // namespace

// --- A frame of the main scene with a full board mid-clear, drawn by the software renderer ---

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/play/BlockMgr.h"
#include "app/play/EntityTableConfig.h"
#include "app/play/GameTypes.h"
#include "app/play/GameplayPools.h"
#include "app/shell/AppBoot.h"
#include "app/shell/CompanyLogoWindow.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/GameObjectPoolComponent.h"
#include "app/shell/TableConfigComponent.h"
#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tweens.h"
#include "framework/content/Assets.h"
#include "framework/core/FrameworkConstant.h"
#include "framework/pool/PrefabPool.h"
#include "framework/pool/SpawnPool.h"
#include "framework/ui/UIManager.h"

namespace {

using Pellimorne::AppComponent::AppBoot;

// Boots the shipped game headless to play, with the gameplay pools made at once; false when the
// built content is missing.
bool BootGame() {
    static bool booted = false, ok = false;
    if (booted) return ok;
    booted = true;
    const std::string data = std::filesystem::temp_directory_path() / "blokora-bench-board";
    std::filesystem::remove_all(data);
    Engine::Application::SetDataDirectory(data);
    Engine::Application::SetContentDirectory(BLOKORA_CONTENT_DIR);
    Engine::Application::SetStreamingAssetsDirectory(BLOKORA_BINARY_DIR "/app/StreamingAssets");
    Engine::Debug::SetConsoleOutput(false);
    Engine::Screen::SetResolution(1080, 1920);
    Pellimorne::App::RegisterGameTypes();
    if (!Engine::RenderSystem::Start(true)) return false;
    if (!Engine::SceneManager::LoadBuildListFromContent()) return false;
    Engine::SceneManager::LoadScene(0);
    for (int i = 0; i < 900 && !BlockMgr::Instance(); ++i) Engine::Player::Step(1.0f / 30);
    for (int i = 0; i < 60; ++i) Engine::Player::Step(1.0f / 30);
    if (!BlockMgr::Instance() || !AppBoot::Pool() || !AppBoot::TableConfig()) return false;
    Pellimorne::Framework::UI::UIManager::CloseAndDestroyUIWindow<
        Pellimorne::App::CompanyLogoWindow>(false);
    auto* group = AppBoot::Pool()->AutoInitNewPoolGroup(Pellimorne::App::GameplayPools::kGroupName);
    static std::vector<std::shared_ptr<Engine::GameObjectAsset>> templates;
    using Path = Pellimorne::Framework::FrameworkConstant::AssetPath;
    for (const auto& row : AppBoot::TableConfig()->GetAll<Pellimorne::App::EntityTableConfig>()) {
        const std::string path = row->FolderName() == "Prefab"
                                     ? Path::GetUIItemPrefab(row->AssetsName())
                                     : Path::GetUIEffect(row->AssetsName());
        auto request = vaxo::Assets::LoadAsset(path, Engine::GameObjectAsset::StaticType());
        auto asset = request ? request->GetAsset<Engine::GameObjectAsset>() : nullptr;
        if (!asset || !asset->root) return false;
        templates.push_back(asset);
        if (!group->HasPrefabPool(row->AssetsName()))
            group->CreatePrefabPool(
                std::make_shared<Gorsewick::PrefabPool>(asset->root->GetTransform()));
    }
    ok = true;
    return ok;
}

// A full board on a fixed seed, its drop-in finished, with its largest group starting to clear.
int32_t StartMidClear(std::mt19937& engine) {
    // The bursts of an earlier clear end first.
    for (int i = 0; i < 70; ++i) Engine::Player::Step(1.0f / 60);
    BlockMgr* board = BlockMgr::Instance();
    BlockMgr::SetRandomRange([&](int32_t min, int32_t max) {
        return max <= min ? min : std::uniform_int_distribution<int32_t>(min, max - 1)(engine);
    });
    engine.seed(7);
    AppBoot::DataRecord()->SetInt("PlayerLevelCount", 120);
    board->Init();
    board->CreateBlock(board->GenerateBlockArray(10, 10), nullptr);
    Engine::Tweens::KillAll(true);
    board->GetCanClearBlocks();
    int32_t largest = 0;
    size_t size = 0;
    for (const auto& [id, tiles] : board->Model().ClearableGroups())
        if (tiles.size() > size) size = tiles.size(), largest = id;
    board->SetCanClick(true);
    board->ClearBlocks(largest, false);
    BlockMgr::SetRandomRange(nullptr);
    return static_cast<int32_t>(size);
}

// The whole screen drawn again: the background, the board panel, 100 tiles (some gone) and the
// bursts of the first cleared tiles, 0.2 s into the clear.
void BM_FrameOfAFullBoardMidClear_Whole(benchmark::State& state) {
    if (!BootGame()) {
        state.SkipWithError("the game's built content is missing");
        return;
    }
    std::mt19937 engine;
    const int32_t size = StartMidClear(engine);
    for (int i = 0; i < 12; ++i) Engine::Player::Step(1.0f / 60);
    for (auto _ : state) {
        Engine::RenderSystem::Invalidate();
        Engine::RenderSystem::RenderFrame();
    }
    state.counters["group"] = size;
}
BENCHMARK(BM_FrameOfAFullBoardMidClear_Whole)->Unit(benchmark::kMillisecond);

// The frames of a clear as the game runs them: one 60 Hz step of the game (tweens, bursts, timers)
// and the frame drawn by the renderer, which redraws only what moved. The clear restarts every
// 0.4 s, outside the timing.
void BM_FrameOfAFullBoardMidClear_Playing(benchmark::State& state) {
    if (!BootGame()) {
        state.SkipWithError("the game's built content is missing");
        return;
    }
    std::mt19937 engine;
    int32_t frame = 0;
    for (auto _ : state) {
        if (frame++ % 24 == 0) {
            state.PauseTiming();
            StartMidClear(engine);
            Engine::Player::Step(1.0f / 60);
            Engine::RenderSystem::RenderFrame();
            state.ResumeTiming();
        }
        Engine::Player::Step(1.0f / 60);
        Engine::RenderSystem::RenderFrame();
    }
}
BENCHMARK(BM_FrameOfAFullBoardMidClear_Playing)->Unit(benchmark::kMillisecond);

}  // namespace
