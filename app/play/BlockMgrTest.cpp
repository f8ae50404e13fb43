// The board in the main scene: tiles from the real templates and pools, the clear, fall and close
// schedule on the game's clocks, the level-end check, and taps that must not act.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "app/play/BoardTestSupport.h"
#include "app/shell/DataRecordComponent.h"
#include "engine/Transform.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/SpriteRenderer.h"

namespace Pellimorne::App::Testing {
namespace {

using Names = std::vector<std::string>;

// Matches on a substring, so a test names just the telling part of a message and survives a change
// in the rest of its wording. An empty error list answers false.
bool Logged(const std::vector<std::string>& errors, const std::string& part) {
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& e) { return e.find(part) != std::string::npos; });
}

class BlockMgrTest : public BoardTest {
protected:
    // The base set-up goes first because board and game, which this class does not create itself,
    // are used straight after it.
    void SetUp() override {
        BoardTest::SetUp();
        board->Init();
        game->Init();
    }
    // The cell must hold a tile, since the result of GetBlock is used without a null check. Ids
    // come from the current grouping, so the tests read them just before the clear that uses them.
    int32_t GroupAt(int32_t row, int32_t col) { return board->GetBlock(row, col)->GroupId(); }
    // Scores every finished group the way the play manager does.
    void ScoreGroups() {
        // The handler captures the fixture, so it must not be called once the fixture is gone. The
        // event id in the subscription is what makes the static_cast below valid.
        AppComponent::AppBoot::Event()->Subscribe(
            FinishClearBlockGruopEventArgs::EventId(),
            [this](const std::any&, Framework::Event::AppEventArgs* e) {
                const int32_t n = static_cast<FinishClearBlockGruopEventArgs*>(e)->ClearNumber;
                // A pass that clears nothing still reports its finish, with a count of 0, and must
                // add no points.
                if (n > 0) game->AddZongFeng(BoardModel::Score(n));
            });
    }
};

TEST_F(BlockMgrTest, ShippedConstantsGiveTheTenByTenBoardDroppingIn) {
    EXPECT_EQ(board->BlocksRow(), 10);
    EXPECT_EQ(board->BlocksCol(), 10);
    EXPECT_FLOAT_EQ(board->RemoveBlockDuration(), 0.05f);
    const auto layout = board->GenerateBlockArray(10, 10);
    ASSERT_EQ(layout.size(), 100u);
    board->CreateBlock(layout, [this] { ++landed; });
    ASSERT_EQ(board->BlockCount(), 100);
    Block* topLeft = board->GetBlock(0, 0);
    Block* bottomRight = board->GetBlock(9, 9);
    // The grid spans x -5 to 5 and y 2 down to -8 in cells of one unit, so cell (0, 0) is centred
    // at (-4.5, 1.5). Adding the 10 unit drop offset gives 11.5.
    EXPECT_NEAR(topLeft->GetTransform()->Position().y, 11.5f, 1e-4) << "spawned 10 above its cell";
    EXPECT_NEAR(topLeft->GetTransform()->LocalScale().x, 0.85f, 1e-5);
    // Row 0 draws at order 0 and row 9 at -9, so upper tiles are drawn over the ones below them.
    EXPECT_EQ(topLeft->GetGameObject()->GetComponent<Engine::SpriteRenderer>()->SortingOrder(), 0);
    EXPECT_EQ(bottomRight->GetGameObject()->GetComponent<Engine::SpriteRenderer>()->SortingOrder(),
              -9);
    Run(0.8f);
    EXPECT_EQ(landed, 0) << "the top-left tile lands last, 0.9 s after the start";
    Run(0.2f);
    EXPECT_EQ(landed, 1);
    Run(1.0f);
    EXPECT_EQ(landed, 1) << "once";
    const Engine::Vector3 a = topLeft->GetTransform()->Position();
    const Engine::Vector3 b = bottomRight->GetTransform()->Position();
    EXPECT_NEAR(a.x, -4.5f, 1e-4);
    EXPECT_NEAR(a.y, 1.5f, 1e-4);
    EXPECT_NEAR(b.x, 4.5f, 1e-4);
    EXPECT_NEAR(b.y, -7.5f, 1e-4);
}

TEST_F(BlockMgrTest, LayoutsUseTheLevelsPaletteOfTheThemesKinds) {
    struct Case {
        int32_t level, kinds;
    };
    // 30 and 31 sit on either side of a palette change: 3 kinds up to and including level 30, 4
    // from level 31.
    for (Case c : {Case{1, 2}, {30, 3}, {31, 4}, {101, 5}}) {
        AppComponent::AppBoot::DataRecord()->SetInt("PlayerLevelCount", c.level);
        const auto layout = board->GenerateBlockArray(10, 10);
        ASSERT_EQ(layout.size(), 100u);
        std::set<int32_t> ids(layout.begin(), layout.end());
        // The set holds the kinds that were really dealt, so this needs each kind of the palette
        // to turn up at least once in the 100 cells.
        EXPECT_EQ(static_cast<int32_t>(ids.size()), c.kinds) << "level " << c.level;
        for (int32_t id : ids) EXPECT_TRUE(id >= 1 && id <= 5) << "theme 0 holds ids 1 to 5";
    }
}

