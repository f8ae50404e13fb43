// The play manager in the booted game: the first start builds one level-1 board under the main
// window and further start signals build no second one; a later start waits on the start-tip
// window; the level handlers score, retry and move on; the main window shows the progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cash/AdMgr.h"
#include "app/cash/CashMgr.h"
#include "app/net/HTTPNetMgr.h"
#include "app/net/NetData.h"
#include "app/play/AppPlayMgr.h"
#include "app/play/Block.h"
#include "app/play/BlockMgr.h"
#include "app/play/GameMgr.h"
#include "app/play/GameplayEventArgs.h"
#include "app/play/MainWindow.h"
#include "app/play/PlayMgrStandIns.h"
#include "app/play/StartTipWindow.h"
#include "app/shell/AppBoot.h"
#include "app/shell/CompanyLogoWindow.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/EventComponent.h"
#include "app/shell/ShellTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/WallClock.h"
#include "engine/android/NotificationCenter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/RandomService.h"
#include "framework/ui/MessageBroadcasting.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {
namespace {

using AppComponent::AppBoot;
using Framework::UI::UIManager;

// Boots the whole game for each test. The base set-up runs first, then the state that outlives a
// test is reset: the net data, the static list of played sounds and the random seed.
class PlayManagerTest : public Testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        NetData::ResetForTests();
        PlayAudio::s_played.clear();
        // The same boards at every run.
        Framework::RandomService::SetSeed(20261226u);
    }

    static MainWindow* Main() { return UIManager::GetUI<MainWindow>(); }
    static AppComponent::DataRecordComponent* Record() { return AppBoot::DataRecord(); }

    // Every tile has landed and the level has started.
    static bool LevelRunning() {
        // A tile count alone would also hold while tiles are still falling, so the input gate and
        // the level's start stamp must agree. The stamp is what tells a new level from the one
        // before it, which is why ForgetLevelStart() clears it.
        BlockMgr* board = BlockMgr::Instance();
        GameMgr* level = GameMgr::Instance();
        return board != nullptr && level != nullptr && board->BlockCount() > 0 &&
               !board->IsMove() && level->CanClick() &&
               !NetData::Instance()->LevelStartTimeStamp.empty();
    }
    // The next LevelRunning() waits for a new level start.
    static void ForgetLevelStart() { NetData::Instance()->SetLevelStartTimeStamp({}); }

    // Boots a fresh start to a running level-1 board.
    void StartToLevel() {
        BootToPlay();
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(StepUntil([] { return Main() != nullptr && LevelRunning(); }, 1200));
    }

    static std::string MainText(const char* node) {
        Engine::Text* t = Main() ? Main()->GetText(node) : nullptr;
        return t ? t->GetText() : std::string("<none>");
    }

    // Counts the tiles in the scene itself, apart from BlockMgr's own count. A second board that
    // the manager no longer knows of would show up here as a higher number.
    static int TilesInScene() {
        int count = 0;
        Engine::ForEachGameObject([&](Engine::GameObject& go) {
            if (go.GetComponent<Block>() != nullptr) ++count;
        });
        return count;
    }

    // The event's own id serves as the sender. The frame stepped afterwards gives the game a
    // chance to act on the event before the caller checks anything.
    static void Fire(Framework::Event::AppEventArgs* e) {
        AppBoot::Event()->Fire(std::any(e->Id()), e);
        Engine::Player::Step(1.0f / 30);
    }
};

