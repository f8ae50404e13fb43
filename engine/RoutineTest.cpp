/*
 * Steps the player frame by frame and checks in which frame, and at which point of it, each kind
 * of wait resumes. The fixture leaves a test in frame 1 with its component started and the log
 * cleared, so expected frame numbers count from there. Entries such as "step1 2" (step 1, in frame
 * 2) stand in the same log as those of Update and LateUpdate, so comparing one list checks both
 * order and timing. Later tests cover owners, nesting, errors and tasks.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/Time.h"

using namespace Engine;

namespace {

// A behaviour that records, per step of a routine, the frame number it ran in.
class Runner : public Behaviour {
    PELLI_COMPONENT(Runner, "Tests.Runner")
public:
    std::vector<std::string> log;
    void Update() override { log.push_back("Update " + std::to_string(Time::FrameCount())); }
    void LateUpdate() override {
        log.push_back("LateUpdate " + std::to_string(Time::FrameCount()));
    }

    // The wait is copied into the coroutine frame, so it outlives the call, and the same condition
    // is awaited on each pass.
    Routine Steps(WaitBase wait, int count = 1) {
        log.push_back("step0 " + std::to_string(Time::FrameCount()));
        for (int i = 1; i <= count; ++i) {
            co_await wait;
            log.push_back("step" + std::to_string(i) + " " + std::to_string(Time::FrameCount()));
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleOutput(false);
        runner = GameObject::Create("R")->AddComponent<Runner>();
        Player::Step(0.25f);  // frame 1: Start
        runner->log.clear();
    }
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) Player::Step(dt);
    }
    Runner* runner = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(RoutineTest, StartsSynchronouslyAndNextFrameResumesAfterUpdate) {
    runner->StartRoutine(runner->Steps(NextFrame()));
    EXPECT_EQ(runner->log, (Log{"step0 1"}));
    Frames(1);
    // The wait noted frame 1, so frame 2 is the first in which it is ready, and it resumes between
    // Update and LateUpdate.
    EXPECT_EQ(runner->log, (Log{"step0 1", "Update 2", "step1 2", "LateUpdate 2"}));
}

TEST_F(RoutineTest, WaitForSecondsResumesOnTheFrameTheScaledTimeIsReached) {
    // Four frames of 0.25 s make up the second, so the deadline falls in frame 5.
    runner->StartRoutine(runner->Steps(WaitForSeconds(1.0)));
    Frames(3);
    EXPECT_EQ(runner->log.back(), "LateUpdate 4");  // 0.75 s: still waiting
    Frames(1);
    // "LateUpdate 5" is the last entry, so the step stands just before it.
    EXPECT_EQ(runner->log[runner->log.size() - 2], "step1 5");
}

TEST_F(RoutineTest, WaitForSecondsNeverResumesAtTimeScaleZeroButRealtimeDoes) {
    Runner* other = runner->GetGameObject()->AddComponent<Runner>();
    runner->StartRoutine(runner->Steps(WaitForSeconds(0.5)));
    other->StartRoutine(other->Steps(WaitForSecondsRealtime(0.5)));
    Time::SetTimeScale(0);
    Frames(40);
    Time::SetTimeScale(1);
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), std::string("step1 3")), 0);
    // The count above rules out frame 3 only; this looks for the step in any frame.
    bool scaledResumed = false;
    for (const auto& l : runner->log)
        if (l.rfind("step1", 0) == 0) scaledResumed = true;
    EXPECT_FALSE(scaledResumed);
    // Half a second of real time is two steps of 0.25 s, frames 2 and 3, although scaled time
    // stands still.
    EXPECT_NE(std::find(other->log.begin(), other->log.end(), "step1 3"), other->log.end());
}

TEST_F(RoutineTest, EndOfFrameResumesAfterRenderOfTheSameFrame) {
    std::vector<std::string> order;
    int hook = Player::AddHook(FramePhase::Render, [&] { order.push_back("render"); });
    struct EndProbe : Behaviour {
        PELLI_COMPONENT(EndProbe, "Tests.EndProbe")
    public:
        std::vector<std::string>* order = nullptr;
        void LateUpdate() override { order->push_back("late"); }
        Routine Wait() {
            co_await EndOfFrame();
            order->push_back("end " + std::to_string(Time::FrameCount()));
        }
    };
    auto* p = runner->GetGameObject()->AddComponent<EndProbe>();
    p->order = &order;
    Frames(1);  // start the probe
    // Drops what frame 2 recorded, so that only frame 3 is compared.
    order.clear();
    p->StartRoutine(p->Wait());  // outside a frame: resumes at the end of the next one
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"late", "render", "end 3"}));
    // The hook writes to the local vector, so it has to go before the vector does.
    Player::RemoveHook(hook);
}

TEST_F(RoutineTest, WaitUntilChecksAfterUpdate) {
    bool flag = false;
    runner->StartRoutine(runner->Steps(WaitUntil([&] { return flag; })));
    Frames(2);
    EXPECT_EQ(runner->log.size(), 5u);  // step0 and two frames of Update/LateUpdate
    // Set between frames 3 and 4, so the check after "Update 4" is the first to see it.
    flag = true;
    Frames(1);
    EXPECT_EQ(runner->log, (Log{"step0 1", "Update 2", "LateUpdate 2", "Update 3", "LateUpdate 3",
                                "Update 4", "step1 4", "LateUpdate 4"}));
}

TEST_F(RoutineTest, StopsWhenItsOwnerIsDestroyedOrDeactivated) {
    // With 100 steps the routine cannot end by itself in the few frames run here, so only a stop
    // explains its end.
    auto h1 = runner->StartRoutine(runner->Steps(NextFrame(), 100));
    EXPECT_TRUE(h1.IsRunning());
    runner->GetGameObject()->SetActive(false);
    EXPECT_FALSE(h1.IsRunning());
    runner->GetGameObject()->SetActive(true);
    auto h2 = runner->StartRoutine(runner->Steps(NextFrame(), 100));
    Frames(2);
    EXPECT_TRUE(h2.IsRunning());
    Destroy(runner->GetGameObject());
    // The check waits one more frame, so it does not depend on Destroy acting at once.
    Frames(1);
    EXPECT_FALSE(h2.IsRunning());
}

TEST_F(RoutineTest, CannotStartOnInactiveObject) {
    runner->GetGameObject()->SetActive(false);
    auto h = runner->StartRoutine(runner->Steps(NextFrame()));
    EXPECT_FALSE(h.IsRunning());
    // Calling Steps only creates a suspended body; the empty log shows that not even its first
    // step ran.
    EXPECT_TRUE(runner->log.empty());
}

TEST_F(RoutineTest, NestedRoutineIsAwaitedAndExceptionsAreLogged) {
    struct Nest : Behaviour {
        PELLI_COMPONENT(Nest, "Tests.Nest")
    public:
        std::vector<std::string> log;
        Routine Inner() {
            co_await NextFrame();
            log.push_back("inner " + std::to_string(Time::FrameCount()));
        }
        Routine Outer() {
            co_await Inner();
            log.push_back("outer " + std::to_string(Time::FrameCount()));
            throw std::runtime_error("routine failed");
        }
    };
    std::vector<std::string> exceptions;
    Debug::LogMessageReceived() += [&](const std::string& text, const std::string&, LogType type) {
        if (type == LogType::Exception) exceptions.push_back(text);
    };
    auto* n = runner->GetGameObject()->AddComponent<Nest>();
    auto h = n->StartRoutine(n->Outer());
    Frames(1);
    // The end of Inner resumes Outer directly, so both entries carry frame 2 instead of 2 and 3.
    EXPECT_EQ(n->log, (std::vector<std::string>{"inner 2", "outer 2"}));
    EXPECT_FALSE(h.IsRunning());
    // Nothing awaits Outer, so its error goes to the log instead of being rethrown in a parent.
    EXPECT_EQ(exceptions, (std::vector<std::string>{"routine failed"}));
}

// The coroutine keeps only a reference to the vector, which must outlive the task.
Task DelayedAppend(std::vector<std::string>& out, int ms) {
    out.push_back("begin");
    co_await Delay(ms);
    out.push_back("after " + std::to_string(Time::FrameCount()));
}

Task AwaitTask(std::vector<std::string>& out) {
    co_await DelayedAppend(out, 500);
    out.push_back("awaited " + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, TaskStartsAtOnceAndResumesAfterItsDelayOnTheMainThread) {
    std::vector<std::string> out;
    Task t = AwaitTask(out);
    // Both tasks run inside the call, down to the delay, so the entry is there before a frame has
    // passed.
    EXPECT_EQ(out, (std::vector<std::string>{"begin"}));
    EXPECT_FALSE(t.IsCompleted());
    Frames(1);
    EXPECT_EQ(out.size(), 1u);
    Frames(1);  // 0.5 s of real time
    // 500 ms end in frame 3, and the outer task goes on in that same frame because finishing
    // resumes its waiter.
    EXPECT_EQ(out, (std::vector<std::string>{"begin", "after 3", "awaited 3"}));
    EXPECT_TRUE(t.IsCompleted());
}

}  // namespace
