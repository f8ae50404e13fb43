// The in-level guide in the booted game: presses on level 1 go to the guide's tap step, a guide
// that ends before its closing step gives the presses back to the board, and a tap step with no
// group to point at moves on instead of holding the level.
#include <gtest/gtest.h>

#include <string>

#include "app/net/NetData.h"
#include "app/play/Block.h"
#include "app/play/BlockMgr.h"
#include "app/play/GameMgr.h"
#include "app/play/GuideSystem.h"
#include "app/play/MainWindow.h"
#include "app/shell/AppBoot.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/ShellTestSupport.h"
#include "framework/core/RandomService.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {
namespace {

using AppComponent::AppBoot;

class InLevelGuideTest : public Testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        NetData::ResetForTests();
        Framework::RandomService::SetSeed(20261226u);
    }
    void TearDown() override {
        GuideSystem::Release();
        GameTest::TearDown();
    }
    static int Step() {
        GuideSystem* g = GuideSystem::Instance();
        return g->IsStart() && g->CurrentGuideData() ? g->CurrentGuideData()->Id() : -1;
    }
    // Boots a new player to level 1 with the guide at its tap step.
    void StartToTapStep() {
        BootToPlay();
        ASSERT_TRUE(StepUntil(
            [] { return Framework::UI::UIManager::GetUI<MainWindow>() != nullptr && Step() == 1; },
            1200));
        Play(1);
    }
    // A tile of a clearable group other than the marked one.
    static Block* OtherGroupTile() {
        BlockMgr* board = BlockMgr::Instance();
        const int32_t marked = GuideSystem::Instance()->block.Get()->GroupId();
        for (const auto& [id, tiles] : board->Model().ClearableGroups()) {
            if (id == marked) continue;
            const int32_t cell = board->Model().CellOf(tiles.front());
            return board->GetBlock(cell / board->BlocksCol(), cell % board->BlocksCol());
        }
        return nullptr;
    }
    // A finger on the tile, as the engine hands it over.
    static void Press(Block* b) { b->OnMouseDown(); }
    bool Logged(const std::string& text) const {
        for (const auto& e : m_errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(InLevelGuideTest, AGuideEndingBeforeItsClosingStepGivesThePressesBackToTheBoard) {
    StartToTapStep();
    ASSERT_NE(GuideSystem::Instance()->block.Get(), nullptr);
    EXPECT_TRUE(GameMgr::Instance()->IsNewplayer());
    Block* other = OtherGroupTile();
    ASSERT_NE(other, nullptr);
    const int tiles = BlockMgr::Instance()->BlockCount();
    Press(other);
    Play(1);
    EXPECT_EQ(BlockMgr::Instance()->BlockCount(), tiles) << "the tap step holds other groups";

    // An early end, as a row naming a missing next step gives.
    GuideSystem::Instance()->EndGuide();
    EXPECT_FALSE(GameMgr::Instance()->IsNewplayer());
    EXPECT_FALSE(AppBoot::DataRecord()->GetBool("IsNewplayer", true));
    EXPECT_TRUE(Logged("ended with the new-player mode on"));
    Press(other);
    ASSERT_TRUE(StepUntil([&] { return BlockMgr::Instance()->BlockCount() < tiles; }, 90))
        << "the press clears its group again";
}

TEST_F(InLevelGuideTest, ATapStepWithNoGroupToPointAtMovesOn) {
    StartToTapStep();
    BlockMgr::Instance()->ClearAllBlocks();
    ASSERT_TRUE(StepUntil([] { return BlockMgr::Instance()->BlockCount() == 0; }, 300));
    // The step asked again on a board without groups.
    GuideSystem::Instance()->ClickBlock();
    EXPECT_TRUE(Logged("no clearable group for the tap step"));
    EXPECT_NE(Step(), 1);
}

}  // namespace
}  // namespace Pellimorne::App
