// The play manager's services: the tap and swipe sums of the play-end requests, the banner flags,
// button delays and delayed closes on game time, the money pool, the avatar download, the level
// reminder and the video after every level end; and the look of the idle ad's count-down.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/cash/AdMgr.h"
#include "app/cash/RewardCountDownWindow.h"
#include "app/net/NetData.h"
#include "app/net/RefreshUseInfoDataEventArgs.h"
#include "app/play/AppPlayMgr.h"
#include "app/play/BoardTestSupport.h"
#include "app/play/MainWindow.h"
#include "app/play/OnFreshUserAvatarEventArgs.h"
#include "app/shell/AndroidUtil.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/NotifyMgr.h"
#include "app/shell/TimeComponent.h"
#include "engine/Asset.h"
#include "engine/Behaviour.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/android/AdProviderStandIn.h"
#include "engine/android/NotificationCenter.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/views/UIView.h"
#include "engine/world/Camera.h"
#include "framework/core/RandomService.h"
#include "framework/ui/UIManager.h"
#include "tools/devserver/DevServer.h"

namespace Pellimorne::App::Testing {
namespace {

namespace fs = std::filesystem;
using AppComponent::AppBoot;
using Framework::UI::UIManager;

// Runs the routines it is given.
class RoutineHost : public Engine::Behaviour {
    PELLI_COMPONENT(RoutineHost, "Tests.RoutineHost")
};

// Runs the manager's services on the board fixture. The clean-up undoes what a test may leave in
// shared state, and does so before the base fixture takes the game down.
class PlayServicesTest : public BoardTest {
protected:
    void TearDown() override {
        Engine::Time::SetTimeScale(1);
        // Each call removes one pair of tap handlers. Two level starts without enough samples in
        // between leave two pairs, hence two calls.
        AppPlayMgr::Instance()->EndRecordNext10Click();
        AppPlayMgr::Instance()->EndRecordNext10Click();
        BoardTest::TearDown();
    }
    static AppPlayMgr* Mgr() { return AppPlayMgr::Instance(); }
};

// Taps in a corner, away from the board, at distinct points.
Engine::Vector2 TapPoint(int i) {
    // Tap 0 is at (20, 30) and tap 3 at (50, 51). With a different point for each index, a tap
    // that is missed or counted twice changes the sum.
    return {20.0f + 10 * i, 30.0f + 7 * i};
}

TEST_F(PlayServicesTest, TheSumsHoldTheFirstElevenTapsAfterALevelStart) {
    struct Case {
        const char* name;
        int tapsInAShortLevelBefore;  // -1: no level before
        int taps;
        std::vector<int> sampled;  // tap indexes summed, with repeats
    };
    // After a level that ended before its 12th sample each tap is sampled twice, the sums still
    // stop at 11 samples, and every sample call past them drops one of the pairs.
    const Case cases[] = {
        {"one level start", -1, 14, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"after a short level", 3, 9, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before ends with a fresh recording still running, so its handlers are removed
        // before this one counts anything.
        Mgr()->EndRecordNext10Click();
        Mgr()->EndRecordNext10Click();
        if (c.tapsInAShortLevelBefore >= 0) {
            Mgr()->StartRecordNext10Click();
            for (int i = 0; i < c.tapsInAShortLevelBefore; ++i) {
                // Indexes from 50 up are not used by the measured taps, so a contribution left
                // over from the short level would show in the sum.
                Engine::Input::Tap(TapPoint(50 + i));
                Run(0.2f);
            }
        }
        Mgr()->StartRecordNext10Click();
        EXPECT_EQ(Mgr()->RecordedTapPosition(), (Engine::Vector3{0, 0, 0})) << "reset at start";
        for (int i = 0; i < c.taps; ++i) {
            Engine::Input::Tap(TapPoint(i));
            Run(0.2f);
        }
        // The first case adds up to (770, 715) and the second to (470, 505). All coordinates are
        // small whole numbers, which floats add without rounding, so the exact comparison holds.
        Engine::Vector3 expected{0, 0, 0};
        for (int i : c.sampled)
            expected = expected + Engine::Vector3{TapPoint(i).x, TapPoint(i).y, 0};
        EXPECT_EQ(Mgr()->RecordedSamples(), 11);
        EXPECT_EQ(Mgr()->RecordedTapPosition(), expected);
        // Plain taps add nothing to this second sum.
        EXPECT_EQ(Mgr()->RecordedTLYPosition(), (Engine::Vector3{0, 0, 0}));
        // The handlers are gone: a new level start samples each tap once.
        Mgr()->StartRecordNext10Click();
        Engine::Input::Tap(TapPoint(0));
        Run(0.2f);
        // A pair of handlers left over from before would make this 2.
        EXPECT_EQ(Mgr()->RecordedSamples(), 1);
    }
}

TEST_F(PlayServicesTest, TheBannerFlagsFollowTheSpaceBelowTheBoard) {
    Mgr()->isBannerOpen = false;
    Mgr()->CheckHasMainBottomBanner();
    // The flag is set at once, while the banner opens after a delay. Whether there is room depends
    // on the board's layout, so the test takes the answer from the board and checks that both
    // flags follow it.
    const bool room = game->BlockDownBlank() >= 100;
    EXPECT_EQ(Mgr()->HasMainWindowBottomBanner, room);
    Run(0.9f);
    EXPECT_FALSE(Mgr()->isBannerOpen) << "the try-open comes a second later";
    Run(0.2f);
    EXPECT_EQ(Mgr()->isBannerOpen, room);

    // What the two ways of removing a banner leave open, with and without the main window's own
    // bottom banner.
    struct Case {
        bool hasBottomBanner;
        bool openAfterRemoveBanner;
        bool openAfterTryRemove;
    };
    // The reward windows' close leaves the main window's own banner open.
    for (Case c : {Case{true, true, false}, Case{false, false, false}}) {
        Mgr()->HasMainWindowBottomBanner = c.hasBottomBanner;
        Mgr()->isBannerOpen = true;
        Mgr()->RemoveBanner();
        EXPECT_EQ(Mgr()->isBannerOpen, c.openAfterRemoveBanner);
        // Opened again, because RemoveBanner() may just have closed it and the second call needs
        // an open banner to act on.
        Mgr()->isBannerOpen = true;
        Mgr()->MainWindowTryRemoveBanner();
        // With a bottom banner the expected value is false || false, so this call closes it.
        // Without one it is false || true, so the call leaves the flag alone. The two removals
        // thus split the work: each acts in just the case where the other does nothing.
        EXPECT_EQ(Mgr()->isBannerOpen, c.openAfterTryRemove || !c.hasBottomBanner);
    }
    Mgr()->OpenNative();
    EXPECT_TRUE(Mgr()->isNativeOpen);
    Mgr()->RemoveNative();
    EXPECT_FALSE(Mgr()->isNativeOpen);
}

TEST_F(PlayServicesTest, ButtonDelaysAndDelayedClosesRunOnGameTime) {
    Engine::GameObject* g = Engine::GameObject::Create("Btn");
    auto* button = g->AddComponent<Engine::Button>();
    // At half speed game time and frame time differ, so a delay counted in real seconds would end
    // too early and fail the first check.
    Engine::Time::SetTimeScale(0.5f);
    Mgr()->BtnClickDelay(button, 3);
    EXPECT_FALSE(button->IsInteractable());
    Run(5.5f);  // 2.75 s of game time
    EXPECT_FALSE(button->IsInteractable());
    // Now 6.1 s have run, which is 3.05 s of game time and just past the delay of 3.
    Run(0.6f);
    EXPECT_TRUE(button->IsInteractable());

    // Back to normal speed, so the short delay of the close can be measured directly.
    Engine::Time::SetTimeScale(1);
    auto* view = Engine::GameObject::Create("View")->AddComponent<Engine::UIView>();
    int closed = 0;
    Mgr()->CloseUIView(view, [&closed] { ++closed; });
    EXPECT_FALSE(view->IsVisible()) << "hidden at once";
    // The view hides at once but the callback comes later: not yet after 0.2 s, and exactly once
    // after 0.3 s.
    Run(0.2f);
    EXPECT_EQ(closed, 0);
    Run(0.1f);
    EXPECT_EQ(closed, 1) << "0.27 s later";
}

TEST_F(PlayServicesTest, TheMoneyPoolLosesAboutNinePerMinuteSinceMidnight) {
    struct Case {
        int hour, minute, second;
        double pool;
    };
    // The game's clock is UTC+8.
    for (Case c : {Case{0, 0, 30, 20000}, Case{12, 0, 0, 20000 - 720 * 900 * double(0.01f)},
                   Case{23, 59, 0, 20000 - 1439 * 900 * double(0.01f)}}) {
        SCOPED_TRACE(c.hour);
        // The fields are local time, so the offset, turned from seconds into milliseconds, is
        // taken off to get the UTC instant that the clock is fixed at.
        Engine::WallClock::SetFixed(
            Engine::WallClock::FromFields(2026, 3, 2, c.hour, c.minute, c.second) -
                int64_t{kLocalOffset} * 1000,
            kLocalOffset);
        Mgr()->FreshMoneyPool();
        // The factor is the float 0.01f widened to double, slightly less than 0.01. At noon that
        // makes a difference of about 0.00015, more than the tolerance, so the expected values
        // must be computed with the same float.
        EXPECT_NEAR(Mgr()->MoneyMaxPool(), c.pool, 1e-6);
        auto* record = AppBoot::DataRecord();
        EXPECT_EQ(record->GetFloat("MoneyPool"), static_cast<float>(c.pool));
        EXPECT_EQ(record->GetString("MoneyTimer"),
                  AppBoot::Time()->GetLocalTimeStampSecondsString());
    }
    Engine::WallClock::SetFixed(
        Engine::WallClock::FromFields(2026, 3, 2, 12, 0, 0) - int64_t{kLocalOffset} * 1000,
        kLocalOffset);
    Mgr()->FreshMoneyPool();
    // Near 13520 neighbouring floats lie about 0.001 apart, so the tiny excess from 0.01f is
    // rounded away and the stored value is exactly 13520.
    EXPECT_EQ(AppBoot::DataRecord()->GetFloat("MoneyPool"), 13520.0f) << "noon, stored as a float";
}

// The devserver's content folder with a small picture and a text that is none.
struct AvatarServer {
    // A method and not a constructor, because a fatal gtest assertion needs a function that
    // returns void. The process id in the folder name keeps test runs side by side out of each
    // other's files.
    void Start() {
        dir = fs::temp_directory_path() / ("avatar-test-" + std::to_string(::getpid()));
        fs::create_directories(dir / "content");
        // Width and height differ, so a mix-up of the two would show in the checks of the sprite's
        // size.
        Engine::Texture2D picture(8, 6);
        for (size_t i = 0; i < picture.Pixels().size(); ++i)
            picture.Pixels()[i] = static_cast<uint8_t>(i * 7);
        const auto png = Engine::ScreenCapture::EncodeToPNG(picture);
        std::ofstream(dir / "content" / "avatar.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
        std::ofstream(dir / "content" / "note.png") << "not a picture";
        server = std::make_unique<Blokora::DevServer::Server>(Blokora::DevServer::Options{
            (dir / "data").string(), "00000000", "secret", (dir / "content").string(), ""});
        // Asked for port 0, the server reports the port it really listens on, and the base address
        // is built from that.
        const int port = server->Start(0);
        ASSERT_GT(port, 0);
        base = "http://127.0.0.1:" + std::to_string(port) + "/content/";
    }
    ~AvatarServer() {
        // The server stops before its content folder is deleted. Both checks cover a Start() that
        // was never called or ended early; an empty path must not reach remove_all.
        if (server) server->Stop();
        if (!dir.empty()) fs::remove_all(dir);
    }
    fs::path dir;
    std::unique_ptr<Blokora::DevServer::Server> server;
    std::string base;
};

// Frames that wait for transfers, until `done` holds.
bool StepWithTransfersUntil(const std::function<bool()>& done) {
    // Transfers take real time while frames are stepped by hand, so each round first waits for
    // network activity; otherwise all the frames could pass before an answer came. It gives up
    // after 600 rounds, and the final call of done() also catches a condition met in the last one.
    for (int i = 0; i < 600 && !done(); ++i) {
        Engine::WebRequest::WaitForActivity(20);
        Engine::Player::Step(1.0f / 30);
    }
    return done();
}

// Avatar downloads from the devserver's content folder.
class AvatarTest : public PlayServicesTest {
protected:
    void SetUp() override {
        PlayServicesTest::SetUp();
        files.Start();
        base = files.base;
        host = Engine::GameObject::Create("Host")->AddComponent<RoutineHost>();
        AppBoot::Event()->Subscribe(
            OnFreshUserAvatarEventArgs::EventId(),
            [this](const std::any&, Framework::Event::AppEventArgs* e) {
                // The shared pointer is copied because the event drops its own reference when it
                // is cleared.
                avatars.push_back(static_cast<OnFreshUserAvatarEventArgs*>(e)->Avatar);
            });
    }
    // Runs the download to its end; frames wait for the transfer.
    void Load(const std::string& url, int* actions) {
        // The routine counts its success callback through the caller's pointer, so the counter has
        // to live until the routine ends. Waiting on the handle covers failed downloads too, which
        // never call back.
        Engine::RoutineHandle h = host->StartRoutine(Mgr()->LoadImage_userIcon(
            url, [actions] { ++*actions; }, true, nullptr));
        EXPECT_TRUE(StepWithTransfersUntil([&h] { return !h.IsRunning(); }));
        // Leaves time for an event fired at the end of the routine to reach the subscriber.
        Run(0.1f);
    }
    AvatarServer files;
    std::string base;
    RoutineHost* host = nullptr;
    std::vector<std::shared_ptr<Engine::Sprite>> avatars;
};

TEST_F(AvatarTest, ADownloadedAvatarGoesToTheMainWindowAndAFailedOneChangesNothing) {
    int actions = 0;
    Load(base + "avatar.png", &actions);
    ASSERT_EQ(avatars.size(), 1u);
    ASSERT_TRUE(avatars[0] && avatars[0]->texture);
    EXPECT_EQ(avatars[0]->texture->Width(), 8);
    EXPECT_EQ(avatars[0]->rect, (Engine::Rect{0, 0, 8, 6})) << "the whole picture";
    EXPECT_EQ(avatars[0]->pivot, (Engine::Vector2{0, 0}));
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(Mgr()->TempUserAvatarAdress(), base + "avatar.png");

    // Four ways to fail: a file the server does not have, a body that is no picture despite its
    // name, an address that is not HTTP, and a port the test server does not use. None may add an
    // event, a callback or a new remembered address, so the counts stay at 1.
    for (const std::string& url :
         {base + "missing.png", base + "note.png", std::string("file:///etc/hostname"),
          std::string("http://127.0.0.1:1/avatar.png")}) {
        SCOPED_TRACE(url);
        Load(url, &actions);
        EXPECT_EQ(avatars.size(), 1u) << "no event";
        EXPECT_EQ(actions, 1);
        EXPECT_EQ(Mgr()->TempUserAvatarAdress(), base + "avatar.png") << "unchanged";
    }
}

// The whole game, played from its start.
// The user-info answer in the response store, made when absent.
AppComponent::NetRecords::UserInfoData& StoreUserInfo() {
    // Makes only the levels that are missing, so fields already stored by a login are kept. The
    // returned reference points into the shared store and holds only until the answer is replaced.
    auto* store = NetData::Instance();
    if (!store->MsgReceive_UserInfo)
        store->MsgReceive_UserInfo = std::make_shared<AppComponent::NetRecords::UserInfoRoot>();
    if (!store->MsgReceive_UserInfo->data)
        store->MsgReceive_UserInfo->data =
            std::make_shared<AppComponent::NetRecords::UserInfoData>();
    return *store->MsgReceive_UserInfo->data;
}

// Plays the booted game from its start, with the net data and the random seed reset so that each
// test meets the same boards.
class PlayServicesGameTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        NetData::ResetForTests();
        Framework::RandomService::SetSeed(20261226u);
    }
    static bool LevelRunning() {
        BlockMgr* board = BlockMgr::Instance();
        GameMgr* level = GameMgr::Instance();
        return board != nullptr && level != nullptr && board->BlockCount() > 0 &&
               !board->IsMove() && level->CanClick() &&
               !NetData::Instance()->LevelStartTimeStamp.empty();
    }
    void StartToLevel() {
        BootToPlay();
        ASSERT_TRUE(StepUntil(
            [] { return UIManager::GetUI<MainWindow>() != nullptr && LevelRunning(); }, 1200));
    }
    void NextLevel() {
        // Cleared first, so that the wait below ends at the new level's start and not on the level
        // that is still running.
        NetData::Instance()->SetLevelStartTimeStamp({});
        GameMgr::Instance()->RunNextLevel();
        ASSERT_TRUE(StepUntil([] { return LevelRunning(); }, 600));
    }
    static void Fire(Framework::Event::AppEventArgs* e) {
        AppBoot::Event()->Fire(std::any(e->Id()), e);
        Engine::Player::Step(1.0f / 30);
    }
};

TEST_F(PlayServicesGameTest, EachLevelStartMovesTheReminderAnHourAheadAndAShownOneIsReplaced) {
    using Engine::NotificationCenter;
    using Engine::WallClock;
    const int32_t id = NotifyMgr::kLevelReminderId;
    StartToLevel();
    auto first = NotificationCenter::Find(id);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->fireTimeLocalMs, WallClock::LocalNowMilliseconds() + 3600 * 1000);

