// The app's own tables: constants, sounds, companions, names and lines.
#include <gtest/gtest.h>

#include "app/shell/AppShellTables.h"
#include "app/shell/AudioConstTableConfigCategory.h"
#include "app/shell/ConstTableConfigCategory.h"
#include "app/shell/NameTableConfigCategory.h"
#include "app/shell/SisterTableConfigCategory.h"
#include "app/shell/SpeakTableConfigCategory.h"
#include "framework/content/TableConfigTestSupport.h"
#include "framework/core/RandomService.h"
#include "framework/data/DefaultDataRecordHelper.h"
#include "framework/data/FrameworkDataModules.h"
#include "framework/data/IDataRecordManager.h"

namespace Pellimorne::App {
namespace {

using Framework::TableConfig::TableType;

// A table is identified by the address of its row class's static type, not of its category's, and
// LoadAll takes these handles to choose what to load.
const TableType kConst = &ConstTableConfig::StaticType();
const TableType kAudio = &AudioConstTableConfig::StaticType();
const TableType kSister = &SisterTableConfig::StaticType();
const TableType kName = &NameTableConfig::StaticType();
const TableType kSpeak = &SpeakTableConfig::StaticType();

class AppTablesTest : public Framework::TableConfig::Testing::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        // Repeated for each test after the base set-up, so that the loads below find the app's
        // categories.
        AppShellTables::Register();
    }
    // Loads the text as the constant table and then builds the index by ConstType. The InitArrays
    // call belongs to the set-up: without it the queries by member would answer with their
    // defaults even though the rows are loaded.
    void LoadConstants(const std::string& table) {
        AddTable("ConstTableConfig", table);
        LoadAll({kConst});
        ConstTableConfigCategory::InitArrays();
    }
};

// One row stands for each kind of value: "8" reads as 8 and as 8.0, "0.35" reads as a number but
// gives 0 as an integer, and plain text gives 0 as an integer too. The last row's Key names no
// member, and the load accepts it without an error.
TEST_F(AppTablesTest, ConstantsReadAsIntegersAndNumbers) {
    LoadConstants(
        "{\"Id\":1,\"Key\":\"Int_BlocksRow\",\"Value\":\"8\"}\n"
        "{\"Id\":2,\"Key\":\"Float_RemoveBlockDuration\",\"Value\":\"0.35\"}\n"
        "{\"Id\":3,\"Key\":\"S_RemovePropTip\",\"Value\":\"点一下\"}\n"
        "{\"Id\":4,\"Key\":\"Int_BlockCol\",\"Value\":\"1,000\"}\n"
        "{\"Id\":5,\"Key\":\"NotAConstant\",\"Value\":\"5\"}");
    ASSERT_TRUE(errors.empty()) << AllErrors();
    EXPECT_EQ(ConstTableConfigCategory::QueryIntFromConstType("Int_BlocksRow"), 8);
    EXPECT_FLOAT_EQ(ConstTableConfigCategory::QueryFloatFormConstType("Int_BlocksRow"), 8.0f);
    EXPECT_EQ(ConstTableConfigCategory::QueryIntFromConstType("Float_RemoveBlockDuration"), 0);
    EXPECT_FLOAT_EQ(ConstTableConfigCategory::QueryFloatFormConstType("Float_RemoveBlockDuration"),
                    0.35f);
    EXPECT_EQ(ConstTableConfigCategory::QueryStringFromConstType("S_RemovePropTip"), "点一下");
    // The row exists, so its unreadable text gives 0 and not the default 7. The default stands in
    // only when the row itself is missing.
    EXPECT_EQ(ConstTableConfigCategory::QueryInt(ConstType::S_RemovePropTip, 7), 0);
    EXPECT_EQ(ConstTableConfigCategory::QueryConstTypeFromStringEnum("Int_BlockCol"),
              ConstType::Int_BlockCol);
    // Blanks around the digits are accepted, but trailing letters make the whole text unreadable:
    // "12abc" gives 0, not 12.
    EXPECT_EQ(ConstTableConfig::String2Int(" 12 "), 12);
    EXPECT_EQ(ConstTableConfig::String2Int("12abc"), 0);

    // A missing row answers with the default, silently; an index past the members logs.
    EXPECT_FLOAT_EQ(ConstTableConfigCategory::QueryFloat(ConstType::Float_TipTime, 5.0f), 5.0f);
    // Asserted before the calls below add their errors; it also shows that the failed conversions
    // above were silent.
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ConstTableConfigCategory::GetData(13), nullptr);
    // The index is bounded at both ends: -1 gives null and a log line just as 13 does.
    EXPECT_EQ(ConstTableConfigCategory::GetData(-1), nullptr);
    EXPECT_TRUE(Logged("Can't find key 13 in ConstConfig"));
    EXPECT_TRUE(Logged("Can't find key -1 in ConstConfig"));
    // A name is treated more strictly than an index: one that is no member throws instead of
    // giving a default.
    EXPECT_THROW(ConstTableConfigCategory::QueryIntFromConstType("Int_Nothing"),
                 std::invalid_argument);
}

