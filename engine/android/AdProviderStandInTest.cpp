// The ad provider of the phone's side: what each scripted ad does on screen and which message it
// answers with, always on a later frame than the show call, to the receiver found at that time.
#include "engine/android/AdProviderStandIn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/EngineContext.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/Time.h"
#include "engine/android/AndroidJava.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
namespace {

// Writes each message it gets into the test's list as the method name, "@" and the frame number,
// for example "RewardAdFail@12", so that one string proves both what was answered and when.
class Receiver : public Behaviour {
    PELLI_COMPONENT(Receiver, "Tests.AdReceiver")
public:
    // Must be set before the first message arrives, as ReceiveMessage uses it without a check;
    // AddReceiver sets it as soon as the component exists.
    std::vector<std::string>* got = nullptr;
    bool ReceiveMessage(std::string_view method, const std::any&) override {
        got->push_back(std::string(method) + "@" + std::to_string(Time::FrameCount()));
        return true;
    }
};

// Gives each test a new engine context, one receiver under the default name and a handle on the ad
// object. SetUp already calls getInstance once, which tests that count those calls have to
// include.
class AdProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetContext();
        got.clear();
        Debug::SetConsoleOutput(false);
        AddReceiver(AdProviderStandIn::kDefaultReceiver);
        ad = AndroidJavaClass(AdProviderStandIn::kClassName).CallStaticObject("getInstance");
        ASSERT_FALSE(ad.IsNull());
    }
    void TearDown() override { ResetContext(); }

    // All receivers write to the same list, so a test sees an answer whichever object took it.
    void AddReceiver(const std::string& name) {
        GameObject::Create(name)->AddComponent<Receiver>()->got = &got;
    }
    // Steps real seconds in frames of 0.1 s.
    static void Run(float seconds) {
        // The small tolerance absorbs the rounding of repeated 0.1f additions, which could
        // otherwise add a frame: Run(0.3f) steps three frames and Run(4) forty.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) Player::Step(0.1f);
    }
    // Reduces the recorded events to their kinds, so that a test can compare the whole sequence,
    // order included, in one expectation.
    std::vector<AdEventKind> Kinds() const {
        std::vector<AdEventKind> out;
        for (const auto& e : AdProviderStandIn::Events()) out.push_back(e.kind);
        return out;
    }

    AndroidJavaObject ad;
    std::vector<std::string> got;
};

using K = AdEventKind;

TEST_F(AdProviderTest, EachOutcomeShowsWhatItShouldAndAnswersOnceOnALaterFrame) {
    struct Case {
        const char* name;
        AdScript script;
        std::vector<AdEventKind> events;
        const char* answer;  // null: no answer at all
    };
    const Case cases[] = {
        {"paid",
         {AdOutcome::Reward, 2, 1, 0.5f},
         {K::Shown, K::Clicked, K::Rewarded, K::Closed},
         "RewardAdFinish"},
        {"failed", {AdOutcome::Fail, 2}, {K::Failed}, "RewardAdFail"},
        {"skipped", {AdOutcome::Skip, 2}, {K::Shown, K::Closed}, "RewardAdFail"},
        {"silent", {AdOutcome::Silent, 2}, {K::Shown, K::Closed}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the context and the list for every case; without it the single show call and
        // single answer expected below would add up over the cases.
        SetUp();
        AdProviderStandIn::Script(c.script);
        // Taken before the call, so that the frame stored with the answer can be compared with the
        // frame of the request.
        const int64_t asked = Time::FrameCount();
        ad.Call("ShowAd", "OneReward", "ad_guoguan");
        EXPECT_TRUE(got.empty()) << "nothing in the frame of the call";
        // Four seconds outlast the two-second videos, so the closing and the answer are both over
        // when the checks run.
        Run(4);
        EXPECT_EQ(Kinds(), c.events);
        EXPECT_FALSE(AdProviderStandIn::IsShowing());
        if (c.answer == nullptr) {
            EXPECT_TRUE(got.empty());
        } else {
            ASSERT_EQ(got.size(), 1u);
            // Splits the record at "@": "RewardAdFinish@25" gives the method name here and frame
            // 25 in the next check, which must be greater than the frame of the call.
            EXPECT_EQ(got[0].substr(0, got[0].find('@')), c.answer);
            EXPECT_GT(std::stoll(got[0].substr(got[0].find('@') + 1)), asked);
        }
        // The call is recorded with its two arguments whatever the outcome, even when the ad fails
        // and is not shown.
        const auto& calls = AdProviderStandIn::ShowCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], (std::pair<std::string, std::string>{"OneReward", "ad_guoguan"}));
    }
}