TEST_F(PlayManagerTest, AFirstStartBuildsOneLevelOneBoardAndLaterSignalsBuildNoSecond) {
    StartToLevel();
    EXPECT_EQ(Record()->GetInt("PlayerLevelCount"), 1);
    EXPECT_EQ(MainText("Txt_GuanqiaNumber"), "关卡1");
    EXPECT_EQ(MainText("Txt_ZongJiFen"), "0");
    EXPECT_EQ(UIManager::GetUI<CompanyLogoWindow>(), nullptr) << "the start window is closed";
    EXPECT_EQ(UIManager::GetUI<StartTipWindow>(), nullptr);
    EXPECT_EQ(AppPlayMgr::Instance()->GameStarts(), 1);
    const int tiles = BlockMgr::Instance()->BlockCount();
    // A new board is full: one tile for each row and column, and the scene holds exactly those.
    EXPECT_EQ(tiles, BlockMgr::Instance()->BlocksRow() * BlockMgr::Instance()->BlocksCol());
    EXPECT_EQ(TilesInScene(), tiles);
    EXPECT_EQ(AppComponent::CashMgr::Instance()->GameStartRequests(), 1);
    auto reminder = Engine::NotificationCenter::Find(131433445);
    ASSERT_TRUE(reminder.has_value()) << "the level start schedules the reminder";
    EXPECT_EQ(reminder->title, "动动手指，轻松赚钱！");
    EXPECT_EQ(reminder->text, "累了就来玩《Blokora》放松一下，还能赚点零花钱哦");
    // One hour ahead, compared to the millisecond, so the wall clock must read the same here as
    // when the level start set the reminder.
    EXPECT_EQ(reminder->fireTimeLocalMs, Engine::WallClock::LocalNowMilliseconds() + 3600 * 1000);

    // The midnight re-login, a retried logo signal, anything: play has started already.
    AppPlayMgr* mgr = AppPlayMgr::Instance();
    mgr->UserLoginDone();
    mgr->LoadMainSceneDone();
    mgr->LogoWindowProgressDone();
    mgr->CheckVersionWindowProgressDone();
    // Gives a wrongly started second board time to appear before the counts are compared.
    Play(3);
    EXPECT_EQ(mgr->GameStarts(), 1);
    EXPECT_EQ(BlockMgr::Instance()->BlockCount(), tiles);
    EXPECT_EQ(TilesInScene(), tiles) << "no second board";
    EXPECT_EQ(AppComponent::CashMgr::Instance()->GameStartRequests(), 1);
    EXPECT_TRUE(GameMgr::Instance()->CanClick()) << "a running level keeps its input gate";
}

TEST_F(PlayManagerTest, ALaterStartWaitsOnTheStartTipWindowUntilContinueBuildsTheBoard) {
    Boot();
    // The saved values can be written only once the record component exists, and they must be in
    // place before the start flow reads them, hence the wait between booting and the start-tip
    // window.
    ASSERT_TRUE(StepUntil([] { return Record() != nullptr; }));
    Record()->SetInt("PlayerLevelCount", 3);
    Record()->SetInt("PlayerZongFenSave", 2400);
    // The running score is 100 above the one saved at the level's start. The window must show
    // 2400, so the points of the unfinished level are dropped.
    Record()->SetInt("PlayerZongFen", 2500);
    ASSERT_TRUE(StepUntil([] { return UIManager::GetUI<StartTipWindow>() != nullptr; }, 1200));
    Play(2.5f);
    auto* tip = UIManager::GetUI<StartTipWindow>();
    EXPECT_EQ(tip->GetText("Txt_Tip")->GetText(),
              "上次您达到第<size=70><color=#FC3A80>3</color></size>关");
    EXPECT_EQ(BlockMgr::Instance()->BlockCount(), 0) << "no board before continue";
    EXPECT_FALSE(GameMgr::Instance()->CanClick());
    EXPECT_EQ(MainText("Txt_GuanqiaNumber"), "关卡3");
    EXPECT_EQ(MainText("Txt_ZongJiFen"), "2400") << "the score restarts from the level's start";

    // The picture is taken only where rendering can start; elsewhere the block is skipped and the
    // test goes on. The stepped frame draws the window before the capture.
    if (Engine::RenderSystem::Start(true)) {
        Engine::Player::Step(1.0f / 30);
        EXPECT_TRUE(
            Engine::ScreenCapture::CaptureScreenshot(BLOKORA_BINARY_DIR "/start-tip-window.png"));
        Engine::RenderSystem::Stop();
    }
    // This also makes the wait below meaningful: with the stamp empty here, LevelRunning() can
    // hold only after the choice in the tip window has started a level.
    EXPECT_TRUE(NetData::Instance()->LevelStartTimeStamp.empty()) << "no level has started";
    tip->On_Btn_Continue_Clicked(nullptr);
    tip->On_Btn_ReStart_Clicked(nullptr);  // a second choice within the close does nothing
    ASSERT_TRUE(StepUntil([] { return LevelRunning(); }, 600));
    EXPECT_EQ(UIManager::GetUI<StartTipWindow>(), nullptr);
    EXPECT_EQ(Record()->GetInt("PlayerLevelCount"), 3);
    EXPECT_EQ(TilesInScene(), BlockMgr::Instance()->BlockCount());
    // The default is true, so a missing entry would fail this check; false must really have been
    // stored.
    EXPECT_FALSE(Record()->GetBool("IsNewplayer", true));
}

