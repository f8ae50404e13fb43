// The gameplay tables' own lookups.
#include <gtest/gtest.h>

#include "app/play/AppPlayTables.h"
#include "app/play/BlockTableConfigCategory.h"
#include "app/play/LevelTableConfigCategory.h"
#include "framework/content/TableConfigTestSupport.h"

namespace Pellimorne::App {
namespace {

using Framework::TableConfig::TableType;

const TableType kLevel = &LevelTableConfig::StaticType();
const TableType kBlock = &BlockTableConfig::StaticType();

class GameplayTablesTest : public Framework::TableConfig::Testing::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        AppPlayTables::Register();
    }
    void Load(const std::string& levels, const std::string& blocks) {
        // Drops the text of an earlier call, so a second Load in one test reads only its own rows.
        asset->ConfigTextAssets.clear();
        AddTable("LevelTableConfig", levels);
        AddTable("BlockTableConfig", blocks);
        LoadAll({kLevel, kBlock});
    }
};

// Covers three cases: no rows at all, levels that have a row, and levels beyond the last row. The
// table has rows for levels 1 and 2 only.
TEST_F(GameplayTablesTest, LevelsAnswerPastTheirTable) {
    Load("", "");
    EXPECT_EQ(LevelTableConfigCategory::GetTargetAdd(1), 1000) << "no rows: 1000 per level";
    EXPECT_EQ(LevelTableConfigCategory::GetSisterId(1), -1);
    EXPECT_EQ(LevelTableConfigCategory::GetPlayTime(1), 0);

    Load(
        "{\"Id\":1,\"LevelId\":1,\"Target\":800,\"PlayTime\":120,\"Sister\":10000}\n"
        "{\"Id\":2,\"LevelId\":2,\"Target\":1000,\"PlayTime\":150,\"Sister\":10001}",
        "");
    ASSERT_TRUE(errors.empty()) << AllErrors() << "a second read replaces the rows";
    EXPECT_EQ(LevelTableConfigCategory::GetTargetAdd(2), 1000);
    EXPECT_EQ(LevelTableConfigCategory::GetTargetAdd(1), 800);
    EXPECT_EQ(LevelTableConfigCategory::GetTargetAdd(3), 1000);
    EXPECT_EQ(LevelTableConfigCategory::GetTarget(2, 20), 1000);
    // Level 5 is three levels past the last row, whose target is 1000, and 1000 + 3 * 20 gives
    // 1060. Level 2 above has its own row, so the 20 adds nothing there.
    EXPECT_EQ(LevelTableConfigCategory::GetTarget(5, 20), 1060);
    // Level 9 has no row and gets the 150 of the last one, not the 120 of the first.
    EXPECT_EQ(LevelTableConfigCategory::GetPlayTime(9), 150);
    EXPECT_EQ(LevelTableConfigCategory::GetSisterId(2), 10001);
}

TEST_F(GameplayTablesTest, TwoRowsOfOneLevelFailTheLoad) {
    // The Ids 1 and 2 differ, so the clash is on LevelId, and the key 4 in the message is the
    // level's number.
    Load("{\"Id\":1,\"LevelId\":4,\"Target\":800}\n{\"Id\":2,\"LevelId\":4,\"Target\":900}", "");
    EXPECT_TRUE(Logged("An item with the same key has already been added. Key: 4")) << AllErrors();
    EXPECT_EQ(events.back(), "delay");
}

// The Ids come as 4, 9, 2, so the expected {4, 2} can only be table order; sorting by Id would
// give {2, 4}.
TEST_F(GameplayTablesTest, KindsOfAThemeKeepTableOrder) {
    Load("",
         "{\"Id\":4,\"BlockAssetsName\":\"block_green\",\"BoomId\":4,\"BlockTheme\":0}\n"
         "{\"Id\":9,\"BlockAssetsName\":\"block_gold\",\"BoomId\":9,\"BlockTheme\":1}\n"
         "{\"Id\":2,\"BlockAssetsName\":\"block_yellow\",\"BoomId\":2,\"BlockTheme\":0}");
    EXPECT_EQ(BlockTableConfigCategory::GetBlocksByThemeId(0), (std::vector<int32_t>{4, 2}));
    EXPECT_EQ(BlockTableConfigCategory::GetBlocksByThemeId(1), std::vector<int32_t>{9});
    // A theme that no row names gives an empty list, not an error.
    EXPECT_TRUE(BlockTableConfigCategory::GetBlocksByThemeId(7).empty());
    EXPECT_EQ(helper->Get<BlockTableConfig>(9)->BlockAssetsName(), "block_gold");
}

}  // namespace
}  // namespace Pellimorne::App