// Closes a three-second ad after one second: the events hold no Rewarded, and the answer is the
// same RewardAdFail that a skipped or failed ad gives.
TEST_F(AdProviderTest, APaidAdPaysAtTheEndOfItsVideoAndClosingEarlierSkipsIt) {
    AdProviderStandIn::Script({AdOutcome::Reward, 3});
    ad.Call("ShowAd", "OneReward", "ad_guoguan");
    Run(1);
    EXPECT_TRUE(AdProviderStandIn::IsShowing());
    // One of the three seconds has passed, which leaves two on the countdown.
    EXPECT_EQ(AdProviderStandIn::CountdownText(), "2 秒后可领取奖励");
    AdProviderStandIn::CloseAd();
    Run(0.3f);
    EXPECT_EQ(Kinds(), (std::vector<K>{K::Shown, K::Closed}));
    ASSERT_EQ(got.size(), 1u);
    // Compares just the twelve letters of the method name and leaves off the frame number behind
    // it.
    EXPECT_EQ(got[0].substr(0, 12), "RewardAdFail");
}

// Drives the ad by screen taps instead of CloseAd. The same point counts as a click on the ad
// before the reward and as the close button after it, so the timing of the taps around the
// one-second video matters.
TEST_F(AdProviderTest, ThePlayerTapsTheVideoAndClosesItOnceItHasPaid) {
    Screen::SetResolution(1080, 1920);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    AdProviderStandIn::Script({AdOutcome::Reward, 1, -1, 30});
    ad.Call("ShowAd", "OneReward", "ad_guoguan");
    Run(0.5f);
    Input::Tap({540, 900});
    Run(0.2f);
    Input::Tap({1000, 1720});  // no close button before it has paid: one more click
    // Brings the total to about 1.7 seconds, past the end of the video, so Rewarded is there but
    // Closed is not until the next tap.
    Run(1.0f);
    EXPECT_EQ(Kinds(), (std::vector<K>{K::Shown, K::Clicked, K::Clicked, K::Rewarded}));
    Input::Tap({1000, 1720});
    Run(0.3f);
    EXPECT_EQ(Kinds().back(), K::Closed);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].substr(0, 14), "RewardAdFinish");
}

// Queues two scripts and asks for two ads in the same frame; the answers show that scripts are
// used in the order they were added, one for each show.
TEST_F(AdProviderTest, ShowsAskedForWhileOnePlaysWaitTheirTurn) {
    AdProviderStandIn::Script({AdOutcome::Reward, 1, -1, 0.2f});
    AdProviderStandIn::Script({AdOutcome::Fail});
    ad.Call("ShowAd", "OneReward", "a");
    ad.Call("ShowAd", "OneReward", "b");
    Run(0.5f);
    // The first video still has half a second to go. The failing ad would have answered by now if
    // it had not been held back, since half a second is enough for a failure on its own.
    EXPECT_TRUE(got.empty()) << "the second waits for the first";
    Run(1.5f);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].substr(0, 14), "RewardAdFinish");
    EXPECT_EQ(got[1].substr(0, 12), "RewardAdFail");
}

TEST_F(AdProviderTest, TheAnswerGoesToTheReceiverThatExistsWhenItIsSent) {
    AdProviderStandIn::SetReceiver("Bridge2");
    AdProviderStandIn::Script({AdOutcome::Fail});
    ad.Call("ShowAd", "OneReward", "ad_guoguan");
    Run(0.5f);
    // The default receiver writes to the same list, so an empty list also shows that the answer
    // does not fall back to it.
    EXPECT_TRUE(got.empty()) << "no object of that name: the answer is dropped with a warning";
    AddReceiver("Bridge2");
    AdProviderStandIn::Script({AdOutcome::Fail});
    ad.Call("ShowAd", "OneReward", "ad_guoguan");
    Run(0.5f);
    // One and not two: the answer dropped earlier is not kept for a receiver that appears later.
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(AdProviderTest, GetInstanceHandsOutOneObjectAndUnknownClassesAreNull) {
    AndroidJavaClass cls(AdProviderStandIn::kClassName);
    AndroidJavaObject again = cls.CallStaticObject("getInstance");
    EXPECT_FALSE(again.IsNull());
    // The first of the two calls was made by SetUp.
    EXPECT_EQ(AdProviderStandIn::GetInstanceCalls(), 2);
    EXPECT_TRUE(AndroidJavaClass("com.example.Nothing").IsNull());
}

}  // namespace
}  // namespace Engine