// One cleared group of n tiles and the rise in "PlayerZongFen" it must cause.
struct ScoreCase {
    int n;
    int points;
};

TEST_F(PlayManagerTest, AClearedGroupOfNTilesScoresNTimesFiveNPlusFiveHalved) {
    StartToLevel();
    // The points are n * (5n + 5) / 2: 2 tiles give 2 * 15 / 2 = 15, and 10 tiles give 10 * 55 / 2
    // = 275. For -3 the bare formula would give -3 * -10 / 2 = 15, so the expected 0 shows that
    // counts below one are handled apart.
    const ScoreCase cases[] = {{2, 15}, {3, 30}, {4, 50}, {5, 75}, {10, 275}, {0, 0}, {-3, 0}};
    for (const ScoreCase& c : cases) {
        // The score keeps adding up over the cases, 445 points in all, so each one is judged by
        // its difference and does not depend on those before it.
        const int before = Record()->GetInt("PlayerZongFen");
        Fire(FinishClearBlockGruopEventArgs::Create(c.n));
        EXPECT_EQ(Record()->GetInt("PlayerZongFen") - before, c.points) << c.n << " tiles";
    }
    Play(2.5f);
    EXPECT_EQ(MainText("Txt_ZongJiFen"), std::to_string(Record()->GetInt("PlayerZongFen")));
}

TEST_F(PlayManagerTest, ALostLevelCountsTheFailureAndRetriesWithTheScorePlusFiveHundred) {
    StartToLevel();
    Record()->SetInt("PlayerZongFen", 420);
    const int rewardsBefore = AdMgr::Instance()->RewardRequests();
    // Must come before the event: the old board still satisfies the other conditions of
    // LevelRunning(), and the wait further down could end at once without any retry.
    ForgetLevelStart();
    Fire(LevelFinishEventArgs::Create(false, 1));
    EXPECT_EQ(Record()->GetInt("FailedCount"), 1);
    // The retry's target is the score at the loss plus 500, so 420 + 500 = 920. That score is
    // saved as well, so the retry starts from 420 and not from the level's old start, while the
    // level number stays 1.
    EXPECT_EQ(GameMgr::Instance()->TargetNumber(), 920);
    EXPECT_EQ(Record()->GetInt("PlayerZongFenSave"), 420);
    EXPECT_EQ(Record()->GetInt("PlayerLevelCount"), 1);
    EXPECT_EQ(AdMgr::Instance()->RewardRequests(), rewardsBefore + 1);
    EXPECT_EQ(AppComponent::HTTPNetMgr::Instance()->GrandLevelUploads(), 1);
    // Other sounds may have been played since the boot, so the list is searched rather than
    // compared as a whole.
    EXPECT_NE(std::find(PlayAudio::s_played.begin(), PlayAudio::s_played.end(), "s_levelFailed"),
              PlayAudio::s_played.end());
    ASSERT_TRUE(StepUntil([] { return LevelRunning(); }, 600)) << "the retry builds a board";
    EXPECT_EQ(TilesInScene(), BlockMgr::Instance()->BlockCount());
}

