/*
 * Checks tweens by stepping the engine's frame loop by hand with fixed deltas, then comparing
 * values, callback order and counts of live tweens. The fixture makes a fresh object and transform
 * for its tests. They start tweens through Tweens, advance frames with Run, and read the result
 * back from the object or from locals the callbacks write. Frame counts matter, because the
 * expected numbers follow from frames times 0.1 s. The ease curves are tested apart, as plain
 * functions with no frame loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace Engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    GameObject* object = nullptr;
    Transform* t = nullptr;
    std::vector<std::string> log;
    void SetUp() override {
        // One test makes a callback throw on purpose. The tests read errors through the log event,
        // so they need no console output.
        Debug::SetConsoleOutput(false);
        object = GameObject::Create("Tile");
        t = object->GetTransform();
    }
    static void Run(int frames, float dt = 0.1f) {
        // With the default step, a frame count reads as tenths of a second: Run(3) is 0.3 s.
        for (int i = 0; i < frames; ++i) Player::Step(dt);
    }
};

TEST_F(TweenTest, AMoveWaitsItsDelayTakesItsStartThenAndEndsExactly) {
    Tweens::Move(t, {10, 0, 0}, 1)->SetDelay(0.5f)->SetEase(Ease::Linear)->OnComplete([&] {
        log.push_back("done");
    });
    Run(3);  // 0.3 s: still in the delay
    // Moved during the delay on purpose. If the start were taken when the tween was made, x would
    // be 1 after the next three frames, not 2 + 8 * 0.1 = 2.8.
    t->SetPosition({2, 0, 0});
    Run(3);  // 0.6 s: 0.1 s into the move, from where the object stood at the start
    EXPECT_NEAR(t->Position().x, 2.8f, 1e-4);
    // Fifteen frames make 1.5 s, just the 0.5 s delay plus the 1 s move, so the end value, the
    // callback and the removal must all come by that frame.
    Run(9);
    EXPECT_FLOAT_EQ(t->Position().x, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroAndRealTimeOnesGoOn) {
    float scaled = 0, real = 0;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1)->SetEase(Ease::Linear);
    Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1)
        ->SetEase(Ease::Linear)
        ->SetUpdate(true);
    Time::SetTimeScale(0);
    Run(5);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_NEAR(real, 0.5f, 1e-4);
    Time::SetTimeScale(1);
    // Only now does scaled time pass, so the first tween covers its first half here while the
    // other goes on from 0.5.
    Run(5);
    EXPECT_NEAR(scaled, 0.5f, 1e-4);
}

// Waits on the engine's scaled time, which the tween time scale must not touch.
class Timer : public Behaviour {
    PELLI_COMPONENT(Timer, "Tests.Timer")
public:
    bool fired = false;
    void Start() override { StartRoutine(Wait()); }
    Routine Wait() {
        co_await WaitForSeconds(1);
        fired = true;
    }
};

TEST_F(TweenTest, TheGlobalTweenTimeScaleDoublesTweensButNotTimers) {
    bool tweenDone = false;
    Tweens::Scale(t, 2.0f, 1)->OnComplete([&] { tweenDone = true; });
    auto* timer = object->AddComponent<Timer>();
    Tweens::SetTimeScale(2);
    // Five frames are 0.5 s of game time but 1 s of tween time at scale 2, so the scale tween ends
    // while the timer is only half way.
    Run(5);
    EXPECT_TRUE(tweenDone);
    EXPECT_FALSE(timer->fired);
    EXPECT_EQ(t->LocalScale(), (Vector3{2, 2, 2}));
    // Brings game time to 1.1 s, past the timer's one-second wait.
    Run(6);
    EXPECT_TRUE(timer->fired);
}

TEST_F(TweenTest, ATweenOnADestroyedTargetStopsWithoutError) {
    std::vector<std::string> errors;
    Debug::LogMessageReceived() += [&](const std::string& m, const std::string&, LogType type) {
        if (type == LogType::Error || type == LogType::Exception) errors.push_back(m);
    };
    bool called = false;
    TweenPtr move =
        Tweens::Move(t, {5, 5, 0}, 1)->OnComplete([&] { called = true; })->OnUpdate([&] {
            called = true;
        });
    Run(1);
    Destroy(object);  // at the end of the next frame
    Run(1);
    // The object still exists for part of the frame above, so the update callback may rightly run
    // there. Clearing the flag makes the check cover only the frames after the destruction.
    called = false;
    Run(20);
    EXPECT_FALSE(called);
    EXPECT_FALSE(move->IsActive());
    move->Kill(true);  // a handle stays safe after its tween is gone
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, YoyoLoopsGoBackAndForthAndCallEachStep) {
    auto* group = object->AddComponent<CanvasGroup>();
    int steps = 0;
    bool complete = false;
    Tweens::Fade(group, 0, 0.4f)
        ->SetEase(Ease::Linear)
        ->SetLoops(6, LoopType::Yoyo)
        ->OnStepComplete([&] { ++steps; })
        ->OnComplete([&] { complete = true; });
    // Half of the first 0.4 s pass, so alpha has gone from 1 to 0.5.
    Run(2);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4);
    Run(4);  // 0.6 s: on the way back
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4);
    // Reaches 2.5 s in all; six passes of 0.4 s need 2.4 s.
    Run(19);
    EXPECT_EQ(steps, 6);
    EXPECT_TRUE(complete);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);  // an even number of passes ends where it began
}

TEST_F(TweenTest, IntTweensRoundAndRelativeOrIncrementalTweensAddUp) {
    int shown = 0;
    std::vector<int> seen;
    Tweens::ToInt([&] { return shown; }, [&](int v) { shown = v; }, 10, 1)
        ->SetEase(Ease::Linear)
        ->OnUpdate([&] { seen.push_back(shown); });
    Run(10);
    EXPECT_EQ(seen.back(), 10);
    // Index 4 is the fifth frame, 0.5 s into a 1 s tween from 0 to 10.
    EXPECT_EQ(seen[4], 5);

    t->SetLocalPosition({1, 0, 0});
    // Relative makes the 2 a distance, and each incremental loop starts where the last one ended:
    // 1 to 3, then 3 to 5. Two loops of 0.5 s fill the ten frames.
    Tweens::LocalMoveX(t, 2, 0.5f)
        ->SetRelative()
        ->SetEase(Ease::Linear)
        ->SetLoops(2, LoopType::Incremental);
    Run(10);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 5);
}

TEST_F(TweenTest, KillByTargetOrIdStopsTheRightTweensAndCanComplete) {
    Transform* other = GameObject::Create("Other")->GetTransform();
    Tweens::Move(t, {10, 0, 0}, 1);
    Tweens::Scale(t, 3.0f, 1);
    Tweens::Move(other, {10, 0, 0}, 1)->SetId(1000);
    Tweens::Move(other, {0, 10, 0}, 1)->SetId("blink")->OnComplete([&] {
        log.push_back("blink done");
    });
    EXPECT_TRUE(Tweens::IsTweening(t));
    // The move and the scale share the transform as target, so both go; the tweens of the other
    // transform stay.
    EXPECT_EQ(Tweens::Kill(t), 2);
    EXPECT_FALSE(Tweens::IsTweening(t));
    EXPECT_EQ(Tweens::Kill(1000), 1);
    // No frame has run yet, so completing has to put the object at its end and call the callback
    // within this call.
    EXPECT_EQ(Tweens::Kill(std::string("blink"), true), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"blink done"}));
    EXPECT_FLOAT_EQ(other->Position().y, 10);
    Run(15);
    // The killed move was not completed, so the object must stay where it was through later
    // frames.
    EXPECT_EQ(t->Position(), (Vector3{}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, SequencesRunTheirPartsInOrderWithIntervalsAndCallbacks) {
    SequencePtr s = Tweens::NewSequence();
    s->Append(Tweens::MoveX(t, 1, 0.2f)->SetEase(Ease::Linear))
        ->AppendInterval(0.3f)
        ->AppendCallback([&] {
            // The cast cuts off fractions, so the text says 1 only if the first move had fully
            // ended before the callback ran.
            log.push_back("after interval x=" + std::to_string(static_cast<int>(t->Position().x)));
        })
        ->Append(Tweens::MoveY(t, 1, 0.2f)->SetEase(Ease::Linear))
        ->Join(Tweens::Scale(t, 2.0f, 0.2f));
    s->OnComplete([&] { log.push_back("sequence done"); });
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the parts run only as part of it
    // At 0.3 s the move (0 to 0.2 s) is over and the interval (0.2 to 0.5 s) is running, so y has
    // not started.
    Run(3);
    EXPECT_FLOAT_EQ(t->Position().x, 1);
    EXPECT_FLOAT_EQ(t->Position().y, 0);
    // At 0.6 s the callback, due at 0.5 s, has run once, and the last two parts are half way.
    Run(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after interval x=1"}));
    Run(2);
    EXPECT_FLOAT_EQ(t->Position().y, 1);
    EXPECT_EQ(t->LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(log.back(), "sequence done");
}

TEST_F(TweenTest, DelayedCallsAndFailingCallbacks) {
    std::vector<std::string> errors;
    Debug::LogMessageReceived() += [&](const std::string& m, const std::string&, LogType type) {
        if (type == LogType::Error) errors.push_back(m);
    };
    Tweens::DelayedCall(0.25f, [&] { log.push_back("later"); });
    // Ends on the first frame, so the throw comes while the delayed call is still pending and must
    // not disturb it.
    Tweens::Move(t, {1, 0, 0}, 0.1f)->OnComplete([] { throw std::runtime_error("boom"); });
    Run(2);
    EXPECT_TRUE(log.empty());
    // The third frame reaches 0.3 s, the first to pass the 0.25 s delay.
    Run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"later"}));
    // Exactly one error shows that the failed tween was stopped and its callback not tried again.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ARotationShakeSwingsAndComesBackToItsStart) {
    t->SetLocalEulerAngles({0, 0, 10});
    float widest = 0;
    Tweens::ShakeRotation(t, 1, 20.0f, 10, 90, true)->SetLoops(5)->OnUpdate([&] {
        float z = t->LocalEulerAngles().z;
        // Angles can read back as 0 to 360, so a swing to -10 arrives as 350. Without this the
        // distance from 10 would come out as 340 instead of 20.
        if (z > 180) z -= 360;
        widest = std::max(widest, std::fabs(z - 10));
    });
    // Five loops of 1 s need 50 frames; one more leaves room for rounding in the summed steps.
    Run(51, 0.1f);
    EXPECT_GT(widest, 5);
    EXPECT_LE(widest, 20.001f);
    EXPECT_NEAR(t->LocalEulerAngles().z, 10, 1e-3);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ATypewriterTweenRevealsCharactersAndKeepsTags) {
    auto* text = object->AddComponent<Text>();
    // Four visible characters in 0.4 s make one per frame.
    Tweens::TypeText(text, "恭喜<color=#FF384B>玩家</color>", 0.4f);
    Run(1);
    EXPECT_EQ(text->GetText(), "恭");
    Run(2);
    // A prefix that ends inside the coloured part must still close its tag.
    EXPECT_EQ(text->GetText(), "恭喜<color=#FF384B>玩</color>");
    Run(1);
    EXPECT_EQ(text->GetText(), "恭喜<color=#FF384B>玩家</color>");
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so a curve added after InOutFlash is not covered until this bound
    // moves.
    for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutFlash); ++e) {
        EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 0), 0) << e;
        EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 1), 1) << e;
    }
    // The first half of this curve is 2 * x * x, so 0.25 gives 0.125.
    EXPECT_FLOAT_EQ(EaseValue(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.3f), 0.3f);
    // This curve pulls back below its start first, so setters can receive values outside the range
    // from start to end.
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0);
    // The flash curve goes to the end and back before it settles there.
    EXPECT_FLOAT_EQ(EaseValue(Ease::Flash, 1.0f / 3), 1);
    EXPECT_FLOAT_EQ(EaseValue(Ease::Flash, 2.0f / 3), 0);
}

}  // namespace
