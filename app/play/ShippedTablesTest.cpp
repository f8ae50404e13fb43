// The tables the game ships, as contentc built them into StreamingAssets/ beside the game, loaded
// headless through the asset system in the phases of a start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "app/cash/AnalyzeAdapters.h"
#include "app/play/AppPlayTables.h"
#include "app/play/BlockTableConfigCategory.h"
#include "app/play/BoomTableConfig.h"
#include "app/play/EntityTableConfig.h"
#include "app/play/GuideSystem.h"
#include "app/play/LevelTableConfigCategory.h"
#include "app/shell/AppShellTables.h"
#include "app/shell/AudioConstTableConfigCategory.h"
#include "app/shell/ConstTableConfigCategory.h"
#include "app/shell/NameTableConfigCategory.h"
#include "app/shell/SisterTableConfigCategory.h"
#include "app/shell/SpeakTableConfigCategory.h"
#include "engine/Application.h"
#include "engine/Player.h"
#include "framework/content/Assets.h"
#include "framework/content/FrameworkContentModules.h"
#include "framework/content/GuideTableConfig.h"
#include "framework/content/ILanguageManager.h"
#include "framework/content/LanguageTableConfigCategory.h"
#include "framework/content/OnTableConfigDelayReadFinishEventArgs.h"
#include "framework/content/OnTableConfigInitLoadFinishedEventArgs.h"
#include "framework/content/OnTableConfigPreReadFinishEventArgs.h"
#include "framework/content/TableConfigHelper.h"
#include "framework/core/EventManager.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/core/Log.h"
#include "framework/data/DataTestSupport.h"

namespace Pellimorne::App {
namespace {

using namespace Framework;
using Framework::TableConfig::TableConfigHelper;
using Framework::TableConfig::TableType;

// The shipped content and the game's StreamingAssets, a fresh persistent folder and the errors
// logged (DataTest).
class ShippedTablesTest : public Framework::Testing::DataTest {
protected:
    void SetUp() override {
        // The title checked in the first test is Chinese, so the locale is fixed before anything
        // that may read it starts. The 1 replaces a LANG already set on the machine.
        setenv("LANG", "zh_CN.UTF-8", 1);
        DataTest::SetUp();
        // BLOKORA_BINARY_DIR is a string literal from the build and joins with the one after it,
        // so the path leads to the tables of this build tree.
        Engine::Application::SetStreamingAssetsDirectory(BLOKORA_BINARY_DIR "/app/StreamingAssets");

        // The registrations come before the first GetModule call below, which needs the language
        // manager to be known by then.
        Engine::TypeRegistry<PellimorneFrameworkModule>::Instance().Register<Event::EventManager>();
        FrameworkContentModules::Register();
        AppShellTables::Register();
        AppPlayTables::Register();
        App::RegisterAnalyzeAdapters();
        FrameworkBoot::GetModule<LanguageManager::ILanguageManager>()->Init();

        // This start value tells a callback that never ran from one that reported success. The
        // assertion wants an empty string, so the callback must have run by the time Initialize
        // returns.
        std::string result = "not called";
        vaxo::Assets::Initialize([&](const std::string& error) { result = error; });
        ASSERT_EQ(result, "");
        for (auto id : EventIds()) FrameworkBoot::Event()->Subscribe(id, m_on);
    }
    // The event module outlives the fixture: the next test must not call into this one.
    void TearDown() override {
        for (auto id : EventIds()) FrameworkBoot::Event()->Unsubscribe(id, m_on);
        DataTest::TearDown();
    }
    // One list for both subscribing and unsubscribing, so the two cannot drift apart.
    static std::vector<int32_t> EventIds() {
        return {TableConfig::OnTableConfigInitLoadFinishedEventArgs::EventId(),
                TableConfig::OnTableConfigPreReadFinishEventArgs::EventId(),
                TableConfig::OnTableConfigDelayReadFinishEventArgs::EventId()};
    }
    // Drives the load from phase to phase: the init event sets the type lists and starts both
    // reads, the pre-read event prepares the constants, and the last branch can only be the end of
    // the delayed read, as just three ids are subscribed.
    void On(const std::any&, Event::AppEventArgs* e) {
        if (e->Id() == TableConfig::OnTableConfigInitLoadFinishedEventArgs::EventId()) {
            // Recorded before the reads are started, so the order in events stays right even if a
            // later event is raised inside those calls.
            events.push_back("init");
            // What the table wrapper does: the built-in tables first, then the asset's lists.
            auto resolve = [](std::vector<TableType> types, const TableConfig::TypeNames& names) {
                for (const auto& name : names.value_or(std::vector<std::string>{}))
                    types.push_back(TableConfigHelper::ResolveTableType(name));
                return types;
            };
            // The lists are pre-read, delayed and language-related, in that order. The guide table
            // stands in the first and the last, while the delayed list has no built-in tables. A
            // list of names that is not there counts as empty.
            helper.SetLoadTableTypes(resolve({&ConstTableConfig::StaticType(),
                                              &TableConfig::LanguageTableConfig::StaticType(),
                                              &TableConfig::GuideTableConfig::StaticType()},
                                             helper.GetPreLoadTypesStringArray()),
                                     resolve({}, helper.GetDelayLoadTypesStringArray()),
                                     resolve({&TableConfig::GuideTableConfig::StaticType()},
                                             helper.GetLanguageRelatedLoadTypesStringArray()));
            helper.PreRead();
            // The pause after each delayed table, in milliseconds. The first test counts on it:
            // two tables make 0.2 s, which is six frames of 1/30 s.
            helper.DelayRead(100);
        } else if (e->Id() == TableConfig::OnTableConfigPreReadFinishEventArgs::EventId()) {
            events.push_back("pre");
            // The constants' table is in the pre-read list, so its rows are there by this event,
            // and the arrays are built before any test queries a constant.
            ConstTableConfigCategory::InitArrays();
        } else {
            events.push_back("delay");
        }
    }