TEST_F(AppTablesTest, ConstantsAreIndexedOnlyOnceTheArraysAreBuilt) {
    AddTable("ConstTableConfig", "{\"Id\":1,\"Key\":\"Int_BlocksRow\",\"Value\":\"8\"}");
    LoadAll({kConst});
    // The row is loaded but not yet indexed, so the default -1 comes back; after InitArrays the
    // same query gives 8.
    EXPECT_EQ(ConstTableConfigCategory::QueryInt(ConstType::Int_BlocksRow, -1), -1);
    ConstTableConfigCategory::InitArrays();
    EXPECT_EQ(ConstTableConfigCategory::QueryInt(ConstType::Int_BlocksRow, -1), 8);
}

TEST_F(AppTablesTest, ADuplicateKeyFailsTheTableLoadButNotTheStart) {
    LoadConstants(
        "{\"Id\":1,\"Key\":\"Int_BlocksRow\",\"Value\":\"8\"}\n"
        "{\"Id\":2,\"Key\":\"Int_BlocksRow\",\"Value\":\"9\"}");
    EXPECT_TRUE(Logged("An item with the same key has already been added. Key: Int_BlocksRow"))
        << AllErrors();
    // The duplicate was logged, yet the load went on to record its last event, so one bad table
    // does not stop the sequence.
    EXPECT_EQ(events.back(), "delay");
}

TEST_F(AppTablesTest, SoundsAreNamedByTheirMembers) {
    AddTable("AudioConstTableConfig",
             "{\"Id\":1,\"Key\":\"Bgm_1\",\"Value\":\"bgm_main.ogg\"}\n"
             "{\"Id\":2,\"Key\":\"Snd_2\",\"Value\":\"clear_block.wav\"}\n"
             "{\"Id\":28,\"Key\":\"Snd_28\",\"Value\":\"coin_get.wav\"}");
    LoadAll({kAudio});
    // Members count from 0 while these rows' Ids count from 1, so Snd_2 is 1 and Snd_28 is 27.
    // Rows are matched to members by Key, and the Id plays no part in it.
    EXPECT_EQ(static_cast<int>(AudioConstType::Snd_2), 1);
    EXPECT_EQ(static_cast<int>(AudioConstType::Snd_28), 27);
    EXPECT_EQ(AudioConstTableConfigCategory::QueryString(AudioConstType::Bgm_1, ""),
              "bgm_main.ogg");
    EXPECT_EQ(AudioConstTableConfigCategory::QueryStringFromConstType("Snd_28"), "coin_get.wav");
    // Snd_3 is a member without a row and gives an empty string, whereas Snd_29 below is no member
    // at all and throws.
    EXPECT_EQ(AudioConstTableConfigCategory::QueryStringFromConstType("Snd_3"), "");
    // One past Snd_28, whose value is 27, so no member has this index.
    EXPECT_EQ(AudioConstTableConfigCategory::GetData(28), nullptr);
    EXPECT_TRUE(Logged("Can't find key 28 in AudioConstTableConfig"));
    EXPECT_THROW(AudioConstTableConfigCategory::QueryStringFromConstType("Snd_29"),
                 std::invalid_argument);
}

