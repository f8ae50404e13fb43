/*
 * Boots the game for tests that drive the board directly, and records what the board reports.
 * SetUp installs a seeded random source and passive play hooks, boots, builds the pools and then
 * subscribes to the gameplay events. A test usually calls Build for a known layout, acts on board,
 * and calls Run to let game time pass. Handlers meanwhile append to seen, stamped with clock, and
 * the helpers at the end turn the board, the events and the sounds into values that are easy to
 * compare.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/play/Block.h"
#include "app/play/BlockMgr.h"
#include "app/play/EntityTableConfig.h"
#include "app/play/EntityTableConfigCategory.h"
#include "app/play/GameMgr.h"
#include "app/play/GameplayEventArgs.h"
#include "app/play/GameplayPools.h"
#include "app/shell/AppBoot.h"
#include "app/shell/AppData.h"
#include "app/shell/AppHooks.h"
#include "app/shell/AudioMgr.h"
#include "app/shell/CompanyLogoWindow.h"
#include "app/shell/EventComponent.h"
#include "app/shell/GameObjectPoolComponent.h"
#include "app/shell/ShellTestSupport.h"
#include "app/shell/TableConfigComponent.h"
#include "engine/Asset.h"
#include "engine/Player.h"
#include "engine/audio/AudioSystem.h"
#include "engine/tween/Tweens.h"
#include "framework/content/Assets.h"
#include "framework/core/FrameworkConstant.h"
#include "framework/pool/PrefabPool.h"
#include "framework/pool/SpawnPool.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App::Testing {

// One gameplay event as a test saw it: its name, its payload and the game time it arrived.
struct SeenEvent {
    std::string name;
    // What a and b carry depends on the event and is set by the Listen calls in SetUp; completing
    // level 3 gives a = 1 and b = 3. Unused ones stay 0.
    int32_t a = 0;
    int32_t b = 0;
    // Run advances the clock after each step, so an event raised during the first step after Build
    // carries 0.
    float at = 0;
};

// The shipped game booted to play, with the gameplay pools made from the entity table the way the
// play manager makes them (synchronously here), the board and the level controller of the main
// scene, and every gameplay event recorded.
class BoardTest : public GameTest {
protected:
    // Start-up hooks that start no play: the test drives the board alone.
    struct NoPlay final : IAppPlayHooks {
        void LoadMainSceneDone() override {}
        void LogoWindowProgressDone() override {}
        void CheckVersionWindowProgressDone() override {}
        // This hook and the two table hooks pass on to AppData and AudioMgr, so the data is still
        // loaded; the others stay empty so that nothing starts play.
        void OnProcedureInitDone() override { AppData::LoadAppDatas(); }
        void CloseProcedureSplashWindow() override {}
        void OnTableConfigPreReadFinish() override {
            AudioMgr::ApplyAudioNames();
            AppData::OnTablePreReadDone();
        }
        void OnTableConfigDelayLoadFinish() override { AppData::OnTableDelayReadDone(); }
        void OnEnterProcedureAppPlay() override {}
        void OnLeaveProcedureAppPlay() override {}
        void FreshMoneyPool() override {}
    };
    // Static, because the lambda given to SetPlay captures nothing and hands out this address.
    static inline NoPlay s_noPlay;

    void TearDown() override {
        // Takes the seeded source out of BlockMgr, where it was set through a static call, so that
        // it does not outlast the test.
        BlockMgr::SetRandomRange(nullptr);
        GameTest::TearDown();
    }
    void SetUp() override {
        GameTest::SetUp();
        Engine::AudioSystem::ClearHeard();
        // Boards and hints from a fixed seed.
        auto engine = std::make_shared<std::mt19937>(20261226u);
        // The engine is shared through a pointer, so copies of the lambda continue one sequence
        // instead of each restarting it.
        BlockMgr::SetRandomRange([engine](int32_t min, int32_t max) {
            // max is exclusive here but inclusive for the distribution, hence max - 1: a call with
            // (0, 4) gives 0 to 3. An empty range returns min without a draw, as the distribution
            // needs its lower bound not above its upper one.
            return max <= min ? min : std::uniform_int_distribution<int32_t>(min, max - 1)(*engine);
        });
        // Has to come before BootToPlay, so that the boot already finds these hooks.
        AppHooks::SetPlay([] { return &s_noPlay; });
        BootToPlay();
        // The start window gives way to play, as the play manager's start does.
        Framework::UI::UIManager::CloseAndDestroyUIWindow<CompanyLogoWindow>(false);
        MakePools();
        board = BlockMgr::Instance();
        game = ::GameMgr::Instance();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(game, nullptr);
        // Subscribed after the boot, so seen holds nothing from start-up. Each lambda returns the
        // pair that is stored as a and b.
        Listen<LevelStartEventArgs>("LevelStart", [](auto* e) { return std::pair{e->Level, 0}; });
        Listen<LevelFinishEventArgs>("LevelFinish", [](auto* e) {
            return std::pair{e->IsComplete ? 1 : 0, e->Level};
        });
        Listen<StartClearBlockGruopEventArgs>("StartClear", [](auto* e) {
            return std::pair{e->ClearNumber, 0};
        });
        Listen<FinishClearBlockGruopEventArgs>("FinishClear", [](auto* e) {
            return std::pair{e->ClearNumber, 0};
        });
        Listen<FinishMoveBlockEventArgs>("FinishMove", [](auto*) { return std::pair{0, 0}; });
        Listen<DontHaveCanClearBlockEventArgs>("DontHave", [](auto* e) {
            return std::pair{e->Count, e->IsNoneBlocks ? 1 : 0};
        });
        Listen<ClickBlockEventArgs>("ClickBlock", [](auto* e) {
            // -1 stands for a click event without a block.
            return std::pair{e->Block ? e->Block->GroupId() : -1, 0};
        });
        Listen<ClickBlockInGuideEventArgs>("ClickBlockInGuide", [](auto* e) {
            return std::pair{e->GroupId, 0};
        });
    }

    void MakePools() {
        auto* group =
            AppComponent::AppBoot::Pool()->AutoInitNewPoolGroup(GameplayPools::kGroupName);
        ASSERT_NE(group, nullptr);
        auto rows = AppComponent::AppBoot::TableConfig()->GetAll<EntityTableConfig>();
        ASSERT_FALSE(rows.empty());
        for (const auto& row : rows) {
            // The folder column picks the path: "Prefab" rows are UI items and the rest are
            // effects.
            const std::string path =
                row->FolderName() == "Prefab"
                    ? Framework::FrameworkConstant::AssetPath::GetUIItemPrefab(row->AssetsName())
                    : Framework::FrameworkConstant::AssetPath::GetUIEffect(row->AssetsName());
            auto request = vaxo::Assets::LoadAsset(path, Engine::GameObjectAsset::StaticType());
            auto asset = request ? request->GetAsset<Engine::GameObjectAsset>() : nullptr;
            ASSERT_TRUE(asset && asset->root) << "no template " << path;
            // Holds a reference to the asset whose root the pool is built from, until the fixture
            // is destroyed after TearDown.
            templates.push_back(asset);
            // An asset name that already has a pool, for instance from an earlier row, gets no
            // second one.
            if (!group->HasPrefabPool(row->AssetsName()))
                group->CreatePrefabPool(
                    std::make_shared<Gorsewick::PrefabPool>(asset->root->GetTransform()));
        }
    }

    template <class E, class F>
    void Listen(const std::string& name, F payload) {
        // The subscription is for E's own id, which is what makes the cast to E* below valid. The
        // payload is read while the event is being delivered, so seen keeps plain values and no
        // pointer to the event.
        AppComponent::AppBoot::Event()->Subscribe(
            E::EventId(),
            [this, name, payload](const std::any&, Framework::Event::AppEventArgs* e) {
                auto [a, b] = payload(static_cast<E*>(e));
                seen.push_back({name, a, b, clock});
            });
    }

    // Steps frames of `dt` for `seconds` of game time, keeping the test's clock.
    void Run(float seconds, float dt = 1.0f / 60) {
        // Rounded, because the float division can land just beside a whole number: 1.2 seconds at
        // 1/60 is 72 steps. Time passes in whole steps, so the clock may differ slightly from the
        // seconds asked for.
        const long steps = std::lround(seconds / dt);
        for (long i = 0; i < steps; ++i) {
            Engine::Player::Step(dt);
            clock += dt;
        }
    }

    // A board of known kinds, drawn as text rows of digits (Block table ids), landed and armed.
    void Build(const std::vector<std::string>& rows) {
        // Only digits are meaningful here; a '.' as drawn by Picture would become the id -2.
        std::vector<int32_t> ids;
        for (const auto& r : rows)
            for (char c : r) ids.push_back(c - '0');
        // The size is set before CreateBlock and taken from the first row, so all rows must be
        // equally long.
        board->SetBlocksRow(static_cast<int32_t>(rows.size()));
        board->SetBlocksCol(static_cast<int32_t>(rows[0].size()));
        board->CreateBlock(ids, [this] { ++landed; });
        board->GetCanClearBlocks();
        board->SetIsStart(true);
        board->SetCanClick(true);
        // Lets the landing play out; the events it raised are then dropped and the clock restarts,
        // so a test sees only what follows. landed is not reset and counts across several builds.
        Run(1.2f);
        seen.clear();
        clock = 0;
    }

    std::vector<std::string> Picture() const {
        std::vector<std::string> rows;
        for (int32_t r = 0; r < board->BlocksRow(); ++r) {
            std::string line;
            for (int32_t c = 0; c < board->BlocksCol(); ++c) {
                Block* b = board->GetBlock(r, c);
                // One character per cell, so only kinds 0 to 9 read back as digits; a cell without
                // a block shows '.'.
                line += b ? static_cast<char>('0' + b->Data().BlockValue()) : '.';
            }
            rows.push_back(line);
        }
        return rows;
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : seen) names.push_back(e.name);
        return names;
    }
    // The sounds started since the last ClearHeard, by their catalogue names ("s_four").
    static std::vector<std::string> Heard() {
        struct Name {
            const char* name;
            const std::optional<std::string>* path;
        };
        // The table stores pointers to the optionals, not their values, so each call compares
        // against the paths set at that moment.
        static const Name names[] = {{"s_clearBlock", &AudioMgr::s_clearBlock},
                                     {"s_four", &AudioMgr::s_four},
                                     {"s_five", &AudioMgr::s_five},
                                     {"s_six", &AudioMgr::s_six},
                                     {"s_seven", &AudioMgr::s_seven},
                                     {"s_eight", &AudioMgr::s_eight},
                                     {"s_dianjianniu", &AudioMgr::s_dianjianniu},
                                     {"s_guankatiaofen", &AudioMgr::s_guankatiaofen},
                                     {"s_levelComplete2", &AudioMgr::s_levelComplete2}};
        std::vector<std::string> heard;
        for (const auto& h : Engine::AudioSystem::Heard()) {
            if (h.kind != Engine::HeardSound::Kind::Play) continue;
            // A clip that matches no catalogue entry is listed under its own clip name.
            std::string name = h.clip;
            for (const Name& n : names)
                if (n.path->has_value() && std::filesystem::path(**n.path).stem() == h.clip)
                    name = n.name;
            heard.push_back(name);
        }
        return heard;
    }
    long Count(const std::string& name) const {
        return std::count_if(seen.begin(), seen.end(),
                             [&](const SeenEvent& e) { return e.name == name; });
    }
    // Returns the first match or null. The pointer goes into seen, so it must not be kept across a
    // Run or Build, which can grow or clear that vector.
    const SeenEvent* Find(const std::string& name) const {
        for (const auto& e : seen)
            if (e.name == name) return &e;
        return nullptr;
    }

    // Both managers are borrowed from their Instance calls in SetUp, which stops the test if
    // either is null.
    BlockMgr* board = nullptr;
    ::GameMgr* game = nullptr;
    std::vector<SeenEvent> seen;
    std::vector<std::shared_ptr<Engine::GameObjectAsset>> templates;
    // Game seconds stepped by Run since SetUp or the last Build; stepping the player directly does
    // not advance it.
    float clock = 0;
    int landed = 0;
};

}  // namespace Pellimorne::App::Testing
