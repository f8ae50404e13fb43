// The ad facade against the phone's ad provider: what a caller sees for each way a video ends,
// that a reward runs once and only for a paid video, and which request an answer belongs to.
#include "app/cash/AdMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cash/AdTestSupport.h"
#include "app/shell/ComponentBoot.h"
#include "app/shell/ShutdownType.h"
#include "app/shell/TimerComponent.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/WallClock.h"

namespace Pellimorne::App::Testing {
namespace {

using Engine::AdOutcome;
using Engine::AdProviderStandIn;

class AdMgrTest : public AdTest {
protected:
    // Asks for a video whose callbacks note "<tag>.<callback>" and the game time.
    void Ask(const std::string& tag) {
        auto note = [this, tag](const char* what) {
            return [this, tag, what] {
                seen.push_back(tag + "." + what);
                at.push_back(Engine::Time::TimeSinceStart() - t0);
            };
        };
        AdMgr::Instance()->ShowReward(AdRewardRealSlotEnum::ad_baoji, AdSlotEnum::OneReward,
                                      note("loadSuccess"), note("loadError"), note("showStart"),
                                      note("showEnd"), note("showError"), note("close"),
                                      note("click"), note("reward"));
    }
    void SetUp() override {
        AdTest::SetUp();
        t0 = Engine::Time::TimeSinceStart();
    }
    // The close comes one second of game time after the reward or the error (within a frame).
    void ExpectCloseOneSecondAfter() const {
        ASSERT_EQ(at.size(), 2u);
        EXPECT_GE(at[1] - at[0], 1.0 - 1e-3);
        EXPECT_LE(at[1] - at[0], 1.1 + 1e-3);
    }
    std::vector<std::string> seen;
    std::vector<double> at;
    double t0 = 0;
};

TEST_F(AdMgrTest, ACallerSeesRewardOrErrorAndThenTheCloseOneSecondLater) {
    struct Case {
        const char* name;
        Engine::AdScript script;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"watched to the end", {AdOutcome::Reward, 2, 1, 0.5f}, {"a.reward", "a.close"}},
        {"failed to show", {AdOutcome::Fail}, {"a.showError", "a.close"}},
        {"skipped before the end", {AdOutcome::Skip, 2}, {"a.showError", "a.close"}},
        {"never answered", {AdOutcome::Silent, 2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdMgr::ResetInstance()->InitAd();
        seen.clear();
        at.clear();
        t0 = Engine::Time::TimeSinceStart();
        AdProviderStandIn::Script(c.script);
        Ask("a");
        Run(120);
        EXPECT_EQ(seen, c.seen) << "the clicks, loads, starts and ends of the video are not told";
        if (!c.seen.empty()) ExpectCloseOneSecondAfter();
        if (c.script.outcome != AdOutcome::Fail && !at.empty()) {
            EXPECT_GE(at[0], c.script.seconds) << "not before the video has played";
        }
        // No time-out: a request never answered waits for the next one with callbacks.
        EXPECT_EQ(AdMgr::Instance()->HasPendingReward(), c.script.outcome == AdOutcome::Silent);
    }
    // Whatever the caller asked for, the phone is asked for the same video.
    for (const auto& call : AdProviderStandIn::ShowCalls())
        EXPECT_EQ(call, (std::pair<std::string, std::string>{"OneReward", "ad_guoguan"}));
}

TEST_F(AdMgrTest, TheRequestStampIsTheUtcMillisecondsOfTheRequest) {
    AdProviderStandIn::Script({AdOutcome::Fail});
    Ask("a");
    EXPECT_EQ(AdMgr::Instance()->RewardAdStartTimeStamp(),
              std::to_string(Engine::WallClock::UtcNowMilliseconds()));
}

TEST_F(AdMgrTest, AnAnswerRunsItsRequestOnceWhateverComesAfter) {
    AdProviderStandIn::Script({AdOutcome::Reward, 1, -1, 0.2f});
    Ask("a");
    Run(3);
    ASSERT_EQ(seen, (std::vector<std::string>{"a.reward", "a.close"}));
    // A repeated message, and a failure after the reward, of the same video.
    Engine::GameObject* bridge = Engine::GameObject::Find(AndroidUtil::StaticType().name);
    ASSERT_NE(bridge, nullptr);
    bridge->SendMessage("RewardAdFinish");
    bridge->SendMessage("RewardAdFail");
    Run(2);
    EXPECT_EQ(seen.size(), 2u) << "a late or repeated answer changes nothing";
}

TEST_F(AdMgrTest, ALaterRequestWithCallbacksTakesTheAnswerOfAWaitingOne) {
    AdProviderStandIn::Script({AdOutcome::Reward, 1, -1, 0.2f});
    AdProviderStandIn::Script({AdOutcome::Reward, 1, -1, 0.2f});
    Ask("first");
    Ask("second");
    Run(6);
    EXPECT_EQ(seen, (std::vector<std::string>{"second.reward", "second.close"}));
}

// The video after every level end asks for nothing back; it must not take the answer of a flow
// whose video is still playing (that flow's player would watch and get nothing).
TEST_F(AdMgrTest, AVideoWithoutCallbacksLeavesAWaitingRequestItsRewardAndClose) {
    AdProviderStandIn::Script({AdOutcome::Reward, 2, -1, 0.2f});
    AdProviderStandIn::Script({AdOutcome::Reward, 1, -1, 0.2f});
    Ask("flow");
    Run(1);
    AdMgr::Instance()->ShowReward(AdRewardRealSlotEnum::ad_nothing, AdSlotEnum::OneReward);
    Run(8);
    EXPECT_EQ(seen, (std::vector<std::string>{"flow.reward", "flow.close"}));
    EXPECT_EQ(AdProviderStandIn::ShowCalls().size(), 2u) << "the level-end video is still shown";
}

TEST_F(AdMgrTest, ASceneChangeWhileTheVideoPlaysLosesNeitherRewardNorClose) {
    AdProviderStandIn::Script({AdOutcome::Reward, 2, -1, 0.2f});
    Ask("a");
    Run(1);
    Engine::SceneManager::LoadScene("Main");
    Run(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"a.reward", "a.close"}));
}

TEST_F(AdMgrTest, AfterARestartTheKeptBridgeIsTheOneThatAnswers) {
    AppComponent::AppBoot::Timer()->Post2Scale(
        [](int32_t) { AppComponent::ComponentBoot::Shutdown(AppComponent::ShutdownType::Restart); },
        0.01f);
    Run(0.5f);
    ASSERT_TRUE(StepUntil([] { return CurrentProcedure() == "ProcedureAppPlayLaunch"; }));
    int bridges = 0;
    Engine::ForEachGameObject([&](Engine::GameObject& g) {
        if (g.GetComponent<AndroidUtil>() != nullptr) ++bridges;
    });
    EXPECT_EQ(bridges, 1) << "the launch scene's second bridge gives way to the kept one";
    AdProviderStandIn::Script({AdOutcome::Reward, 1, -1, 0.2f});
    Ask("a");
    Run(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"a.reward", "a.close"}));
}

TEST_F(AdMgrTest, WithoutABridgeObjectTheVideoIsShownAndItsAnswerRunsNothing) {
    Engine::DestroyImmediate(Engine::GameObject::Find(AndroidUtil::StaticType().name));
    AdMgr::ResetInstance()->InitAd();
    AdProviderStandIn::Script({AdOutcome::Fail});
    Ask("a");
    Run(3);
    EXPECT_EQ(AdProviderStandIn::ShowCalls().size(), 1u);
    EXPECT_TRUE(seen.empty());
}

TEST_F(AdMgrTest, TheBridgeBindsThePhonesAdObjectOncePerRun) {
    const int32_t before = AdProviderStandIn::GetInstanceCalls();
    AdMgr::Instance()->InitAd();
    AdMgr::Instance()->InitAd();
    EXPECT_EQ(AdProviderStandIn::GetInstanceCalls(), before);
    EXPECT_TRUE(AndroidUtil::HasAdObject());
}

}  // namespace
}  // namespace Pellimorne::App::Testing