TEST_F(BlockMgrTest, TwoTilesInAColumnVanishOneStepApartAndTheTileAboveFallsTwoRows) {
    Build({"34", "12", "15"});
    // The two tiles to be cleared are held by Ref, which reads null once the tile is gone; a raw
    // pointer could not show that. The falling tile survives the clear, so a plain pointer will
    // do.
    Engine::Ref<Block> upper = board->GetBlock(1, 0), lower = board->GetBlock(2, 0);
    Block* falling = board->GetBlock(0, 0);
    board->ClearBlocks(GroupAt(1, 0), false);
    // The checks fall at 0.035, 0.07 and 0.12 s, between and after the vanish times of 0.05 and
    // 0.10 s, so a frame of drift either way does not change the answer.
    Run(0.035f);
    EXPECT_TRUE(upper && lower) << "nothing vanishes before the first step";
    Run(0.035f);
    EXPECT_FALSE(upper) << "the first at d";
    EXPECT_TRUE(lower);
    Run(0.05f);
    EXPECT_FALSE(lower) << "the second at 2d";
    Run(0.5f);
    EXPECT_EQ(EventNames(), (Names{"StartClear", "FinishClear", "FinishMove", "DontHave"}));
    EXPECT_EQ(Find("StartClear")->a, 2);
    EXPECT_EQ(Find("FinishClear")->a, 2);
    EXPECT_NEAR(Find("FinishClear")->at, 0.05f, 0.04f) << "one step before the last vanishes";
    // The fall closes 0.05 s (a timer) after the finish; no empty column, so no wait.
    EXPECT_NEAR(Find("FinishMove")->at - Find("FinishClear")->at, 0.05f, 0.035f);
    EXPECT_EQ(Find("DontHave")->b, 0) << "tiles are left";
    EXPECT_EQ(Picture(), (Names{".4", ".2", "35"}));
    // The same tile object must have moved from row 0 to row 2, in the grid, in its own data and
    // on screen; the picture alone would also accept a new tile of the same kind.
    EXPECT_EQ(board->GetBlock(2, 0), falling);
    EXPECT_EQ(falling->Data().Row(), 2);
    EXPECT_NEAR(falling->GetTransform()->Position().y, board->CellCentre(2, 0).y, 1e-4);
    EXPECT_FALSE(board->IsMove());
}

TEST_F(BlockMgrTest, ClearedColumnsShiftLeftAndEmptyEdgeColumnsLengthenTheClose) {
    Build({"123", "123"});
    board->ClearBlocks(GroupAt(0, 2), false);
    Run(0.4f);
    const float first = Find("FinishMove")->at - Find("FinishClear")->at;
    EXPECT_EQ(Picture(), (Names{"12.", "12."}));
    seen.clear();
    // A clear that is not a combo is ignored while the tap gate is closed, so the gate is opened
    // by hand before the second one.
    board->SetCanClick(true);
    board->ClearBlocks(GroupAt(0, 0), false);
    Run(0.5f);
    EXPECT_EQ(Picture(), (Names{"2..", "2.."})) << "the column right of the cleared one moves left";
    const float second = Find("FinishMove")->at - Find("FinishClear")->at;
    // Both intervals contain the same 0.05 s between fall and closing. Subtracting them cancels it
    // and leaves just the extra wait caused by the second empty column.
    EXPECT_NEAR(second - first, 0.1f, 0.035f) << "two empty columns: a 0.1 s wait";
    EXPECT_NEAR(board->GetBlock(0, 0)->GetTransform()->Position().x, board->CellCentre(0, 0).x,
                1e-4);
}

TEST_F(BlockMgrTest, LastGroupIsScoredBeforeTheLevelIsJudged) {
    // Six tiles: the finish (and its points) comes 0.25 s after the tap, later than the 0.2 s
    // after the board became empty at which the level would otherwise be judged.
    ScoreGroups();
    AppComponent::AppBoot::DataRecord()->SetInt("PlayerZongFen", 700);
    // Runs again after the stored total is changed, so that the game starts from 700 and not from
    // the total it had at set-up.
    game->Init();
    ASSERT_EQ(game->TargetNumber(), 800);
    Build({"111", "111"});
    board->ClearBlocks(1, false);
    Run(1.0f);
    EXPECT_EQ(EventNames(), (Names{"StartClear", "FinishClear", "DontHave", "LevelFinish"}))
        << "an emptied board ends with no move-finished event";
    EXPECT_EQ(Find("DontHave")->b, 1);
    EXPECT_EQ(Find("LevelFinish")->a, 1) << "700 + 105 reaches 800: won";
    EXPECT_EQ(Find("LevelFinish")->b, 1);
    // The finish comes at 0.05 x (6 - 1) = 0.25 s, so the verdict may not come before about 0.45
    // s. The 1e-3 allows for float rounding.
    EXPECT_GE(Find("LevelFinish")->at - Find("FinishClear")->at, 0.2f - 1e-3);
    Run(1.0f);
    EXPECT_EQ(Count("LevelFinish"), 1) << "once per arming";
}

