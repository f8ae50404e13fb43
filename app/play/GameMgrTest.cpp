// The level controller on the shipped tables: targets, next level, retry and restart, the review
// prompt, the scoring marks, the pointer watch with its idle tip and idle ad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cash/AdMgr.h"
#include "app/net/HTTPNetMgr.h"
#include "app/net/NetData.h"
#include "app/play/BoardTestSupport.h"
#include "app/play/LevelTableConfigCategory.h"
#include "app/play/MainWindowView.h"
#include "app/shell/AndroidUtil.h"
#include "app/shell/DataRecordComponent.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/android/AdProviderStandIn.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"

namespace Pellimorne::App::Testing {
namespace {

namespace R = AppComponent::NetRecords;

// The answers the idle ad needs: a check-in record with activity and one level played.
void StoreCheckIn() {
    // Every link of the chain is created, since the idle ad needs the innermost record. An
    // active_degree of 1 is the lowest value that passes the controller's check.
    auto* store = NetData::Instance();
    store->MsgReceive_UserInfo = std::make_shared<R::UserInfoRoot>();
    store->MsgReceive_UserInfo->data = std::make_shared<R::UserInfoData>();
    store->MsgReceive_UserInfo->data->check_in = std::make_shared<R::Check_in>();
    store->MsgReceive_UserInfo->data->check_in->active_degree = 1;
}
// One finished level is the least that lets the idle ad through, as the controller refuses a total
// below 1.
void StoreLevelPlayed() {
    auto* store = NetData::Instance();
    store->MsgReceive_GameStartLevelFourInOne = std::make_shared<R::GamePlayStartRoot>();
    store->MsgReceive_GameStartLevelFourInOne->data = std::make_shared<R::GamePlayTaskData>();
    store->MsgReceive_GameStartLevelFourInOne->data->finish_times = 1;
}

// Records what the level controller asks of the main window.
class FakeMainWindow : public IMainWindowView {
public:
    Engine::Vector3 GetStarVector() override { return {0, 7, 0}; }
    void DisplayComplete() override { calls.push_back("DisplayComplete"); }
    void SetIsComplete(bool c) override {
        calls.push_back(c ? "SetIsComplete(1)" : "SetIsComplete(0)");
    }
    void SetLevelNumber(int32_t l) override {
        calls.push_back("SetLevelNumber(" + std::to_string(l) + ")");
    }
    void ReSetSliderJingDu() override { calls.push_back("ReSetSliderJingDu"); }
    void DisplayZongfen() override { calls.push_back("DisplayZongfen"); }
    void DisplayPropCount() override { calls.push_back("DisplayPropCount"); }
    std::vector<std::string> calls;
};

class GameMgrTest : public BoardTest {
protected:
    // The base runs first because the tests use the game and board it provides. The network
    // answers are reset and then filled, so each test starts with the idle ad allowed and a case
    // only has to take one condition away.
    void SetUp() override {
        BoardTest::SetUp();
        record = AppComponent::AppBoot::DataRecord();
        IMainWindowView::SetOpen(&view);
        NetData::ResetForTests();
        NetData::IsOpenFullModule = 1;
        NetData::IsShowRewardWithNoneClick = 1;
        StoreCheckIn();
        StoreLevelPlayed();
        AndroidUtil::ResetForTests();
        AdMgr::ResetInstance()->InitAd();
        // Kept as a member so that TearDown can remove the very same delegate.
        logs = Engine::Delegate<Engine::Debug::LogHandler>(
            [this](const std::string& text, const std::string&, Engine::LogType) {
                logged.push_back(text);
            });
        Engine::Debug::LogMessageReceived() += logs;
    }
    // The log handler captures this fixture and the open window is one of its members, so both are
    // detached before the fixture goes away.
    void TearDown() override {
        Engine::Debug::LogMessageReceived() -= logs;
        IMainWindowView::SetOpen(nullptr);
        BoardTest::TearDown();
    }
    static bool CountDownOpen() {
        return Framework::UI::UIManager::GetUiIsOrTryOpen("RewardCountDownWindow");
    }
    // Counts exact matches of the whole text, not lines that merely contain it.
    long LoggedCount(const std::string& text) const {
        return std::count(logged.begin(), logged.end(), text);
    }
    // A press on the screen through the input layer.
    static void Press(Engine::Vector2 screen) { Engine::Input::Tap(screen); }
    // Projects a world point through the main camera, so the press follows the camera instead of
    // relying on fixed pixels. It has to miss the UI, as the tests expect the click sound from it.
    Engine::Vector2 BoardPoint() {
        const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint({0, -3, 0});
        return {s.x, s.y};
    }