TEST_F(PlayManagerTest, AWonLevelWithoutTheFullModuleGoesStraightToTheNextLevel) {
    StartToLevel();
    // Set by hand so the saved score can be foretold. The first argument of the event below, not
    // this number, tells the handler that the level was won.
    Record()->SetInt("PlayerZongFen", 1500);
    ForgetLevelStart();
    Fire(LevelFinishEventArgs::Create(true, 1));
    ASSERT_TRUE(StepUntil([] { return LevelRunning(); }, 600));
    EXPECT_EQ(Record()->GetInt("PlayerLevelCount"), 2);
    EXPECT_EQ(Record()->GetInt("PlayerZongFenSave"), 1500);
    EXPECT_EQ(MainText("Txt_GuanqiaNumber"), "关卡2");
    // One request for each level start: level 1 at the boot and level 2 after the win.
    EXPECT_EQ(AppComponent::CashMgr::Instance()->GameStartRequests(), 2);
    EXPECT_EQ(AdMgr::Instance()->RewardRequests(), 1);
    EXPECT_FALSE(Record()->GetBool("IsNewplayer", true));
}

TEST_F(PlayManagerTest, TwoTapsWhileTilesMoveReplayOnlyTheSecondAndRestoreTheTweenSpeed) {
    StartToLevel();
    BlockMgr* board = BlockMgr::Instance();
    const auto& groups = board->Model().ClearableGroups();
    ASSERT_GE(groups.size(), 1u);
    // Start a clear, then tap twice, on tiles of other groups, while it runs.
    const int32_t cleared = groups.begin()->first;
    GameMgr::Instance()->ClearBlocks(cleared);
    // The taps have to arrive while tiles move; on a resting board they would be handled at once
    // and nothing would be buffered.
    ASSERT_TRUE(StepUntil([&] { return board->IsMove(); }, 60));
    std::vector<Block*> others;
    for (int r = 0; r < board->BlocksRow(); ++r)
        for (int c = 0; c < board->BlocksCol(); ++c)
            if (Block* b = board->GetBlock(r, c);
                b != nullptr && b->GroupId() > 0 && b->GroupId() != cleared)
                others.push_back(b);
    // The first and the last entry are tapped, so there must be two for them to be different
    // tiles. The fixed seed gives the same board at every run.
    ASSERT_GE(others.size(), 2u);
    // Both taps are fired before the next frame is stepped, so the second arrives while the first
    // is still waiting.
    AppBoot::Event()->Fire(std::any(0), ClickBlockEventArgs::Create(Engine::Ref<Block>(others[0])));
    AppBoot::Event()->Fire(std::any(0),
                           ClickBlockEventArgs::Create(Engine::Ref<Block>(others.back())));
    Engine::Player::Step(1.0f / 30);
    EXPECT_TRUE(AppPlayMgr::Instance()->HasBufferedTap());
    // While a tap waits, tweens run at double speed to bring the moving tiles to rest sooner. Once
    // the buffer is empty the speed must be back at 1, or all later animations would stay fast.
    EXPECT_EQ(Engine::Tweens::TimeScale(), 2);
    ASSERT_TRUE(StepUntil([&] { return !AppPlayMgr::Instance()->HasBufferedTap(); }, 300));
    EXPECT_EQ(Engine::Tweens::TimeScale(), 1);
}

// A tap on a node of a window with a given name, and the one sound it must make.
struct UiSoundCase {
    const char* window;
    const char* node;
    const char* sound;  // nullptr: silent
};

TEST_F(PlayManagerTest, TapsOnWindowsSoundByTheTappedNode) {
    StartToLevel();
    Engine::Ref<Framework::UI::UIBase> main(Main());
    const UiSoundCase cases[] = {
        {"MainWindow", "Btn_Close", "s_closeUI"},         {"MainWindow", "Btn_close", "s_closeUI"},
        {"MainWindow", "Btn_Back", "s_closeUI"},          {"MainWindow", "Btn_back", "s_closeUI"},
        {"MainWindow", "Btn_Head", "s_dianjianniu"},      {"MainWindow", "", "s_dianjianniu"},
        {"PocketWindow", "Btn_StartBindAlipay", nullptr},
    };
    for (const UiSoundCase& c : cases) {
        // The open main window is renamed to pose as the window of the case, so PocketWindow need
        // not be opened. The list of sounds is cleared next, so the comparison below demands
        // exactly one sound and none left from an earlier case.
        Main()->SetUIName(c.window);
        PlayAudio::s_played.clear();
        Fire(ClickUIEventArgs::Create(main, c.node));
        if (c.sound == nullptr)
            EXPECT_TRUE(PlayAudio::s_played.empty()) << c.window << "/" << c.node;
        else
            EXPECT_EQ(PlayAudio::s_played, std::vector<std::string>{c.sound})
                << c.window << "/" << c.node;
    }
}

