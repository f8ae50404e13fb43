// The cash manager against the devserver over loopback: its flows, texts, amounts, delays and
// windows, and that money is never asked for twice nor shown before the server has paid it.
#include "app/cash/CashMgr.h"

#include <algorithm>
#include <set>

#include "app/net/FamiliesTestSupport.h"
#include "app/shell/AndroidUtil.h"
#include "app/shell/AppHooks.h"
#include "app/shell/YoungAgeMgr.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/content/UniUpdater.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::AppComponent::Testing {
namespace {

using Framework::UI::FloatMessage;
namespace R = NetRecords;

// The texts are spelled out again here, so a changed text in the manager fails these tests.
constexpr const char* kRetry = "数据请求失败，请重试";
constexpr const char* kAdFailed = "网络消息失败";
// The three ad flows verify through this path, so one script on it changes the answer for
// whichever flow is running.
constexpr const char* kVerify = "auth/ad/inspire/verify";

// The level controller's gate and count-down, as the play manager would take them.
struct PlayHooks final : App::IAppPlayHooks {
    void LoadMainSceneDone() override {}
    void LogoWindowProgressDone() override {}
    void CheckVersionWindowProgressDone() override {}
    void OnProcedureInitDone() override {}
    void CloseProcedureSplashWindow() override {}
    void OnTableConfigPreReadFinish() override {}
    void OnTableConfigDelayLoadFinish() override {}
    void OnEnterProcedureAppPlay() override {}
    void OnLeaveProcedureAppPlay() override {}
    void FreshMoneyPool() override {}
    // Keeps the calls in order, so closing and reopening the gate can be told apart from a single
    // call.
    void SetCanClickExtra(bool on) override { gate.push_back(on); }
    void TryOpenNormalCountDown() override { ++countDowns; }
    std::vector<bool> gate;
    int countDowns = 0;
};

// One recorded window opening. The accessors read the parameters by position for the reward
// pocket: coupons, whether an ad is needed, the next step, the type. They throw for a window with
// other parameters, such as the success window with its single string.
struct Opened {
    std::string name;
    std::vector<std::any> params;
    int32_t Coupons() const { return std::any_cast<int32_t>(params.at(0)); }
    bool NeedAd() const { return std::any_cast<bool>(params.at(1)); }
    CashMgr::Action Next() const {
        // An empty parameter stands for no next step, and casting it would throw, so it is turned
        // into a null action first.
        return params.at(2).has_value() ? std::any_cast<CashMgr::Action>(params.at(2)) : nullptr;
    }
    PocketMoneyType Type() const { return std::any_cast<PocketMoneyType>(params.at(3)); }
};

// Runs the real manager and network layer against the local server, with windows, timers and the
// ad bridge under the test's control. Requests land in wires and sentAt and openings in opens,
// while shown holds the names of the windows now open. Time passes only through Frame, and tests
// compare what was sent or opened after a mark.
class CashMgrTest : public FamiliesTest {
public:
    void SetUp() override {
        FamiliesTest::SetUp();
        // Fills wires and sentAt together, so one index gives both a request and the game time it
        // left. DelayTo depends on that pairing.
        net->SetRequestObserver([this](const HTTPNetMgr::SentRequest& sent) {
            wires.push_back(ParseWire(sent));
            sentAt.push_back(Engine::Time::TimeSinceStart());
        });
        // A new manager for each test, so claims, counters and waiting windows do not leak from
        // the test before.
        cash = CashMgr::ResetInstance();
        App::AdMgr::ResetInstance();
        AndroidUtil::ResetForTests();
        bridgeObject = Engine::GameObject::Create("AndroidUtil");
        bridge = bridgeObject->AddComponent<AndroidUtil>();
        App::AdMgr::Instance()->InitAd();
        App::AppHooks::SetPlay([this] { return &hooks; });
        CashMgr::s_services.timers = &timers;
        // Stands in for opening a window. False means that the window could not be opened, which
        // is how windowsExist makes every opening fail; a success is both logged in opens and
        // marked as on screen.
        CashMgr::s_services.open = [this](const std::string& name, std::vector<std::any> params) {
            if (!windowsExist) return false;
            opens.push_back({name, std::move(params)});
            shown.insert(name);
            return true;
        };
        CashMgr::s_services.isOpen = [this](const std::string& name) {
            return shown.count(name) > 0;
        };
        // Counts the closings that a flow asks for. Tests that play the player call CloseTakeIt
        // directly, which leaves closedByFlow alone.
        CashMgr::s_closeTakeItWindow = [this] {
            ++closedByFlow;
            CloseTakeIt();
        };
        NetData::IsOpenFullModule = 1;
        FloatMessage::LastMsg.clear();
        LogIn();
        // Drops the times taken during the log-in, so that sentAt lines up with wires from the
        // first request of the test.
        sentAt.clear();
    }
    void TearDown() override {
        // Requests and timers must finish while the hooks still exist, because the hooks cleared
        // below capture this fixture.
        Idle();
        Frame(0.1f);  // runs what waits for the relay
        CashMgr::s_services = {};
        CashMgr::s_closeTakeItWindow = nullptr;
        App::AppHooks::Clear();
        Engine::DestroyImmediate(bridgeObject);
        FamiliesTest::TearDown();
        // The flag is static and outlives the fixture, so it is set back for tests that expect the
        // module to be off.
        NetData::IsOpenFullModule = 0;
    }

    // Game time in frames of at most 0.1 s: the engine, the timers, then the relay's queue.
    void Frame(float seconds) {
        // At least one frame runs, even for 0 seconds. Frame(0.25f) makes steps of 0.1, 0.1 and
        // 0.05, and the small tolerance below prevents an extra step from float rounding.
        do {
            float dt = std::min(seconds, 0.1f);
            Engine::Player::Step(dt);
            timers.Update(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime());
            Framework::UniUpdater::Instance()->Update(Engine::Time::DeltaTime(),
                                                      Engine::Time::UnscaledDeltaTime());
            seconds -= dt;
        } while (seconds > 1e-4f);
    }
    // Uses a fixed step finer than Frame's 0.1 s, for tests that must look between timer ticks:
    // FrameBy(1.0f, 0.02f) is about 50 frames.
    void FrameBy(float seconds, float dt) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(dt);
    }
    template <class F>
    bool RunUntil(F done, int frames = 300) {
        // Each round waits up to 25 ms of real time for the network and moves the game by 0.02 s,
        // so the default 300 rounds cover 6 s of game time. The condition is checked once more at
        // the end, so the last frame counts too.
        for (int i = 0; i < frames; ++i) {
            if (static_cast<bool>(done())) return true;
            Engine::WebRequest::WaitForActivity(25);
            Frame(0.02f);
        }
        return static_cast<bool>(done());
    }
    void Idle() {
        // An answer can start a timer that sends another request, so a single wait is not enough.
        // Each round moves on 1.2 s, which is more than the longest refresh delay of the reward
        // flows, 1.0 s.
        for (int round = 0; round < 3; ++round) {
            RunUntil([] { return Engine::WebRequest::ActiveCount() == 0; });
            Frame(1.2f);
        }
        RunUntil([] { return Engine::WebRequest::ActiveCount() == 0; });
    }
    // Requests of a family sent since the mark.
    size_t Mark() const { return wires.size(); }
    // Returns positions in wires and not the requests themselves, so that the caller can also look
    // up sentAt or compare the order of two families.
    std::vector<size_t> SentSince(size_t mark, const std::string& family) const {
        std::vector<size_t> out;
        for (size_t i = mark; i < wires.size(); ++i) {
            if (wires[i].family == family) out.push_back(i);
        }
        return out;
    }
    size_t CountSince(size_t mark, const std::string& family) const {
        return SentSince(mark, family).size();
    }
    // Seconds from request a to the first request of `family` after it.
    double DelayTo(size_t from, const std::string& family) const {
        for (size_t i = from + 1; i < wires.size(); ++i) {
            if (wires[i].family == family) return sentAt[i] - sentAt[from];
        }
        // No such request followed. A negative value fails every delay check, so a missing request
        // cannot pass for a prompt one.
        return -1;
    }