    // Frames of 1/30 s with the framework tick, as the root object runs them, until the delayed
    // phase has ended.
    void Start() {
        // The init event sets off everything else through On; the loop only lets time pass. It
        // stops after 120 frames, 4 s of game time, so a load that never ends shows up as a failed
        // check and not as a hang.
        helper.InitLoad();
        for (int frame = 0; frame < 120 && (events.empty() || events.back() != "delay"); ++frame) {
            Engine::Player::Step(1.0f / 30);
            FrameworkBoot::Update(1.0f / 30, 1.0f / 30);
            ++frames;
        }
    }

    // Kept as a member so that SetUp and TearDown hand over the same delegate. It points at this
    // fixture, hence the need to unsubscribe.
    EventHandler<Event::AppEventArgs> m_on = Engine::MakeDelegate(this, &ShippedTablesTest::On);
    // GoogleTest builds a new fixture for each test, so the helper, the events and the frame count
    // start afresh.
    TableConfigHelper helper;
    std::vector<std::string> events;
    // Another name for the base fixture's list, not a copy, so errors logged later are seen here
    // too.
    std::vector<std::string>& errors = m_errors;
    int frames = 0;
};

TEST_F(ShippedTablesTest, EveryTableLoadsInItsPhaseWithoutAnError) {
    Start();
    ASSERT_EQ(events, (std::vector<std::string>{"init", "pre", "delay"}));
    // Turns each logged error into a failure of its own, so one run shows them all.
    for (const auto& e : errors) ADD_FAILURE() << e;
    EXPECT_TRUE(helper.IsTableReadFinish());
    // Two delayed tables, a pause after each: at least 0.2 s.
    EXPECT_GE(frames, 6);

    // Constants the board and the props read.
    EXPECT_EQ(ConstTableConfigCategory::QueryIntFromConstType("Int_BlocksRow"), 10);
    EXPECT_EQ(ConstTableConfigCategory::QueryIntFromConstType("Int_BlockCol"), 10);
    EXPECT_FLOAT_EQ(ConstTableConfigCategory::QueryFloatFormConstType("Float_RemoveBlockDuration"),
                    0.05f);
    // Constants are looked up by their index in kConstTypeNames, so a name without a row in the
    // table fails here and is printed.
    for (size_t i = 0; i < kConstTypeNames.Count(); ++i)
        EXPECT_NE(ConstTableConfigCategory::GetData(static_cast<int32_t>(i)), nullptr)
            << kConstTypeNames.Name(i);

    // The music and every sound has a file name.
    for (size_t i = 0; i < kAudioConstTypeNames.Count(); ++i)
        EXPECT_FALSE(
            AudioConstTableConfigCategory::QueryString(static_cast<AudioConstType>(i), "").empty())
            << kAudioConstTypeNames.Name(i);

    // Names, lines and companions.
    EXPECT_GE(NameTableConfigCategory::GetDataCount(), 100);
    // With n names the indices are 0 to n - 1; asking for n must give the first name again.
    EXPECT_EQ(NameTableConfigCategory::GetName(NameTableConfigCategory::GetDataCount()),
              NameTableConfigCategory::GetName(0));
    auto names = NameTableConfigCategory::GetNames();
    // A set drops repeats, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    EXPECT_FALSE(SpeakTableConfigCategory::GetARandomSpeak().empty());
    EXPECT_EQ(SisterTableConfigCategory::GetSisterTable(10000)->Level(), 0);

    // Texts in the phone's language, with loading tips.
    auto* language = FrameworkBoot::GetModule<LanguageManager::ILanguageManager>();
    EXPECT_EQ(language->GetValue("Lan_Setting_Title"), "设置");
    EXPECT_GE(TableConfig::LanguageTableConfigCategory::LoadingTips().size(), 10u);
    EXPECT_FALSE(language->GetOneRandomTip().empty());
}

// Follows the references from table to table: theme to block, block to boom, and both to the pool
// rows by asset name.
TEST_F(ShippedTablesTest, TheGameplayTablesFitTogether) {
    Start();
    // Stops here on a load error, since the checks below rely on complete tables. The message is
    // evaluated only on failure, when the list has a front element.
    ASSERT_TRUE(errors.empty()) << errors.front();

    // Theme 0 offers five kinds; each has its boom, and every tile, boom and the star token has a
    // pool row of a folder the play manager understands.
    auto kinds = BlockTableConfigCategory::GetBlocksByThemeId(0);
    ASSERT_EQ(kinds.size(), 5u);
    std::set<std::string> pooled;
    // The pooled names are gathered first, so that the tiles, booms and tokens below can be looked
    // up by name.
    for (const auto& row : helper.GetAll<EntityTableConfig>()) {
        EXPECT_TRUE(row->FolderName() == "Prefab" || row->FolderName() == "Effects") << row->Id();
        pooled.insert(row->AssetsName());
    }
    for (int32_t kind : kinds) {
        auto block = helper.Get<BlockTableConfig>(kind);
        // An ASSERT, because the following lines read through the pointer; the same goes for the
        // boom.
        ASSERT_NE(block, nullptr);
        auto boom = helper.Get<BoomTableConfig>(block->BoomId());
        ASSERT_NE(boom, nullptr) << kind;
        EXPECT_TRUE(pooled.count(block->BlockAssetsName())) << block->BlockAssetsName();
        EXPECT_TRUE(pooled.count(boom->AssetsName())) << boom->AssetsName();
    }
    ASSERT_NE(helper.Get<EntityTableConfig>(200), nullptr);
    EXPECT_EQ(helper.Get<EntityTableConfig>(200)->AssetsName(), "star");
    EXPECT_TRUE(pooled.count("wancheng"));

    // Targets rise level by level within each stage of the palette (2, 3, 4 and 5 colours), and
    // every level's companion exists.
    const int stages[][2] = {{2, 30}, {31, 100}, {101, 200}};
    // Compares neighbours inside a stage: for {2, 30} the pairs run from 2 and 3 to 29 and 30.
    // Equal targets pass, and the step from 30 to 31 is left out because a new stage may start
    // lower.
    for (const auto& stage : stages)
        for (int level = stage[0]; level < stage[1]; ++level)
            EXPECT_LE(LevelTableConfigCategory::GetTargetAdd(level),
                      LevelTableConfigCategory::GetTargetAdd(level + 1))
                << level;
    // The loop would accept a flat stage; this strict comparison of its two ends demands a real
    // rise in the first one.
    EXPECT_LT(LevelTableConfigCategory::GetTargetAdd(2),
              LevelTableConfigCategory::GetTargetAdd(30));
    for (int level = 1; level <= 200; ++level)
        EXPECT_NO_THROW(
            SisterTableConfigCategory::GetSisterTable(LevelTableConfigCategory::GetSisterId(level)))
            << level;
    // Level 201 is the first past the last stage, where a fixed value is expected.
    EXPECT_EQ(LevelTableConfigCategory::GetTargetAdd(201), 1000);
}

TEST_F(ShippedTablesTest, TheGuideRowsNameOnlyTheGuidesStepsAndLeadToTheClosingStep) {
    Start();
    auto rows = helper.GetAll<TableConfig::GuideTableConfig>();
    ASSERT_FALSE(rows.empty());
    // Only asked which function names it knows; no guide is run here.
    GuideSystem guide;
    // The empty name is allowed, for a step without a window.
    const std::set<std::string> windows = {"", "GuideWindow", "Guide3DMaskWindow", "MainWindow"};
    for (const auto& row : rows) {
        // Adds the row's id to the failure messages of this pass, which would otherwise not tell
        // the row.
        SCOPED_TRACE(row->Id());
        for (const std::string& name : {row->StartFuncName(), row->EndFuncName()})
            EXPECT_TRUE(name.empty() || guide.HasGuideFunction(name)) << name;
        EXPECT_TRUE(row->PreConditionFuncName().empty());
        EXPECT_TRUE(row->PostConditionFuncName().empty());
        EXPECT_EQ(windows.count(row->GuideWindowName()), 1u) << row->GuideWindowName();
        EXPECT_FALSE(row->HasAudio()) << "no voice clips ship";
    }
    // From the first step the chain reaches an ending step, and the skip buttons' step closes.
    std::set<int32_t> seen;
    auto row = helper.Get<TableConfig::GuideTableConfig>(0);
    ASSERT_TRUE(row && row->StartPoint());
    // Walks the chain as the rows link it: a NextGuide of -1 means the next id, so row 3 leads to
    // row 4, and other values are the id itself. The insert fails for a row already visited, which
    // ends a circular chain; its row is no ending step, so the EndPoint check below reports it.
    while (row && !row->EndPoint() && seen.insert(row->Id()).second)
        row = helper.TryGet<TableConfig::GuideTableConfig>(
            row->NextGuide() == -1 ? row->Id() + 1 : row->NextGuide());
    ASSERT_TRUE(row) << "a step leads to a missing row";
    EXPECT_TRUE(row->EndPoint());
    // Looked up by its own id, since the walk from step 0 need not pass through it.
    auto skip = helper.Get<TableConfig::GuideTableConfig>(GuideSystem::kSkipToGuide);
    ASSERT_TRUE(skip);
    EXPECT_TRUE(skip->EndPoint());
    EXPECT_EQ(skip->StartFuncName(), "TempFinish");
}

}  // namespace
}  // namespace Pellimorne::App