// A score, the progress text it must give and whether the target tip is active.
struct ProgressCase {
    int score;
    const char* percent;
    bool targetTip;
};

TEST_F(PlayManagerTest, TheMainWindowShowsTheProgressTowardTheTarget) {
    StartToLevel();
    const int target = GameMgr::Instance()->TargetNumber();
    ASSERT_EQ(target, 800) << "level 1's target in the shipped table";
    // The percentage is rounded to the nearest whole number: 795 of 800 is 99.375 and shows 99%,
    // 797 is 99.625 and shows 100%. The tip and the "过关!" text go by the score itself, so 797 does
    // not count as reached although it reads 100%.
    const ProgressCase cases[] = {
        {0, "0%", false},     {400, "50%", false},  {795, "99%", false},
        {797, "100%", false}, {800, "过关!", true}, {1300, "过关!", true},
    };
    for (const ProgressCase& c : cases) {
        Record()->SetInt("PlayerZongFen", c.score);
        Main()->DisplayZongfen();
        // The texts are read only after they have had time to settle on the new score.
        Play(2.5f);
        EXPECT_EQ(MainText("Txt_ZongJiFen"), std::to_string(c.score));
        EXPECT_EQ(MainText("Txt_JingDu"), c.percent) << c.score;
        EXPECT_EQ(Main()->GetGameObject("Txt_TargetTip")->ActiveSelf(), c.targetTip) << c.score;
    }
    // The blink plays once per reached target.
    EXPECT_TRUE(Main()->IsJingDuImageShiny());
    // Two of the cases, 800 and 1300, are at or past the target, yet the sound is expected once:
    // the second finds the bar already shining.
    const size_t blinks =
        std::count(PlayAudio::s_played.begin(), PlayAudio::s_played.end(), std::string("Sound_21"));
    EXPECT_EQ(blinks, 1u);
}

TEST_F(PlayManagerTest, WithTheFullModuleTheUserPropsCashButtonsAndTickerShow) {
    namespace R = AppComponent::NetRecords;
    // The module flag and both answers are stored before the boot, so the main window finds them
    // when it opens. Each nested record is made before its fields are filled, since the outer ones
    // start without it.
    NetData::IsOpenFullModule = 1;
    // A login and a user-info answer as the server sends them.
    auto* store = NetData::Instance();
    store->MsgReceive_LoginVisitor = std::make_shared<R::LoginVisitorRoot>();
    store->MsgReceive_LoginVisitor->data = std::make_shared<R::LoginVisitorData>();
    store->MsgReceive_LoginVisitor->data->nick_name = "快乐方块";
    store->MsgReceive_UserInfo = std::make_shared<R::UserInfoRoot>();
    store->MsgReceive_UserInfo->data = std::make_shared<R::UserInfoData>();
    store->MsgReceive_UserInfo->data->coin_brief = std::make_shared<R::Coin_brief>();
    store->MsgReceive_UserInfo->data->coin_brief->money_balance = "12.34";
    StartToLevel();
    Play(1);
    for (const char* shown : {"Go_User", "Btn_Refresh", "Btn_RemevoBlock", "Btn_ReplaceBlock",
                              "Btn_Suipian", "Go_MainWindowCash", "Btn_YoungAge"})
        EXPECT_TRUE(Main()->GetGameObject(shown)->ActiveInHierarchy()) << shown;
    EXPECT_EQ(MainText("Txt_UserName"), "快乐方块");
    EXPECT_EQ(MainText("Txt_AccountMoney"), "12.34元");
    ASSERT_EQ(Framework::UI::MessageBroadcasting::Showed().size(), 1u) << "the ticker runs";
    const std::string line = Framework::UI::MessageBroadcasting::Showed()[0]->Content1()->GetText();
    // rfind with position 0 finds the prefix only at the very start of the line. The name and
    // amount after it are drawn at random and are left unchecked.
    EXPECT_EQ(line.rfind("恭喜玩家<color=#FF384B>", 0), 0u) << line;
    // The claim countdown runs on the pending-cash button: "00:09" after a second.
    EXPECT_EQ(MainText("Txt_CountTimer").substr(0, 3), "00:");
    // Longer than the rest of the countdown, which stood at about nine seconds. At its end the
    // text is emptied and the red dot takes its place.
    Play(12);
    EXPECT_EQ(MainText("Txt_CountTimer"), "");
    EXPECT_TRUE(Main()->GetImage("Img_CanClickRed")->Enabled()) << "the red dot after it";
    // The look of the full main window, for whoever changes its template.
    if (Engine::RenderSystem::Start(true)) {
        Engine::Player::Step(1.0f / 30);
        EXPECT_TRUE(Engine::ScreenCapture::CaptureScreenshot(BLOKORA_BINARY_DIR
                                                             "/main-window-full-module.png"));
        Engine::RenderSystem::Stop();
    }
}