    // The open reward-pocket window closes as the player closes it: its next step runs at the
    // next relay update.
    void CloseTakeIt() {
        // The window must be gone from shown before its next step runs, because that step may open
        // another pocket.
        shown.erase(CashWindows::kTakeIt);
        for (auto it = opens.rbegin(); it != opens.rend(); ++it) {
            if (it->name != CashWindows::kTakeIt) continue;
            // Queued and not called directly, so a test can see the state between closing the
            // window and its next step.
            if (auto next = it->Next())
                Framework::UniUpdater::Instance()->ExecuteUpdateAction(
                    Framework::UniUpdater::Action([next] { next(); }));
            // Stops at the newest pocket even if it has no next step; going on would run the step
            // of a pocket closed earlier.
            break;
        }
    }
    const Opened* LastOpen(const std::string& name) const {
        for (auto it = opens.rbegin(); it != opens.rend(); ++it) {
            if (it->name == name) return &*it;
        }
        return nullptr;
    }
    size_t Opens(const std::string& name) const {
        return std::count_if(opens.begin(), opens.end(),
                             [&](const Opened& o) { return o.name == name; });
    }

    // A level starts: the products and the two play starts have been answered.
    void StartLevel() {
        // Cleared so that the wait below sees this start's answer and not one left from an earlier
        // level.
        store->MsgReceive_GameStartLuckPacket = nullptr;
        cash->GameStartRequest();
        ASSERT_TRUE(RunUntil([&] { return store->MsgReceive_GameStartLuckPacket != nullptr; }));
        Idle();
    }
    // The first level packet is taken (no ad), so later ones need the ad.
    void TakeFirstLevelPacket() {
        StartLevel();
        // With no finished level the manager takes the path without a video. The second start then
        // reports at least one, which sends later packets through the ad.
        ASSERT_EQ(store->TotalLevelNum(), 0);
        cash->OnClickWatchTv_TakeIt([] {});
        Idle();
        StartLevel();
        ASSERT_GE(store->TotalLevelNum(), 1);
    }
    // The video plays: paid or not. The facade runs the close right after (no app timers).
    void Video(bool paid) {
        // Both calls act at once, so the flag, the close step and the sending of a verification
        // are done when Video returns.
        if (paid)
            bridge->RewardAdFinish();
        else
            bridge->RewardAdFail();
    }
    // Writes a balance straight into the store without asking the server. The balance is kept in
    // the server's unit, so coupons are multiplied by moneyMutile. The check-in record is created
    // too, because the half-interstitial test fills it in.
    void SetGold(int32_t coupons) {
        auto root = std::make_shared<R::UserInfoRoot>();
        root->data = std::make_shared<R::UserInfoData>();
        root->data->coin_brief = std::make_shared<R::Coin_brief>();
        root->data->coin_brief->gold_balance = coupons * store->moneyMutile;
        root->data->check_in = std::make_shared<R::Check_in>();
        store->MsgReceive_UserInfo = root;
    }

    CashMgr* cash = nullptr;
    Engine::GameObject* bridgeObject = nullptr;
    AndroidUtil* bridge = nullptr;
    PlayHooks hooks;
    std::vector<double> sentAt;
    std::vector<Opened> opens;
    std::set<std::string> shown;
    // Set to false to make each opening fail, as if the window could not be created.
    bool windowsExist = true;
    // Closings asked for by the manager, which show that a flow gave up on its pocket.
    int closedByFlow = 0;
};

// Level won and the level red packet --------------------------------------------------------------

TEST_F(CashMgrTest, AWonLevelGoesOnAtOnceWithoutTheModuleAfterTheToastWithoutPacketsElseOpensIt) {
    struct Case {
        const char* what;
        int32_t fullModule;
        bool dailyLimit;
        // The two flags hold the expected state before and after one relay update, which separates
        // going on at once from going on through the relay.
        bool nextAtOnce, nextAfterRelay;
        const char* toast;
        bool opens;
    };
    const Case cases[] = {
        {"full module off", 0, false, true, true, "", false},
        {"no packet left today", 1, true, false, true, "今日红包已达上限，请明日再来", false},
        {"a packet", 1, false, false, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartLevel();
        // Changes the stored answer of the level start, so the manager finds no further packet
        // although the server would still give one.
        if (c.dailyLimit) store->MsgReceive_GameStartLevelFourInOne->data->daily_limit = true;
        // Set after StartLevel so that the level start is the same in each case.
        NetData::IsOpenFullModule = c.fullModule;
        opens.clear();
        FloatMessage::LastMsg.clear();
        int next = 0;
        cash->OnLevelSuccess([&] { ++next; });
        EXPECT_EQ(next, c.nextAtOnce ? 1 : 0);
        Frame(0.1f);
        // The first case has already gone on, so a second run here would start the level twice.
        EXPECT_EQ(next, c.nextAfterRelay ? 1 : 0) << "the next level starts once, no more";
        EXPECT_EQ(FloatMessage::LastMsg, c.toast);
        ASSERT_EQ(opens.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            const Opened& o = opens[0];
            EXPECT_EQ(o.name, "GetMoneyTakeItWindow");
            EXPECT_EQ(o.Coupons(), store->GetLevelRewardGold());
            EXPECT_GT(o.Coupons(), 0);
            EXPECT_TRUE(o.NeedAd());
            EXPECT_EQ(o.Type(), PocketMoneyType::LevelPass);
            ASSERT_TRUE(o.Next());
            CloseTakeIt();
            Frame(0.1f);
            EXPECT_EQ(next, 1) << "closing the packet starts the next level";
        }
        // The window left open by one case would make the next opening wait for it.
        shown.clear();
    }
}

TEST_F(CashMgrTest, TheGameStartAsksForProductsThenTheLevelStartAndOnlyAfterItTheLuckStart) {
    size_t mark = Mark();
    cash->GameStartRequest();
    ASSERT_TRUE(RunUntil([&] { return CountSince(mark, "GameStartLuckPacket") == 1; }));
    // The products come first, so their position must equal the mark and serve as the zero point
    // for the delay.
    auto products = SentSince(mark, "WithdrawProducts");
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0], mark) << "the products go out at once";
    // The tolerance leaves room for the 0.02 s frames of RunUntil.
    EXPECT_NEAR(DelayTo(products[0], "GameStartLevelFourInOne"), 0.2, 0.03);
    auto level = SentSince(mark, "GameStartLevelFourInOne");
    auto luck = SentSince(mark, "GameStartLuckPacket");
    ASSERT_EQ(level.size(), 1u);
    EXPECT_GT(luck[0], level[0]);
    EXPECT_TRUE(store->MsgReceive_GameStartLevelFourInOne) << "the luck start waited for it";

    // A level start the server refuses: no luck start.
    Idle();
    Blokora::DevServer::Script refused;
    refused.status = 4001;
    refused.times = 1;
    server->SetScript("auth/game/play/start", refused);
    mark = Mark();
    // The refused start must still be sent once, which shows that the missing luck start comes
    // from the refusal and not from a flow that never ran.
    cash->GameStartRequest();
    Idle();
    EXPECT_EQ(CountSince(mark, "GameStartLevelFourInOne"), 1u);
    EXPECT_EQ(CountSince(mark, "GameStartLuckPacket"), 0u);
}