TEST_F(BlockMgrTest, AScoreShortOfTheTargetLosesAndEqualityWins) {
    struct Case {
        int32_t before;
        int32_t won;
    };
    // Subscribed once, outside the loop, so that a group's points are not added twice in the
    // second case.
    ScoreGroups();
    // 784 + 15 = 799 falls one short of 800 and loses; 785 + 15 lands exactly on it and wins.
    for (Case c : {Case{784, 0}, {785, 1}}) {
        SCOPED_TRACE(c.before);
        AppComponent::AppBoot::DataRecord()->SetInt("PlayerZongFen", c.before);
        game->Init();
        Build({"11"});  // 15 points; 785 + 15 = 800
        board->ClearBlocks(1, false);
        Run(0.6f);
        ASSERT_NE(Find("LevelFinish"), nullptr);
        EXPECT_EQ(Find("LevelFinish")->a, c.won);
    }
}

TEST_F(BlockMgrTest, NoMoreMovesThenClearAllGoesUpEachColumnAndEndsTheLevel) {
    Build({"11", "23"});
    board->ClearBlocks(1, false);
    Run(0.4f);
    EXPECT_EQ(EventNames(), (Names{"StartClear", "FinishClear", "FinishMove", "DontHave"}));
    EXPECT_EQ(Find("DontHave")->b, 0);
    seen.clear();
    Engine::Ref<Block> left = board->GetBlock(1, 0), right = board->GetBlock(1, 1);
    // Restarts the time base, so the event time checked at the end counts from the clear-all and
    // not from the build.
    clock = 0;
    game->ClearAllBlocks();
    EXPECT_EQ(game->GetGameState(), ::GameState::ClearAll);
    Run(0.06f);
    EXPECT_FALSE(left) << "column 0 first";
    EXPECT_TRUE(right);
    Run(0.5f);
    EXPECT_FALSE(right);
    ASSERT_EQ(EventNames(), Names{"LevelFinish"});
    // Emptied at d x (n - 1) = 0.05 s, judged 0.2 s later.
    EXPECT_NEAR(Find("LevelFinish")->at, 0.25f, 0.04f);
}

TEST_F(BlockMgrTest, TapsThatMustNotActAreIgnoredOrClearNothing) {
    Build({"1122", "3344"});
    Engine::Ref<Block> first = board->GetBlock(0, 0);
    // Two taps in one frame, and a tap while the first group still clears and falls.
    board->ClearBlocks(GroupAt(0, 0), false);
    // The first clear has already closed the tap gate, so this call is dropped, not queued: the 2s
    // are still standing in the picture below.
    board->ClearBlocks(GroupAt(0, 2), false);
    Run(0.07f);
    board->ClearBlocks(GroupAt(1, 2), false);
    Run(0.5f);
    EXPECT_EQ(Count("StartClear"), 1);
    // The cleared cells stay open at the top because the 3s still hold columns 0 and 1, so no
    // column is empty and nothing shifts left.
    EXPECT_EQ(Picture(), (Names{"..22", "3344"}));

    // A tile that has been cleared: its handle reads null and it is off the board.
    EXPECT_FALSE(first);
    // The handle is null by now, so this also requires IsOnBoard to accept null and answer false.
    EXPECT_FALSE(board->IsOnBoard(first.Get()));

    // A group id that names no clearable group clears nothing and still runs an empty pass.
    seen.clear();
    board->SetCanClick(true);
    const auto before = Picture();
    board->ClearBlocks(99, false);
    Run(0.3f);
    // No StartClear, as there is nothing to clear, and no DontHave, as the groups of 2s, 3s and 4s
    // are still there to tap.
    EXPECT_EQ(EventNames(), (Names{"FinishClear", "FinishMove"}));
    EXPECT_EQ(Find("FinishClear")->a, 0);
    EXPECT_EQ(Picture(), before);
}