    // After half an hour the first reminder is still waiting. The next level moves it to an hour
    // from now, 5400 s after the first start, and does so under the same id, so only one exists.
    WallClock::Advance(1800);
    NextLevel();
    EXPECT_EQ(NotificationCenter::All().size(), 1u) << "one reminder, under its id";
    EXPECT_EQ(NotificationCenter::Find(id)->fireTimeLocalMs,
              WallClock::LocalNowMilliseconds() + 3600 * 1000);

    // Two hours pass the one-hour mark, so the reminder has been shown by now, and the level start
    // has to replace a delivered one instead of a waiting one.
    WallClock::Advance(7200);
    EXPECT_EQ(NotificationCenter::Status(id), Engine::NotificationStatus::Delivered);
    NextLevel();
    EXPECT_EQ(NotificationCenter::Status(id), Engine::NotificationStatus::Scheduled)
        << "the shown one is removed and the next hour's is sent";
    EXPECT_EQ(NotificationCenter::Find(id)->fireTimeLocalMs,
              WallClock::LocalNowMilliseconds() + 3600 * 1000);
}

TEST_F(PlayServicesGameTest, TheMainWindowLoadsTheAvatarOfANewAddressOnly) {
    StartToLevel();
    AvatarServer files;
    files.Start();
    auto* main = UIManager::GetUI<MainWindow>();
    ASSERT_NE(main, nullptr);
    // Gives 0 while there is no avatar or no texture, so the wait below can poll it from the first
    // frame.
    auto shownWidth = [main] {
        return main->avatar() && main->avatar()->texture ? main->avatar()->texture->Width() : 0;
    };
    StoreUserInfo().avatar = files.base + "avatar.png";
    Fire(RefreshUseInfoDataEventArgs::Create());
    ASSERT_TRUE(StepWithTransfersUntil([&] { return shownWidth() == 8; }));
    EXPECT_EQ(AppPlayMgr::Instance()->TempUserAvatarAdress(), files.base + "avatar.png");
    // The head button must show the very sprite the window holds, not an equal one.
    EXPECT_EQ(main->GetImage("Btn_Head")->GetSprite().get(), main->avatar());

    // An address that fails leaves the picture and the remembered address as they are.
    StoreUserInfo().avatar = files.base + "note.png";
    Fire(RefreshUseInfoDataEventArgs::Create());
    // The condition never holds, so all 600 rounds run. A failed download gives no signal to wait
    // for, and this leaves it time to do harm if it could.
    StepWithTransfersUntil([] { return false; });
    EXPECT_EQ(shownWidth(), 8);
    EXPECT_EQ(AppPlayMgr::Instance()->TempUserAvatarAdress(), files.base + "avatar.png");
}

TEST_F(PlayServicesGameTest, EveryLevelEndAsksThePhoneForAVideoThatPaysNothing) {
    StartToLevel();
    const size_t before = Engine::AdProviderStandIn::ShowCalls().size();
    // Set as the default script, so it serves both videos of this test.
    Engine::AdProviderStandIn::SetDefaultScript({Engine::AdOutcome::Reward, 1, -1, 0.2f});
    NetData::Instance()->SetLevelStartTimeStamp({});
    Fire(LevelFinishEventArgs::Create(false, 1));
    ASSERT_TRUE(StepUntil([] { return LevelRunning(); }, 600));
    Fire(LevelFinishEventArgs::Create(true, 1));
    // One video is asked for at each level end, lost or won. The count is taken right after the
    // win, before the second video has been seen to play.
    EXPECT_EQ(Engine::AdProviderStandIn::ShowCalls().size(), before + 2);
    // The won level's video plays after the lost level's.
    Play(1);
    ASSERT_TRUE(StepUntil([] { return Engine::AdProviderStandIn::IsShowing(); }, 90));
    Play(0.5f);
    // The look of the simulated video over the game.
    if (Engine::RenderSystem::Start(true)) {
        Engine::Player::Step(1.0f / 30);
        EXPECT_TRUE(
            Engine::ScreenCapture::CaptureScreenshot(BLOKORA_BINARY_DIR "/ad-video-overlay.png"));
        Engine::RenderSystem::Stop();
    }
    Play(3);
    EXPECT_FALSE(Engine::AdProviderStandIn::IsShowing());
    // With both videos over, no reward may be left waiting to be paid out.
    EXPECT_FALSE(AdMgr::Instance()->HasPendingReward());
}

TEST_F(PlayServicesGameTest, WhileAVideoPlaysTapsReachNoTile) {
    StartToLevel();
    // A tile of a group, and where it is on the screen.
    Engine::Vector2 at{-1, -1};
    Engine::ForEachGameObject([&](Engine::GameObject& g) {
        auto* tile = g.GetComponent<Block>();
        // Keeps the first tile that belongs to a group; the negative start value marks that none
        // has been found yet.
        if (tile == nullptr || tile->GroupId() <= 0 || at.x >= 0) return;
        const Engine::Vector3 p =
            Engine::Camera::Main()->WorldToScreenPoint(g.GetTransform()->Position());
        at = {p.x, p.y};
    });
    ASSERT_GE(at.x, 0);
    const int32_t tiles = BlockMgr::Instance()->BlockCount();
    Engine::AdProviderStandIn::Script({Engine::AdOutcome::Reward, 2, -1, 0.2f});
    AdMgr::Instance()->ShowReward(AdRewardRealSlotEnum::ad_nothing, AdSlotEnum::OneReward);
    Play(0.5f);
    // The tap below proves something only if the video is really up at that moment.
    ASSERT_TRUE(Engine::AdProviderStandIn::IsShowing());
    Engine::Input::Tap(at);
    Play(1);
    EXPECT_EQ(BlockMgr::Instance()->BlockCount(), tiles);
    Play(2);
    ASSERT_FALSE(Engine::AdProviderStandIn::IsShowing());
    // The same point now clears tiles. This shows that it did lie on a clearable group, so the
    // first tap had no effect because of the video and not because it missed.
    Engine::Input::Tap(at);
    Play(1);
    EXPECT_LT(BlockMgr::Instance()->BlockCount(), tiles) << "the same tap once the video is gone";
}

TEST_F(PlayServicesGameTest, TheCountDownBeforeTheIdleAdOverAPlayedLevel) {
    StartToLevel();
    // Named as a std::function, because std::any stores the exact type it is given: a bare lambda
    // would be kept under its own type, and a cast to std::function would not find it.
    std::function<void()> none = [] {};
    UIManager::OpenUIWindow<RewardCountDownWindow>(nullptr, {std::any(none)});
    ASSERT_TRUE(StepUntil([] { return UIManager::GetUI<RewardCountDownWindow>() != nullptr; }));
    Play(0.5f);
    // The look of the count-down, for whoever changes its template or pictures.
    if (Engine::RenderSystem::Start(true)) {
        Engine::Player::Step(1.0f / 30);
        EXPECT_TRUE(Engine::ScreenCapture::CaptureScreenshot(BLOKORA_BINARY_DIR
                                                             "/reward-countdown-window.png"));
        Engine::RenderSystem::Stop();
    }
}

}  // namespace
}  // namespace Pellimorne::App::Testing