// The ad-then-verify pattern over the flows -------------------------------------------------------

TEST_F(CashMgrTest, EveryAdFlowVerifiesOnlyAPaidVideoAndPaysOnlyAPositiveAmount) {
    // One row per ad flow, so the same three outcomes can be checked on each. prepare stops where
    // the video is about to be answered, and paid looks for the flow's own sign of success.
    struct Flow {
        const char* name;
        std::function<void(CashMgrTest&)> prepare;  // up to the video
        const char* verifyFamily;
        double userInfoDelay, savingBoxDelay;
        // The success step was seen (the window's or the flow's own).
        std::function<bool(CashMgrTest&)> paid;
    };
    // The preparing and checking functions outlive the statement that builds them and need one
    // common counter, so each holds the shared pointer.
    auto successRuns = std::make_shared<int>(0);
    const Flow flows[] = {
        {"level red packet",
         [successRuns](CashMgrTest& t) {
             // The packet without a video exists once per account, so it is used up on the first
             // pass; later passes just start a new level.
             if (t.store->TotalLevelNum() == 0)
                 t.TakeFirstLevelPacket();
             else
                 t.StartLevel();
             t.cash->OnLevelSuccess([] {});
             *successRuns = 0;
             // The old answer is removed first, or the wait below would end before this run's
             // request was answered.
             t.store->MsgReceive_GameEndLevelFourInOne = nullptr;
             t.cash->OnClickWatchTv_TakeIt([successRuns] { ++*successRuns; });
             ASSERT_TRUE(t.RunUntil([&] { return t.store->MsgReceive_GameEndLevelFourInOne; }));
         },
         "TaskLevel4in1AdReward", 0.2, 1.0,
         [successRuns](CashMgrTest&) { return *successRuns == 1; }},
        {"luck pocket",
         [successRuns](CashMgrTest& t) {
             t.StartLevel();
             t.cash->OnTirggerLuckPocket();
             ASSERT_EQ(t.opens.back().Type(), PocketMoneyType::LuckPocket);
             EXPECT_EQ(t.opens.back().Coupons(), t.store->LuckTaskReward());
             *successRuns = 0;
             t.store->MsgReceive_GameEndLuckPacket = nullptr;
             t.cash->OnClickWatchTv_LuckPocket([successRuns] { ++*successRuns; });
             ASSERT_TRUE(t.RunUntil([&] { return t.store->MsgReceive_GameEndLuckPacket; }));
         },
         "TaskLuckAdReward", 0.2, 1.0, [successRuns](CashMgrTest&) { return *successRuns == 1; }},
        {"watch-ad cash",
         [](CashMgrTest& t) {
             t.store->MsgReceive_MsgRecieve_WithDrawAD = nullptr;
             t.cash->OnClickWatchAdsGetMoney(nullptr);
             ASSERT_TRUE(t.RunUntil([&] { return t.store->MsgReceive_MsgRecieve_WithDrawAD; }));
             t.Frame(0.1f);
         },
         "Task_WithDrawAD_AdReward", 0.2, 0.4,
         [](CashMgrTest& t) {
             // This flow has no callback of its own to count, so its success is recognised by the
             // pocket it opens and the amount in it.
             const Opened* o = t.LastOpen(CashWindows::kTakeIt);
             return o && o->Type() == PocketMoneyType::WatchTv && !o->NeedAd() &&
                    o->Coupons() == t.store->GetWithDrawAdReward();
         }},
    };
    enum class Outcome { Unpaid, PaysZero, Paid };
    for (const Flow& flow : flows) {
        for (Outcome outcome : {Outcome::Unpaid, Outcome::PaysZero, Outcome::Paid}) {
            SCOPED_TRACE(std::string(flow.name) + " / " +
                         (outcome == Outcome::Unpaid     ? "unpaid video"
                          : outcome == Outcome::PaysZero ? "pays 0"
                                                         : "paid"));
            server->ClearScripts();
            opens.clear();
            shown.clear();
            closedByFlow = 0;
            flow.prepare(*this);
            // An ASSERT inside prepare leaves just that function, so the test has to stop here
            // itself.
            if (HasFatalFailure()) return;
            // Set after prepare, so that the zero applies to the verification and leaves the
            // preparation as it is.
            if (outcome == Outcome::PaysZero) {
                Blokora::DevServer::Script zero;
                zero.data = nlohmann::json{{"gold_balance", 0}, {"gold_got", 0}};
                server->SetScript(kVerify, zero);
            }
            // The level and luck flows start from an open pocket, which a failure must close. The
            // watch-ad flow has none, so there a failure closes nothing.
            const bool windowWasOpen = shown.count(CashWindows::kTakeIt) > 0;
            FloatMessage::LastMsg.clear();
            const size_t mark = Mark();
            Video(outcome != Outcome::Unpaid);
            Idle();
            const auto verify = SentSince(mark, flow.verifyFamily);
            if (outcome == Outcome::Unpaid) {
                // Asking the server to verify an unpaid video would claim money for an ad that was
                // not watched.
                EXPECT_TRUE(verify.empty()) << "nothing is asked for an unpaid video";
                EXPECT_EQ(FloatMessage::LastMsg, kAdFailed);
                EXPECT_FALSE(flow.paid(*this));
                EXPECT_EQ(closedByFlow, windowWasOpen ? 1 : 0);
                continue;
            }
            ASSERT_EQ(verify.size(), 1u);
            if (outcome == Outcome::PaysZero) {
                EXPECT_EQ(FloatMessage::LastMsg, kRetry);
                EXPECT_FALSE(flow.paid(*this)) << "0 coupons are not shown as a reward";
                EXPECT_EQ(closedByFlow, windowWasOpen ? 1 : 0);
            } else {
                EXPECT_TRUE(flow.paid(*this));
                EXPECT_EQ(closedByFlow, 0);
                EXPECT_EQ(FloatMessage::LastMsg, "");
            }
            // The player's refreshes: from the verification's send (level, luck), or from its
            // paid answer (watch-ad), with the savings box after the user info.
            const double info = DelayTo(verify[0], "UserInfo");
            const double box = DelayTo(verify[0], "SavingBox");
            // The value 1.0 marks the flows that refresh from the moment of sending, where both
            // delays can be measured directly. Watch-ad cash refreshes from its paid answer, whose
            // time is not recorded, so just the gap is checked: 0.4 - 0.2 = 0.2 s.
            if (flow.savingBoxDelay == 1.0) {
                EXPECT_NEAR(info, flow.userInfoDelay, 0.11);
                EXPECT_NEAR(box, flow.savingBoxDelay, 0.11);
            } else if (outcome == Outcome::Paid) {
                // A lower bound, because the time the answer took is added to the 0.2 s.
                EXPECT_GE(info, flow.userInfoDelay - 0.01);
                EXPECT_NEAR(box - info, flow.savingBoxDelay - flow.userInfoDelay, 0.11);
            }
        }
    }
}