// Each case loads a table and asks for one id. An id with no row, be it too high, negative or in a
// gap, gets the first row's name: with Ids 3 and 4, asking for 0 gives the name of Id 3. An empty
// table gives an empty string.
TEST_F(AppTablesTest, NamesFallBackToRowZero) {
    struct Case {
        const char* table;
        int32_t id;
        const char* name;
    } cases[] = {
        {"{\"Id\":0,\"Name\":\"王*明\"}\n{\"Id\":1,\"Name\":\"晚风\"}", 1, "晚风"},
        {"{\"Id\":0,\"Name\":\"王*明\"}\n{\"Id\":1,\"Name\":\"晚风\"}", 2, "王*明"},
        {"{\"Id\":0,\"Name\":\"王*明\"}\n{\"Id\":1,\"Name\":\"晚风\"}", -1, "王*明"},
        {"{\"Id\":0,\"Name\":\"王*明\"}\n{\"Id\":5,\"Name\":\"晚风\"}", 1, "王*明"},  // a gap
        {"{\"Id\":3,\"Name\":\"晚风\"}\n{\"Id\":4,\"Name\":\"李**\"}", 0, "晚风"},    // no row 0
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        // Drops the table text of the case before, so that each load reads only its own rows.
        asset->ConfigTextAssets.clear();
        AddTable("NameTableConfig", c.table);
        LoadAll({kName});
        EXPECT_EQ(NameTableConfigCategory::GetName(c.id), c.name) << c.table << " id " << c.id;
    }
    ASSERT_TRUE(errors.empty()) << AllErrors() << "a second read replaces the names";

    asset->ConfigTextAssets.clear();
    AddTable("NameTableConfig", "{\"Id\":1,\"Name\":\"b\"}\n{\"Id\":0,\"Name\":\"a\"}");
    LoadAll({kName});
    // The names keep the order of the rows in the text, not of their Ids: Id 1 comes first here,
    // so "b" precedes "a".
    EXPECT_EQ(NameTableConfigCategory::GetNames(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(NameTableConfigCategory::GetDataCount(), 2);
}

TEST_F(AppTablesTest, ARandomLineIsOneOfTheTable) {
    AddTable("SpeakTableConfig", "{\"Id\":0,\"Speak\":\"加油\"}\n{\"Id\":1,\"Speak\":\"真棒\"}");
    LoadAll({kSpeak});
    // Scripts the next three draws, which are used as ids: 1 and 0 each pick their row, and 7 has
    // none, so the third line is empty.
    Framework::RandomService::SetRandomList({1, 0, 7});
    EXPECT_EQ(SpeakTableConfigCategory::GetARandomSpeak(), "真棒");
    EXPECT_EQ(SpeakTableConfigCategory::GetARandomSpeak(), "加油");
    EXPECT_EQ(SpeakTableConfigCategory::GetARandomSpeak(), "") << "an id without a row";
}

TEST_F(AppTablesTest, CompanionsUnlockBelowTheLevel) {
    // UnlockSister writes its results to the data record, so the record module and its helper have
    // to be in place before the call.
    Framework::FrameworkDataModules::Register();
    auto* records = Framework::FrameworkBoot::DataRecord();
    ASSERT_NE(records, nullptr);
    records->SetDataRecordHelper(std::make_unique<Framework::DefaultDataRecordHelper>());
    AddTable("SisterTableConfig",
             "{\"Id\":10000,\"SisterName\":\"小柚\",\"Level\":0}\n"
             "{\"Id\":10001,\"SisterName\":\"糖糖\",\"Level\":1}\n"
             "{\"Id\":10002,\"SisterName\":\"阿栗\",\"Level\":4}\n"
             "{\"Id\":10003,\"SisterName\":\"星野\",\"Level\":5}");
    LoadAll({kSister});
    // The comparison is strict: at level 5 the companions of levels 1 and 4 are unlocked, and the
    // one of level 5 is not.
    SisterTableConfigCategory::UnlockSister(5);
    EXPECT_TRUE(records->GetBool("HasSister_10001", false));
    EXPECT_TRUE(records->GetBool("HasSister_10002", false));
    // Asks for the key rather than the value, which shows that nothing was written for this
    // companion, not even false.
    EXPECT_FALSE(records->HasKey("HasSister_10003")) << "level 5 unlocks at level 6";
    EXPECT_EQ(SisterTableConfigCategory::GetSisterTable(10002)->SisterName(), "阿栗");
    // An unknown Id throws here, unlike the categories above that answer with null or a default.
    EXPECT_THROW(SisterTableConfigCategory::GetSisterTable(1), std::out_of_range);

    asset->ConfigTextAssets.clear();
    // Levels have to be unique in this table because they serve as a key as well: Ids 1 and 2
    // differ, but both rows have level 3 and collide.
    AddTable("SisterTableConfig", "{\"Id\":1,\"Level\":3}\n{\"Id\":2,\"Level\":3}");
    LoadAll({kSister});
    EXPECT_TRUE(Logged("An item with the same key has already been added. Key: 3"))
        << "two companions of one level";
}

}  // namespace
}  // namespace Pellimorne::App