    AppComponent::DataRecordComponent* record = nullptr;
    FakeMainWindow view;
    Engine::Delegate<Engine::Debug::LogHandler> logs;
    std::vector<std::string> logged;
};

TEST_F(GameMgrTest, FirstStartStoresLevelOneAndScoreZero) {
    ASSERT_FALSE(record->HasKey("PlayerLevelCount"));
    game->Init();
    EXPECT_EQ(record->GetInt("PlayerLevelCount"), 1);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(record->GetInt("PlayerZongFen", -1), 0);
    EXPECT_EQ(game->TargetNumber(), 800) << "the shipped level 1 adds 800";
    EXPECT_TRUE(game->CanClick());
    EXPECT_EQ(game->GetGameState(), ::GameState::WaitClick);
}

TEST_F(GameMgrTest, NextLevelRetryAndRestartSetLevelScoreAndTarget) {
    struct Case {
        const char* name;
        std::function<void(::GameMgr*)> run;
        int32_t level, score, save, target;
    };
    // Every row starts from level 7, score 4200 and base 3000. The base differs from the score on
    // purpose: a target still built on 3000 would show up as a wrong number.
    const Case cases[] = {
        {"next level", [](::GameMgr* g) { g->RunNextLevel(); }, 8, 4200, 4200,
         4200 + LevelTableConfigCategory::GetTargetAdd(8)},
        {"retry asks 500 more", [](::GameMgr* g) { g->RunFaildLevel(); }, 7, 4200, 4200, 4700},
        {"restart", [](::GameMgr* g) { g->RestartLevel(); }, 1, 0, 0, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written again for every row, because the previous row changed the record on the same
        // controller.
        record->SetInt("PlayerLevelCount", 7);
        record->SetInt("PlayerZongFen", 4200);
        record->SetInt("PlayerZongFenSave", 3000);
        game->Init();
        // Both are closed beforehand, so finding the level-end watch armed later proves that the
        // run did it.
        board->SetIsStart(false);
        board->SetCanClick(false);
        // Compared as a difference, because the count keeps growing from row to row.
        const int32_t ranks = AppComponent::HTTPNetMgr::Instance()->RankStarts();
        view.calls.clear();
        c.run(game);
        EXPECT_EQ(record->GetInt("PlayerLevelCount"), c.level);
        EXPECT_EQ(record->GetInt("PlayerZongFen"), c.score);
        EXPECT_EQ(record->GetInt("PlayerZongFenSave"), c.save);
        EXPECT_EQ(game->TargetNumber(), c.target);
        EXPECT_EQ(board->BlockCount(), 100) << "a new board";
        EXPECT_TRUE(board->IsStart()) << "its level-end watch armed";
        EXPECT_FALSE(game->CanClick()) << "closed until the board has landed";
        EXPECT_EQ(AppComponent::HTTPNetMgr::Instance()->RankStarts(), ranks + 1);
        EXPECT_NE(std::find(view.calls.begin(), view.calls.end(),
                            "SetLevelNumber(" + std::to_string(c.level) + ")"),
                  view.calls.end());
        // Must come last, after the window has its new level number and score.
        EXPECT_EQ(view.calls.back(), "SetIsComplete(0)");
        // Drops the events recorded so far, so the LevelStart found below belongs to this landing.
        seen.clear();
        Run(1.0f);
        ASSERT_NE(Find("LevelStart"), nullptr) << "fired once every tile has landed";
        EXPECT_EQ(Find("LevelStart")->a, c.level);
    }
    // A retried board takes taps again.
    record->SetInt("PlayerLevelCount", 7);
    game->Init();
    // Closed after Init and before the retry, so only RunFaildLevel can account for it being open.
    board->SetCanClick(false);
    game->RunFaildLevel();
    EXPECT_TRUE(board->CanClick());
}

// Starts at level 4 because the prompt tests the level after the increase.
TEST_F(GameMgrTest, ReviewPromptComesOnceAtLevelFive) {
    record->SetInt("PlayerLevelCount", 4);
    game->Init();
    game->RunNextLevel();
    EXPECT_TRUE(record->GetBool("ReviewInSelfApp_ios_appstore"));
    // Restarting resets level and score but not the stored prompt flag, so the second arrival at
    // level 5 must log nothing more.
    game->RestartLevel();
    record->SetInt("PlayerLevelCount", 4);
    game->RunNextLevel();
    EXPECT_EQ(LoggedCount("苹果商店评分"), 1);
}

TEST_F(GameMgrTest, ReachingTheTargetMarksItOnceAndEqualityCompletes) {
    game->Init();
    view.calls.clear();
    // One point short of 800: neither the completion nor any call to the window may happen yet.
    game->AddZongFeng(799);
    EXPECT_FALSE(game->IsComplete());
    EXPECT_TRUE(view.calls.empty());
    game->AddZongFeng(1);
    EXPECT_TRUE(game->IsComplete()) << "800 of 800";
    EXPECT_TRUE(game->HasCompleteTarget());
    game->AddZongFeng(50);
    // The 50 points added after completion leave no further entry, so the list holds one
    // announcement in its exact order.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"DisplayComplete", "SetIsComplete(1)"}));
    IMainWindowView::SetOpen(nullptr);
    // 800 plus 50 plus 15 gives the 865 expected below.
    game->AddZongFeng(15);
    EXPECT_EQ(record->GetInt("PlayerZongFen"), 865) << "scoring goes on without a main window";
}

// The first press is handled and the second, 0.05 s later, is swallowed. The third comes 0.15 s
// after the first, when the gate is open again, and it is the one the 7 s wait counts from.
TEST_F(GameMgrTest, PressesAreDebouncedAndRestartTheIdleAd) {
    game->Init();
    Build({"11", "23"});
    Engine::AudioSystem::ClearHeard();
    Press(BoardPoint());
    Run(0.05f);
    Press(BoardPoint());
    Run(0.1f);
    EXPECT_EQ(Heard(), std::vector<std::string>{"s_dianjianniu"})
        << "a second press within 0.1 s is not handled";
    Press(BoardPoint());
    Run(0.05f);
    EXPECT_EQ(Heard().size(), 2u);
    // Together with the 0.05 s above this is 6.95 s after the third press, just short of the wait;
    // the next 0.2 s take it to 7.15 s.
    Run(6.9f);
    EXPECT_FALSE(CountDownOpen());
    Run(0.2f);
    EXPECT_TRUE(CountDownOpen()) << "7 s after the last handled press";

    // The count-down ends by asking for the idle video.
    EXPECT_EQ(AdMgr::Instance()->RewardRequests(), 0);
    // Long enough for the count-down window to finish and close, which triggers exactly one ad
    // request.
    Run(3.2f);
    EXPECT_FALSE(CountDownOpen());
    EXPECT_EQ(AdMgr::Instance()->RewardRequests(), 1);
    EXPECT_EQ(Engine::AdProviderStandIn::ShowCalls().size(), 1u);
}

TEST_F(GameMgrTest, ClosingTheIdleAdReopensTheGateOnlyWhileALevelIsPlayed) {
    game->Init();
    Build({"11", "23"});
    struct Case {
        const char* name;
        bool boardEmpty;
        bool reopened;
    };
    using Engine::AdOutcome;
    // The order of the rows matters: the first needs the tiles built above, and the second empties
    // that same board for good.
    for (Case c : {Case{"tiles left", false, true}, Case{"the level has ended", true, false}}) {
        if (c.boardEmpty) {
            // Clears the group and then what is left, with time for each to finish, because the
            // reopening depends on the board's block count being 0.
            board->ClearBlocks(1, false);
            Run(0.4f);
            game->ClearAllBlocks();
            Run(0.2f);
            ASSERT_EQ(board->BlockCount(), 0);
        }
        // Watched to the end (its close), and failed (its error, then its close).
        for (AdOutcome outcome : {AdOutcome::Reward, AdOutcome::Fail}) {
            SCOPED_TRACE(std::string(c.name) + (outcome == AdOutcome::Fail ? ", failed" : ""));
            Engine::AdProviderStandIn::Script({outcome, 0.5f, -1, 0.2f});
            // Needed because ShowRewardWithNoneClick returns at once when the gate is closed, and
            // no ad would be shown.
            game->SetCanClick(true);
            game->ShowRewardWithNoneClick();
            game->SetCanClick(false);  // the level's own gate, as the play manager closes it
            Run(0.4f);
            // Checked only for a watched ad, since a failing one may report its error and reopen
            // the gate earlier.
            if (outcome == AdOutcome::Reward) {
                EXPECT_FALSE(game->CanClick()) << "not while the video plays";
            }
            Run(2.0f);
            EXPECT_EQ(game->CanClick(), c.reopened);
        }
    }
}

// Each row spoils one condition and leaves the others met, so a count-down that opens points to
// the check that no longer holds.
TEST_F(GameMgrTest, IdleAdNeedsEveryCondition) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"full module off", [] { NetData::IsOpenFullModule = 0; }},
        {"no check-in record", [] { NetData::Instance()->MsgReceive_UserInfo.reset(); }},
        {"no level played",
         [] { NetData::Instance()->MsgReceive_GameStartLevelFourInOne.reset(); }},
        {"gate closed", [this] { game->SetCanClick(false); }},
        {"reward windows open", [this] { game->SetCanClickExtra(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back what the previous row took away; Init below does the same for the two input
        // gates.
        NetData::IsOpenFullModule = 1;
        StoreCheckIn();
        StoreLevelPlayed();
        game->Init();
        // Has to follow Init, which would otherwise open the gates that the last two rows close.
        c.spoil();
        Press(BoardPoint());
        // Past the 7 s wait, so the check has had its chance to open the window.
        Run(7.5f);
        EXPECT_FALSE(CountDownOpen());
    }
}

TEST_F(GameMgrTest, PressesOnTheUi) {
    game->Init();
    // A full-screen panel that takes the ray, with one button on it.
    Engine::GameObject* root = Engine::GameObject::Create("TestCanvas");
    root->ReplaceTransform(std::make_unique<Engine::RectTransform>());
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::GraphicRaycaster>();
    auto* panel = Engine::GameObject::Create("Panel", root->GetTransform());
    auto* prt = static_cast<Engine::RectTransform*>(
        panel->ReplaceTransform(std::make_unique<Engine::RectTransform>()));
    prt->SetSizeDelta({2000, 4000});
    // The image makes the panel a target for the ray, while the lack of a selectable on it leads
    // to the early return in MouseButtonDown.
    panel->AddComponent<Engine::Image>();
    // Created after the panel under the same parent, so it lies on top and is the first hit.
    auto* button = Engine::GameObject::Create("Btn_Close", root->GetTransform());
    auto* brt = static_cast<Engine::RectTransform*>(
        button->ReplaceTransform(std::make_unique<Engine::RectTransform>()));
    brt->SetSizeDelta({200, 200});
    button->AddComponent<Engine::Image>();
    button->AddComponent<Engine::Button>();
    std::vector<std::string> names;
    AppComponent::AppBoot::Event()->Subscribe(
        ClickUIEventArgs::EventId(), [&](const std::any&, Framework::Event::AppEventArgs* e) {
            // Records the name carried by the event, which is that of the selectable's object.
            names.push_back(static_cast<ClickUIEventArgs*>(e)->Uiname);
        });
    Run(0.1f);
    Engine::AudioSystem::ClearHeard();

    Press({100, 100});  // the panel: over the UI, nothing selectable
    // Longer than the 7 s wait, so an idle-ad timer started by this press would have opened the
    // count-down.
    Run(8.0f);
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(Heard().empty()) << "no click sound";
    EXPECT_FALSE(CountDownOpen()) << "and no idle-ad timer";

    Press({540, 960});  // the button in the middle of the screen
    Run(0.2f);
    EXPECT_EQ(names, std::vector<std::string>{"Btn_Close"});
}

// 4.9 s is still below the 5 s limit and 5.1 s is above it, so the two checks enclose the moment
// of the tip.
TEST_F(GameMgrTest, IdleTipComesFiveSecondsAfterInitUntilClosed) {
    Build({"11", "23"});
    game->Init();
    Engine::Transform* tile = board->GetBlock(0, 0)->GetTransform();
    Run(4.9f);
    EXPECT_FALSE(Engine::Tweens::IsTweening(tile));
    Run(0.2f);
    EXPECT_TRUE(Engine::Tweens::IsTweening(tile)) << "the only group shakes";
    EXPECT_TRUE(game->HasTiped());
    Run(6.0f);
    // Arms the tip and closes it at once. The 6 s that follow would be enough for another tip if
    // CloseTip did not win.
    game->ReadyTip();
    game->CloseTip();
    Run(6.0f);
    EXPECT_FALSE(Engine::Tweens::IsTweening(tile)) << "closed until the next clear";
}

}  // namespace
}  // namespace Pellimorne::App::Testing