TEST_F(CashMgrTest, TheFirstLevelPacketNeedsNoAdAndIsShownAsPaidOnlyWhenTheServerTookTheEnd) {
    // The refused run comes first; resetting finish_times below keeps the second run on the path
    // without a video.
    for (bool serverTakesIt : {false, true}) {
        SCOPED_TRACE(serverTakesIt ? "taken" : "refused");
        StartLevel();
        // As before the first packet of a device (the server counted the refused end too).
        store->MsgReceive_GameStartLevelFourInOne->data->finish_times = 0;
        cash->OnLevelSuccess([] {});
        closedByFlow = 0;
        FloatMessage::LastMsg.clear();
        if (!serverTakesIt) {
            Blokora::DevServer::Script refused;
            refused.status = 4001;
            server->SetScript("auth/game/play/end", refused);
        }
        int paid = 0;
        const size_t mark = Mark();
        // Taken before the tap, since other code may already have asked for videos; the check is
        // that the number does not grow.
        const int ads = App::AdMgr::Instance()->RewardRequests();
        cash->OnClickWatchTv_TakeIt([&] { ++paid; });
        Idle();
        server->ClearScripts();
        EXPECT_EQ(App::AdMgr::Instance()->RewardRequests(), ads) << "no video";
        EXPECT_EQ(CountSince(mark, "GameEndLevelPassPacket"), 1u);
        EXPECT_EQ(paid, serverTakesIt ? 1 : 0);
        EXPECT_EQ(closedByFlow, serverTakesIt ? 0 : 1)
            << "a refused packet closes, the game goes on";
        EXPECT_EQ(FloatMessage::LastMsg, serverTakesIt ? "" : kRetry);
        // The user info is asked for on a timer from the tap, so it is expected in the refused
        // case too.
        EXPECT_GE(CountSince(mark, "UserInfo"), 1u);
        shown.clear();
    }
}

// Money is never given twice ---------------------------------------------------------------------

TEST_F(CashMgrTest, ARepeatedVideoAnswerVerifiesOnceAndTheServerRefusesASecondVerification) {
    TakeFirstLevelPacket();
    cash->OnLevelSuccess([] {});
    int paid = 0;
    cash->OnClickWatchTv_TakeIt([&] { ++paid; });
    ASSERT_TRUE(RunUntil([&] { return store->MsgReceive_GameEndLevelFourInOne != nullptr; }));
    const size_t mark = Mark();
    // Taken from the server's side before the video, so the difference measures what was really
    // paid.
    const int64_t before = Gold();
    // The bridge reports the same video three times, twice as paid and once as failed. The first
    // report settles it, and neither of the others may send a second verification or undo the
    // payment.
    Video(true);
    Video(true);
    bridge->RewardAdFail();
    Idle();
    EXPECT_EQ(CountSince(mark, "TaskLevel4in1AdReward"), 1u);
    EXPECT_EQ(paid, 1);
    // The store counts coupons and the server counts in its own unit, so the paid amount is
    // multiplied by moneyMutile before comparing.
    EXPECT_EQ(Gold() - before, int64_t(store->GetLevelPocketReward()) * store->moneyMutile);

    // The same verification once more (as a replayed request would): refused, nothing paid.
    const int64_t after = Gold();
    std::vector<std::string> outcome;
    // Sent directly through the network layer, past the manager's claim keys, so the refusal can
    // only come from the server.
    net->SendTaskLevel4in1AdRewardRequest([&] { outcome.push_back("success"); },
                                          [&] { outcome.push_back("fail"); });
    RunUntil([&] { return !outcome.empty(); });
    EXPECT_EQ(outcome, std::vector<std::string>{"fail"});
    EXPECT_EQ(Gold(), after);
}