TEST_F(PlayManagerTest, WithoutTheFullModuleNoCashContentShows) {
    StartToLevel();
    Play(1);
    // A node counts as hidden here also when only a parent is inactive, so a group may be switched
    // off as a whole.
    for (const char* hidden : {"Go_User", "Btn_Refresh", "Btn_RemevoBlock", "Btn_ReplaceBlock",
                               "Btn_Suipian", "Go_MainWindowCash", "Btn_YoungAge", "Btn_more"})
        EXPECT_FALSE(Main()->GetGameObject(hidden)->ActiveInHierarchy()) << hidden;
    EXPECT_TRUE(Framework::UI::MessageBroadcasting::Showed().empty()) << "no ticker";
    // The head button still shows, which proves that the window itself is up and the nodes above
    // are not hidden merely along with it.
    EXPECT_TRUE(Main()->GetGameObject("Btn_Head")->ActiveInHierarchy());
}

TEST(MainWindowTickerTest, AmountsFollowTheDrawOneToAHundred) {
    // Both ends of each range are listed, so a limit moved by one fails. Out of 100 draws 40 give
    // 0.3, 20 give 0.5, 15 give 0.8, 10 give 1, 10 give 5 and 5 give 100.
    const std::pair<int, double> cases[] = {{1, 0.3},  {40, 0.3}, {41, 0.5}, {60, 0.5},
                                            {61, 0.8}, {75, 0.8}, {76, 1},   {85, 1},
                                            {86, 5},   {95, 5},   {96, 100}, {100, 100}};
    for (const auto& [r, amount] : cases) EXPECT_EQ(MainWindow::RadomRMB(r), amount) << r;
}

TEST(MainWindowTickerTest, LinesNameEveryPlayerOnceInTheShuffledOrder) {
    // The shuffle picks index 1 of three, 0 of two and 0 of one; then the amounts draw 50, 100, 1.
    Framework::RandomService::SetRandomList({1, 0, 0, 50, 100, 1});
    const auto lines = MainWindow::WithdrawalLines({"甲", "乙", "丙"});
    ASSERT_EQ(lines.size(), 3u);
    // Draw 50 lies in 41 to 60, hence 0.5. Whole amounts carry no decimals, as the 100 in the next
    // line shows.
    EXPECT_EQ(lines[0], "恭喜玩家<color=#FF384B>乙</color>成功提现<color=#FF384B>0.5</color>元");
    EXPECT_EQ(lines[1], "恭喜玩家<color=#FF384B>甲</color>成功提现<color=#FF384B>100</color>元");
    EXPECT_EQ(lines[2], "恭喜玩家<color=#FF384B>丙</color>成功提现<color=#FF384B>0.3</color>元");
}

}  // namespace
}  // namespace Pellimorne::App