TEST_F(BlockMgrTest, MissingRowsPoolsAndBadConstantsAreLoggedNotFatal) {
    // A kind with no Block row leaves its cell empty.
    board->SetBlocksRow(2);
    board->SetBlocksCol(2);
    // Cell order runs along the rows, so on this 2 x 2 grid the unknown kind 9 at index 1 belongs
    // to row 0, column 1.
    board->CreateBlock({1, 9, 2, 2}, nullptr);
    EXPECT_EQ(board->BlockCount(), 3);
    EXPECT_EQ(board->GetBlock(0, 1), nullptr);
    EXPECT_TRUE(Logged(m_errors, "no Block row 9")) << ::testing::PrintToString(m_errors);

    // A layout that places nothing builds no board, and the level-end watch does not fire on it.
    board->CreateBlock({}, [this] { ++landed; });
    board->SetIsStart(true);
    Run(0.5f);
    EXPECT_EQ(Find("LevelFinish"), nullptr);
    EXPECT_TRUE(Logged(m_errors, "empty layout"));

    // Constants out of range keep the built-in grid and step.
    struct Case {
        int32_t rows, cols;
        float step;
        int32_t wantRows, wantCols;
        float wantStep;
    };
    // The cases cover zeros, values above the 10 x 10 limit with a negative step, and a valid set
    // that must be taken.
    for (Case c :
         {Case{0, 0, 0, 10, 10, 0.05f}, {12, 11, -1, 10, 10, 0.05f}, {5, 4, 0.08f, 5, 4, 0.08f}}) {
        board->SetBlocksRow(10);
        board->SetBlocksCol(10);
        // Out-of-range values keep whatever is current, so the defaults are put back first;
        // otherwise a case would inherit the values of the one before. The step has no setter and
        // can be reset just through this call.
        board->ApplyConstants(10, 10, 0.05f);
        board->ApplyConstants(c.rows, c.cols, c.step);
        EXPECT_EQ(board->BlocksRow(), c.wantRows);
        EXPECT_EQ(board->BlocksCol(), c.wantCols);
        EXPECT_FLOAT_EQ(board->RemoveBlockDuration(), c.wantStep);
    }
    EXPECT_TRUE(Logged(m_errors, "Int_BlockCol is 0"));

    // No group left: the guide's pointer answers none instead of failing.
    Block* none = reinterpret_cast<Block*>(1);
    board->SetBlocksRow(1);
    board->SetBlocksCol(2);
    // Two single tiles of different kinds form no group of 2. The grid is set to 1 x 2 first,
    // because the loop above leaves it at 5 x 4.
    board->CreateBlock({1, 2}, nullptr);
    board->GetCanClearBlocks();
    board->GetOneCanClearBlockPosition(none);
    EXPECT_EQ(none, nullptr);
}

TEST_F(BlockMgrTest, PressOnATileFiresItsTapOrTheGuidesTap) {
    Build({"11", "23"});
    Engine::Camera* cam = Engine::Camera::Main();
    ASSERT_NE(cam, nullptr);
    Block* tile = board->GetBlock(0, 1);
    // The pointer calls take screen pixels, so the tile's world position goes through the camera.
    // Press and release at the same point count as a tap on that tile.
    const Engine::Vector3 screen = cam->WorldToScreenPoint(tile->GetTransform()->Position());
    Engine::Collider2D::PointerPressed({screen.x, screen.y});
    Engine::Collider2D::PointerReleased({screen.x, screen.y});
    Run(0.05f);
    ASSERT_EQ(EventNames(), Names{"ClickBlock"});
    EXPECT_EQ(seen[0].a, tile->GroupId());

    seen.clear();
    game->SetIsNewplayer(true);
    Engine::Collider2D::PointerPressed({screen.x, screen.y});
    Engine::Collider2D::PointerReleased({screen.x, screen.y});
    Run(0.05f);
    // Comparing the whole list proves that the guide's event replaces the normal one; a check for
    // its presence would miss both being fired.
    ASSERT_EQ(EventNames(), Names{"ClickBlockInGuide"}) << "only the guide's event";
    EXPECT_EQ(seen[0].a, tile->GroupId());
}

TEST_F(BlockMgrTest, IdleTipShakesOneGroupAndBringsItBack) {
    // The pair of 1s is the one clearable group, so the tip has no other choice and tile (0, 0)
    // must be among those shaken.
    Build({"11", "23"});
    game->CloseTip();
    Block* a = board->GetBlock(0, 0);
    board->ClearBlocksTip();
    Run(0.3f);
    EXPECT_TRUE(Engine::Tweens::IsTweening(a->GetTransform()));
    // Brings the total to 5.3 s, just past the end of the five loops.
    Run(5.0f);
    EXPECT_FALSE(Engine::Tweens::IsTweening(a->GetTransform())) << "five loops of 1 s";
    // The shake turns the tile about z, and it has to end upright or the tilt would stay on the
    // board.
    EXPECT_NEAR(a->GetTransform()->LocalRotation().z, 0, 1e-3);
}

}  // namespace
}  // namespace Pellimorne::App::Testing