TEST_F(CashMgrTest, ADoubleTapOnAClaimSendsOneClaim) {
    // prepare brings the store to a state in which the tap is accepted, and family is the request
    // that actually claims the money.
    struct Case {
        const char* what;
        std::function<void(CashMgrTest&)> prepare;
        std::function<void(CashMgrTest&)> tap;
        const char* family;
    };
    const Case cases[] = {
        {"lucky-crit pocket",
         [](CashMgrTest& t) {
             bool done = false;
             t.net->SendTaskLucky_critRequest([&] { done = true; }, nullptr);
             ASSERT_TRUE(t.RunUntil([&] { return done; }));
             // The paid answer is ignored unless this window is open, so it is marked as shown.
             t.shown.insert(CashWindows::kLuckyCrit);
         },
         [](CashMgrTest& t) { t.cash->OnClickGetMoney_LuckyCrit(0, 100, [] {}); },
         "WithdrawLuckyCritTaskSubmit"},
        {"withdrawal order", nullptr, [](CashMgrTest& t) { t.cash->OnClickGetMoney(1, "0.3元"); },
         "WithdrawOrder"},
        {"friend dividend",
         [](CashMgrTest& t) {
             // The record is written by hand because the cash-out is refused without one that
             // allows it.
             auto root = std::make_shared<R::Task_UserFriendDividendRoot>();
             root->data = std::make_shared<R::Task_UserFriendDividendData>();
             root->data->withdraw_dividend = std::make_shared<R::Withdraw_dividend>();
             root->data->withdraw_dividend->can_withdraw = true;
             t.store->MsgRecieve_UserFriendDividend = root;
         },
         [](CashMgrTest& t) { t.cash->OnClickUserDividendGetMoney(); },
         "Task_UserFriendDividendGetMoney"},
        {"level red packet", [](CashMgrTest& t) { t.StartLevel(); },
         [](CashMgrTest& t) { t.cash->OnClickWatchTv_TakeIt([] {}); }, "GameEndLevelPassPacket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.prepare) c.prepare(*this);
        // Lets the requests of the preparation finish before the mark, so they are not counted as
        // claims.
        Idle();
        const size_t mark = Mark();
        // Both taps come before any frame or network wait, so the second one meets the key still
        // held by the first.
        c.tap(*this);
        c.tap(*this);
        Idle();
        EXPECT_EQ(CountSince(mark, c.family), 1u);
        // Once the answer is in, the next tap is a new claim.
        c.tap(*this);
        Idle();
        EXPECT_EQ(CountSince(mark, c.family), 2u);
    }
}

TEST_F(CashMgrTest, AnAnswerAfterItsWindowClosedOpensNothingAndTheBalanceIsRefreshed) {
    TakeFirstLevelPacket();
    cash->OnLevelSuccess([] {});
    int paid = 0;
    cash->OnClickWatchTv_TakeIt([&] { ++paid; });
    ASSERT_TRUE(RunUntil([&] { return store->MsgReceive_GameEndLevelFourInOne != nullptr; }));
    Blokora::DevServer::Script slow;
    // Long enough for the player to close the window and win another level before the answer
    // arrives.
    slow.delayMs = 600;
    server->SetScript(kVerify, slow);
    const size_t mark = Mark();
    Video(true);
    ASSERT_EQ(CountSince(mark, "TaskLevel4in1AdReward"), 1u);
    // The player closes the packet while the verification is on its way; the next level's
    // packet opens.
    CloseTakeIt();
    // A pocket window is on screen again when the late answer comes, so asking whether one is open
    // would not do. The serial kept with the claim tells the two openings apart.
    cash->OnLevelSuccess([] {});
    const size_t opened = opens.size();
    Idle();
    EXPECT_GT(store->GetLevelPocketReward(), 0) << "the server paid";
    EXPECT_EQ(paid, 0) << "the closed window's step does not run";
    EXPECT_EQ(opens.size(), opened);
    EXPECT_EQ(closedByFlow, 0) << "the new packet is left alone";
    EXPECT_GE(CountSince(mark, "UserInfo"), 1u);
    // Both sides are in the server's unit, which shows that the refresh brought in the payment
    // although no window announced it.
    EXPECT_EQ(store->PlayerAccountGold() * store->moneyMutile, Gold())
        << "the balance shown is the server's";

    // The lucky crit likewise: paid after its window closed, no pocket opens.
    bool done = false;
    net->SendTaskLucky_critRequest([&] { done = true; }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    server->SetScript("auth/task/submit/a_lucky_crit_1", slow);
    shown.insert(CashWindows::kLuckyCrit);
    int crit = 0;
    const size_t before = opens.size();
    cash->OnClickGetMoney_LuckyCrit(0, 100, [&] { ++crit; });
    // Closed right after the tap, while the answer is held back by the 600 ms delay.
    shown.erase(CashWindows::kLuckyCrit);
    Idle();
    // Neither of the two uses of the step may happen here, not the immediate run and not the one
    // tied to the pocket.
    EXPECT_EQ(crit, 0);
    EXPECT_EQ(opens.size(), before);
}

// Mended: the stall, the savings box --------------------------------------------------------------

TEST_F(CashMgrTest, ALevelWonWhileTheLuckPocketIsOpenWaitsForItAndTheNextLevelStillStarts) {
    StartLevel();
    // The luck pocket occupies the window, so the level packet below has to wait in the queue.
    cash->OnTirggerLuckPocket();
    ASSERT_EQ(Opens(CashWindows::kTakeIt), 1u);
    int next = 0;
    cash->OnLevelSuccess([&] { ++next; });
    // A whole second shows that the wait ends with the closing of the first window and not with a
    // timeout.
    Frame(1.0f);
    EXPECT_EQ(Opens(CashWindows::kTakeIt), 1u) << "one pocket window at a time";
    EXPECT_EQ(cash->PendingTakeItWindows(), 1u);
    CloseTakeIt();
    Frame(0.3f);
    ASSERT_EQ(Opens(CashWindows::kTakeIt), 2u);
    EXPECT_EQ(LastOpen(CashWindows::kTakeIt)->Type(), PocketMoneyType::LevelPass);
    // Opening the waiting packet must not start the level yet; that belongs to its closing.
    EXPECT_EQ(next, 0);
    CloseTakeIt();
    Frame(0.1f);
    EXPECT_EQ(next, 1);

    // Without a window to open, the next level starts anyway.
    windowsExist = false;
    // The opening fails, so no window will ever close and run the step. The manager has to run it
    // itself or the game would stop here.
    cash->OnLevelSuccess([&] { ++next; });
    Frame(0.1f);
    EXPECT_EQ(next, 2);
}

TEST_F(CashMgrTest, TheSavingsPocketOpensOnlyOnceTheServerHasPaidIt) {
    struct Case {
        const char* what;
        bool paidVideo;
        // Left empty, it means that the server accepts the receive; otherwise it is the refusing
        // status.
        std::optional<int> status;
        const char* toast;
        bool opens;
    };
    const Case cases[] = {
        {"unpaid video", false, std::nullopt, kAdFailed, false},
        {"receive refused", true, 4001, kRetry, false},
        {"received", true, std::nullopt, "获取储蓄罐红包券", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->ClearScripts();
        Blokora::DevServer::Script s;
        if (c.status)
            s.status = *c.status;
        else
            s.status = 1000, s.data = true;  // a box with coins saved today
        server->SetScript("auth/savingbox/receive", s);
        opens.clear();
        FloatMessage::LastMsg.clear();
        const size_t mark = Mark();
        // The amount is passed at the tap and must come back unchanged in the pocket, which is
        // checked as 120 below.
        cash->OnClickGetStorageGold(120);
        Video(c.paidVideo);
        Idle();
        // An unpaid video must not even ask for the savings, while a refused receive is asked for
        // once.
        EXPECT_EQ(CountSince(mark, "SavingBoxReceive"), c.paidVideo ? 1u : 0u);
        EXPECT_EQ(FloatMessage::LastMsg, c.toast);
        ASSERT_EQ(Opens(CashWindows::kTakeIt), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(opens.back().Coupons(), 120);
            EXPECT_FALSE(opens.back().NeedAd());
            EXPECT_EQ(opens.back().Type(), PocketMoneyType::LuckyCrit);
        }
        shown.clear();
    }
}

// Lucky crit, daily pick, the order --------------------------------------------------------------

TEST_F(CashMgrTest,
       ALuckyCritPocketIsSubmittedOnlyWithItsEntryAndPaysIntoAPocketWhoseStepRunsTwice) {
    int steps = 0;
    auto step = [&] { ++steps; };
    // The manager opens the reward only while this window is on screen, so without this line the
    // paid part below would show nothing.
    shown.insert(CashWindows::kLuckyCrit);
    // No lucky-crit answer yet, or no pocket at the index: nothing is sent.
    size_t mark = Mark();
    cash->OnClickGetMoney_LuckyCrit(0, 100, step);
    bool done = false;
    net->SendTaskLucky_critRequest([&] { done = true; }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    ASSERT_TRUE(store->LuckyCritPocket() && store->LuckyCritPocket()->size() == 3u);
    // There are three pockets, so 3 is the first index past the end and -1 the first below the
    // start.
    cash->OnClickGetMoney_LuckyCrit(3, 100, step);
    cash->OnClickGetMoney_LuckyCrit(-1, 100, step);
    Idle();
    EXPECT_EQ(CountSince(mark, "WithdrawLuckyCritTaskSubmit"), 0u);

    // Copied and not referenced, because later answers may replace the list in the store.
    const auto pocket = (*store->LuckyCritPocket())[1];
    Blokora::DevServer::Script paid;
    paid.status = 1000;
    paid.data = nlohmann::json{{"gold_balance", 0}, {"gold_got", 3000}};
    server->SetScript("auth/task/submit/" + pocket.key, paid);
    mark = Mark();
    cash->OnClickGetMoney_LuckyCrit(1, 300, step);
    // Checked before Idle, since the key and id are stored at the tap and not with the answer.
    EXPECT_EQ(store->GetMoneyLuckyCritKey, pocket.key);
    EXPECT_EQ(store->GetMoneyLuckyCritID, pocket.task_id);
    Idle();
    const auto submit = SentSince(mark, "WithdrawLuckyCritTaskSubmit");
    ASSERT_EQ(submit.size(), 1u);
    // Both refreshes count from the submit. The 0.11 s margin covers one frame of at most 0.1 s.
    EXPECT_NEAR(DelayTo(submit[0], "UserInfo"), 0.3, 0.11);
    EXPECT_NEAR(DelayTo(submit[0], "SavingBox"), 0.5, 0.11);
    const Opened* o = LastOpen(CashWindows::kTakeIt);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Coupons(), 300);
    EXPECT_FALSE(o->NeedAd());
    EXPECT_EQ(o->Type(), PocketMoneyType::LuckyCrit);
    // The pocket is still open here, so this first run came from the paid answer and the second
    // can only come from the closing.
    EXPECT_EQ(steps, 1) << "at once";
    CloseTakeIt();
    Frame(0.1f);
    EXPECT_EQ(steps, 2) << "and again when the pocket closes";
}

TEST_F(CashMgrTest, TheDailyPickWindowOpensFromAFreshAnswerOrAfterItsRequestAndShowsItsRows) {
    struct Case {
        const char* what;
        bool refused;
        bool opens;
        const char* toast;
    };
    // The order matters. The refusal leaves the picks stale, so the second case must ask; its
    // answer makes them fresh, so the third opens without a request.
    const Case cases[] = {
        {"request refused", true, false, kRetry},
        {"requested", false, true, ""},
        {"fresh", false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->ClearScripts();
        if (c.refused) {
            Blokora::DevServer::Script refused;
            refused.status = 4001;
            server->SetScript("auth/task/daily_pick", refused);
            // Marks the stored picks as stale, or a still fresh answer would open the window
            // without a request.
            store->_isLatest_DailyPick.flag = false;
        }
        opens.clear();
        FloatMessage::LastMsg.clear();
        const size_t mark = Mark();
        cash->OnClick_OpenGetMoneyEveryDayWindow();
        Idle();
        // The first two cases send one request each, whatever the answer; the fresh case sends
        // none.
        EXPECT_EQ(CountSince(mark, "Task_DailyPick"), std::string(c.what) == "fresh" ? 0u : 1u);
        EXPECT_EQ(Opens(CashWindows::kEveryDay), c.opens ? 1u : 0u);
        EXPECT_EQ(FloatMessage::LastMsg, c.toast);
    }
    const auto* list = store->GetDailyPickItemList();
    ASSERT_TRUE(list && !list->empty());
    const auto rows = cash->GetDailyPickProductList();
    ASSERT_EQ(rows.size(), list->size());
    // Comparing the keys row by row shows that the order of the store's list is kept.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Data.task_key, (*list)[i].task_key);
    Engine::GameObject* holder = Engine::GameObject::Create("Txt_LastTime");
    auto* txt = holder->AddComponent<Engine::Text>();
    const bool left = cash->CheckCanWatchDailyPickAds(txt);
    EXPECT_EQ(txt->GetText(), "今日剩余" + std::to_string(store->DailyPick_HaveAdTime()) + "次");
    EXPECT_EQ(left, store->DailyPick_HaveAdTime() > 0);
    Engine::DestroyImmediate(holder);
}

TEST_F(CashMgrTest, APaidOrderToastsAndOpensTheSuccessWindowWithTheProductLabel) {
    // The refusal runs first and must open no window; the accepted order then shows the toast and
    // the label.
    for (bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        Blokora::DevServer::Script answer;
        answer.status = accepted ? 1000 : 4001;
        if (accepted) answer.data = true;
        server->SetScript("auth/withdraw/order", answer);
        opens.clear();
        FloatMessage::LastMsg.clear();
        const size_t mark = Mark();
        cash->OnClickGetMoney(7, "0.3元");
        Idle();
        const auto order = SentSince(mark, "WithdrawOrder");
        ASSERT_EQ(order.size(), 1u);
        // Request parameters are text, so the id 7 is compared as a string.
        EXPECT_EQ(wires[order[0]].query.at("product_id"), "7");
        ASSERT_EQ(Opens(CashWindows::kSuccess), accepted ? 1u : 0u);
        if (accepted) {
            EXPECT_EQ(FloatMessage::LastMsg, "提现成功");
            EXPECT_EQ(std::any_cast<std::string>(LastOpen(CashWindows::kSuccess)->params.at(0)),
                      "0.3元");
        }
    }
}

// Pending-cash countdown --------------------------------------------------------------------------

TEST_F(CashMgrTest,
       ThePendingCashCountdownShowsNineToZeroThenTheDotAndRestartsOnlyAfterAPaidVideo) {
    Engine::GameObject* holder = Engine::GameObject::Create("Btn_DaiLingQu");
    auto* txt = holder->AddComponent<Engine::Text>();
    auto* img = holder->AddComponent<Engine::Image>();
    cash->CheckCanClickDaiLingqu(txt, img);
    EXPECT_FALSE(img->Enabled());
    const size_t mark = Mark();
    // The offset puts each later check half a second from the ticks on either side, so small
    // timing errors cannot change the text that is read.
    FrameBy(0.5f, 0.02f);  // checked halfway between two ticks
    for (int t = 1; t <= 10; ++t) {
        FrameBy(1.0f, 0.02f);
        // After the first tick t is 1 and the text is 00:09; at t = 10 it is 00:00. The button
        // stays blocked through that last number.
        EXPECT_EQ(txt->GetText(), Framework::Utility::Text::Format("00:{0:d2}", 10 - t))
            << "at " << t << " s";
        cash->OnClickDaiLingQu(txt, img);  // ignored while counting
    }
    // The eleventh tick ends the countdown: the text is cleared, the dot returns and taps count
    // again.
    FrameBy(1.0f, 0.02f);
    EXPECT_EQ(txt->GetText(), "");
    EXPECT_TRUE(img->Enabled());
    EXPECT_FALSE(cash->IsDailingCounting());
    EXPECT_EQ(Mark(), mark) << "taps while counting send nothing";

    // Stale products: the toast, nothing sent.
    store->_isLatest_WithdrawProducts.flag = false;
    FloatMessage::LastMsg.clear();
    cash->OnClickDaiLingQu(txt, img);
    EXPECT_EQ(FloatMessage::LastMsg, kRetry);
    EXPECT_EQ(Mark(), mark);

    // The unpaid run comes first because a restarted countdown would block the next tap.
    for (bool paid : {false, true}) {
        SCOPED_TRACE(paid ? "paid video" : "unpaid video");
        bool fresh = false;
        // Makes the products fresh again, since a tap on stale ones ends with a toast and sends
        // nothing.
        net->SendWithdrawProductsRequest([&] { fresh = true; }, nullptr,
                                         HTTPNetMgr::ProductType::wechat);
        ASSERT_TRUE(RunUntil([&] { return fresh; }));
        const size_t before = Mark();
        cash->OnClickDaiLingQu(txt, img);
        ASSERT_TRUE(RunUntil([&] { return CountSince(before, "Task_WithDrawAD") == 1; }));
        ASSERT_TRUE(RunUntil([&] { return store->MsgReceive_MsgRecieve_WithDrawAD != nullptr; }));
        Frame(0.1f);
        Video(paid);
        // Read before Idle: the countdown restarts in the same call that sends the verification,
        // whose answer is not in yet.
        EXPECT_EQ(cash->IsDailingCounting(), paid) << "restarted as the verification goes out";
        EXPECT_EQ(CountSince(before, "Task_WithDrawAD_AdReward"), paid ? 1u : 0u);
        Idle();
        // Removed so that the second pass waits for its own answer.
        store->MsgReceive_MsgRecieve_WithDrawAD = nullptr;
    }
    Engine::DestroyImmediate(holder);
}

// Products, progress, binding, dividend, counters -------------------------------------------------

TEST_F(CashMgrTest, ProductsNotYetWithdrawnComeFirstAndTheFirstIsWhatProgressIsMeasuredAgainst) {
    // Builds a product from the fields that matter here: the price sets the coupon cost and the
    // withdrawal count decides the order.
    auto product = [](int32_t id, const char* price, int32_t withdrawn) {
        R::WithdrawProductsData p;
        p.id = id;
        p.actual_price = price;
        p.name = std::string(price) + "元";
        p.has_withdraw_times = withdrawn;
        return p;
    };
    auto root = std::make_shared<R::WithdrawProductsRoot>();
    root->data = std::vector<R::WithdrawProductsData>{product(1, "0.5", 1), product(2, "0.3", 0),
                                                      product(3, "5", 0)};
    store->MsgReceive_WithdrawProducts = root;
    const auto list = cash->GetProductList();
    ASSERT_EQ(list.size(), 3u);
    // Product 1 has been withdrawn once and moves to the end, while 2 and 3 keep their order. The
    // first of the list, 2, is then the one progress is measured against.
    EXPECT_EQ(list[0].Data.id, 2);
    EXPECT_EQ(list[1].Data.id, 3);
    EXPECT_EQ(list[2].Data.id, 1);
    ASSERT_TRUE(cash->CanTakeItem());
    EXPECT_EQ(cash->CanTakeItem()->Data.id, 2);

    Engine::GameObject* holder = Engine::GameObject::Create("Process");
    auto* txt = holder->AddComponent<Engine::Text>();
    auto* img = holder->AddComponent<Engine::Image>();
    struct Case {
        int32_t coupons;
        const char* text;
        float fill;
    };
    // The price 0.3 costs 3000 coupons. A balance of 1200 fills 1200 / 3000 = 0.4, and 5000 is
    // held at 3000, so neither the text nor the bar passes the full mark.
    for (const Case& c :
         {Case{1200, "1200/3000", 0.4f}, Case{5000, "3000/3000", 1.0f}, Case{0, "0/3000", 0.0f}}) {
        SetGold(c.coupons);
        cash->GetFreshProcess(img, txt);
        EXPECT_EQ(txt->GetText(), c.text);
        EXPECT_FLOAT_EQ(img->FillAmount(), c.fill);
    }

    // An empty list keeps the product; an unusable price leaves the progress as it was.
    root->data = std::vector<R::WithdrawProductsData>{};
    EXPECT_TRUE(cash->GetProductList().empty());
    // An empty list must not drop the product, or the progress would have nothing to be measured
    // against.
    EXPECT_EQ(cash->CanTakeItem()->Data.id, 2);
    root->data = std::vector<R::WithdrawProductsData>{product(4, "1元", 0)};
    cash->GetProductList();
    SetGold(100);
    cash->GetFreshProcess(img, txt);
    // The text is still the one from the last case above. With a usable price the 100 coupons
    // would have changed it, so the old value shows that nothing was written.
    EXPECT_EQ(txt->GetText(), "0/3000");
    Engine::DestroyImmediate(holder);
}

TEST_F(CashMgrTest, ACouponCostIsTheFloorOfTheFloatPriceTimesTenThousand) {
    struct Case {
        const char* price;
        std::optional<int32_t> cost;
    };
    // A price gives a cost if it is a plain positive number whose cost is at least 1 and fits in
    // 32 bits. For 0.00001 the product is 0.1, whose floor is 0, so there is no cost; 1e30 is far
    // too large, and text after the number makes the price unusable.
    const Case cases[] = {
        {"0.3", 3000},
        {"1", 10000},
        {"0.01", 100},
        {"100", 1000000},
        {"0.00001", std::nullopt},
        {"", std::nullopt},
        {"1元", std::nullopt},
        {"0", std::nullopt},
        {"-1", std::nullopt},
        {"NaN", std::nullopt},
        {"1e30", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(CashMgr::CouponCost(c.price), c.cost);
    }
    // 32-bit arithmetic: 0.7f × 10000f is 7000 exactly, where doubles would floor to 6999.
    EXPECT_EQ(CashMgr::CouponCost("0.7"), 7000);
}

TEST_F(CashMgrTest, TheIdBindingRefusesEmptyAndInvalidNumbersBeforeAnyRequest) {
    struct Case {
        const char* name;
        const char* id;
        const char* toast;
        bool sends;
    };
    // Blank input is refused before the format is looked at, and spaces alone count as blank. The
    // last row shows that spaces around a valid number are removed and not treated as an error.
    const Case cases[] = {
        {"", "11010519491231002X", "信息不可为空", false},
        {"张三", "", "信息不可为空", false},
        {"张三", "  ", "信息不可为空", false},
        {"张三", "11010519491231002", "信息不合规", false},   // 17 characters
        {"张三", "110105194912310021", "信息不合规", false},  // wrong check digit
        {"张三", " 11010519491231002X ", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.id);
        FloatMessage::LastMsg.clear();
        const size_t mark = Mark();
        int bound = 0;
        cash->OnClickBindIDCard(c.name, c.id, [&] { ++bound; });
        Idle();
        EXPECT_EQ(FloatMessage::LastMsg, c.toast);
        // A refused input must stop before the request, so a wrong number never leaves the device.
        EXPECT_EQ(CountSince(mark, "Task_YoungAgeLimit_Post"), c.sends ? 1u : 0u);
        EXPECT_EQ(bound, c.sends ? 1 : 0);
    }
}

TEST_F(CashMgrTest, TheDividendCashOutNeedsARecordThatAllowsItAndNotYetTakenToday) {
    struct Case {
        const char* what;
        bool record, can, today;
        // Null means that the text is not checked, because in the allowed case it depends on the
        // answer and not on the rule under test.
        const char* toast;
        bool sends;
    };
    // Each row changes one condition, so a failure points to a single rule. The row taken today is
    // otherwise allowed, which shows that the daily rule refuses on its own.
    const Case cases[] = {
        {"no record", false, false, false, "当前金额不满足条件", false},
        {"not allowed", true, false, false, "当前金额不满足条件", false},
        {"taken today", true, true, true, "今日已提现", false},
        {"allowed", true, true, false, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record of the row before would otherwise answer for the row without one.
        store->MsgRecieve_UserFriendDividend = nullptr;
        if (c.record) {
            auto root = std::make_shared<R::Task_UserFriendDividendRoot>();
            root->data = std::make_shared<R::Task_UserFriendDividendData>();
            root->data->withdraw_dividend = std::make_shared<R::Withdraw_dividend>();
            root->data->withdraw_dividend->can_withdraw = c.can;
            root->data->withdraw_dividend->today_has_withdraw = c.today;
            root->data->withdraw_dividend->balance = "1.50";
            store->MsgRecieve_UserFriendDividend = root;
            EXPECT_EQ(cash->GetBalance(), "1.50");
        } else {
            EXPECT_EQ(cash->GetBalance(), "");
        }
        FloatMessage::LastMsg.clear();
        const size_t mark = Mark();
        cash->OnClickUserDividendGetMoney();
        Idle();
        if (c.toast) {
            EXPECT_EQ(FloatMessage::LastMsg, c.toast);
        }
        EXPECT_EQ(CountSince(mark, "Task_UserFriendDividendGetMoney"), c.sends ? 1u : 0u);
    }
}

// The counter has to reach four again after each request, so eight openings give two requests, and
// neither condition alone is enough to count.
TEST_F(CashMgrTest, TheHalfInterstitialIsAskedForAtEveryFourthOpeningOnlyWithDegreeAndLevels) {
    struct Case {
        const char* what;
        int32_t degree, levels;
        int expected;  // after 8 openings
    };
    const Case cases[] = {
        {"counted", 1, 1, 2},
        {"no check-in degree", 0, 3, 0},
        {"no level packet yet", 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The opening count lives in the manager, so each case needs a new one to start from zero.
        cash = CashMgr::ResetInstance();
        // Called for the user info record it creates, whose check-in part is filled in on the next
        // line; the balance does not matter here.
        SetGold(0);
        store->MsgReceive_UserInfo->data->check_in->active_degree = c.degree;
        auto start = std::make_shared<R::GamePlayStartRoot>();
        start->data = std::make_shared<R::GamePlayTaskData>();
        start->data->finish_times = c.levels;
        store->MsgReceive_GameStartLevelFourInOne = start;
        std::vector<int> at;
        for (int i = 1; i <= 8; ++i) {
            cash->CheckIfPlayHalfIns();
            // Lets a request that is sent with a delay go out before the count is read, so it is
            // credited to the right opening.
            Frame(1.1f);
            at.push_back(cash->HalfInterstitialRequests());
        }
        EXPECT_EQ(at.back(), c.expected);
        if (c.expected == 2) {
            // The position matters as well as the total: the requests belong to openings 4 and 8,
            // not to 1 and 5.
            EXPECT_EQ(at, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2}));
        }
    }
    // No check-in record yet: nothing is counted.
    cash = CashMgr::ResetInstance();
    // With no user info at all the check must return without touching the counter, so four calls
    // leave it at 0.
    store->MsgReceive_UserInfo = nullptr;
    for (int i = 0; i < 4; ++i) cash->CheckIfPlayHalfIns();
    EXPECT_EQ(cash->PlayHalfInterCount(), 0);
}

TEST_F(CashMgrTest, TheWindowLimitsAddExactlyTheTenCashWindows) {
    // A reference to the map shared by the whole process, so the contents are saved here and put
    // back at the end.
    auto& limits = Framework::UI::UIManager::s_uiRestrict();
    const auto saved = limits;
    limits.clear();
    limits["ShareWindow"] = 3;  // a limit already set is kept
    cash->SetUICountLimit();
    // Nine windows get the limit 1, and ShareWindow, the tenth, keeps the 3 set above. Comparing
    // whole maps also catches a window added by mistake.
    const std::map<std::string, int32_t> expected = {
        {"GetMoneyWatchAdsWindow", 1},  {"GetMoneyTakeItWindow", 1},
        {"GetMoneyBindIDWindow", 1},    {"GetMoneyBindWeChatWindow", 1},
        {"GetMoneyStorageWindow", 1},   {"GetMoneyEveryDayWindow", 1},
        {"GetMoneyLuckyCritWindow", 1}, {"GetMoneySuccessWindow", 1},
        {"GetMoneyShareWindow", 1},     {"ShareWindow", 3},
    };
    // EXPECT goes on after a failure, so the line below still restores the shared limits.
    EXPECT_EQ(limits, expected);
    limits = saved;
}

TEST_F(CashMgrTest, EachFreshnessIsReadOncePerDecisionAndTheFourthReadAsksAgain) {
    bool fresh = false;
    net->SendWithdrawProductsRequest([&] { fresh = true; }, nullptr,
                                     HTTPNetMgr::ProductType::wechat);
    ASSERT_TRUE(RunUntil([&] { return fresh; }));
    Idle();
    const size_t mark = Mark();
    // A fresh answer serves three openings. The counter rises by exactly one each time, which
    // fails if the manager reads the freshness twice for one decision.
    for (int i = 1; i <= 3; ++i) {
        cash->OnClickOpen_GetMoneyWatchAdsWindow();
        EXPECT_EQ(store->_isLatest_WithdrawProducts.tries, i);
    }
    EXPECT_EQ(Opens(CashWindows::kWatchAds), 3u);
    EXPECT_EQ(CountSince(mark, "WithdrawProducts"), 0u);
    cash->OnClickOpen_GetMoneyWatchAdsWindow();
    Idle();
    EXPECT_GE(CountSince(mark, "WithdrawProducts"), 1u) << "the fourth read asks again";
    // The window opens on the fourth try as well; the stale answer costs a request and not the
    // opening.
    EXPECT_EQ(Opens(CashWindows::kWatchAds), 4u);
}

TEST_F(CashMgrTest, TheRealNameButtonOpensTheShellsIdWindowInGameWithTheAgeRecheck) {
    cash->OnClickBindID_Main();
    const Opened* o = LastOpen("YoungAgeLimitBindIDCardWindow");
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->params.size(), 2u);
    // The first parameter tells the window that it was opened from inside the game.
    EXPECT_TRUE(std::any_cast<bool>(o->params[0]));
    // The cast needs the exact delegate type. Comparing delegates checks both the object and the
    // method, so a callback to another method of the same manager would fail.
    auto recheck = std::any_cast<App::YoungAgeMgr::Action>(o->params[1]);
    EXPECT_TRUE(recheck == Engine::MakeDelegate(App::YoungAgeMgr::Instance(),
                                                &App::YoungAgeMgr::OnGameCheckInfo));
}

}  // namespace
}  // namespace Pellimorne::AppComponent::Testing
