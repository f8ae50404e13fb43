/*
 * Drives a TimerManager frame by frame to check when timers run and how repeats, cancelling,
 * throwing callbacks and shutdown treat them, then tests BinaryHeap and TimeManager on their own.
 * In the timer tests a frame first steps the engine clock and then calls Update, so a callback
 * sees the advanced time and can record it for comparison. The wall clock, the time scale and the
 * count of registered items are static and outlive a single test, so tests set or restore the
 * first two and compare the count with a value taken at their start.
 */
#include "framework/core/TimerManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Player.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "framework/core/TimeManager.h"

namespace Pellimorne::Framework::Timer {
namespace {

// Frames of a quarter second (exact in binary, so due times compare exactly).
class TimerManagerTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    // The wall clock is pinned before Init, so anything that reads it sees the same moment in each
    // run, whatever the real day and hour.
    void SetUp() override {
        Engine::WallClock::SetFixed(Engine::WallClock::FromFields(2024, 3, 1, 12, 0, 0), 8 * 3600);
        timers.Init();
    }
    void TearDown() override { timers.Shutdown(); }

    // Step has to come first: Update is handed the deltas that Step has just produced, and due
    // times are compared with the clock Step has moved.
    void Frame(float dt = kFrame) {
        Engine::Player::Step(dt);
        timers.Update(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The fixture does not reset the engine's time between tests, so a test takes this value at
    // its start and compares differences, not absolute times.
    double Real() const { return Engine::Time::UnscaledTime(); }

    // A callback that records (count, real time of the run).
    TimerCallback Recorder(std::vector<std::pair<int, double>>& runs) {
        // The vector is captured by reference, so it must outlive the last run of the timer that
        // holds this callback.
        return TimerCallback([&runs](int32_t count) {
            runs.push_back({count, Engine::Time::UnscaledTime()});
        });
    }

    TimerManager timers;
};

TEST_F(TimerManagerTest, OneShotOnScaledTimeRunsOnceAfterItsDelay) {
    std::vector<std::pair<int, double>> runs;
    timers.Post2Scale(Recorder(runs), 2.0f);
    Frames(8);  // scaled time 2.0: not strictly past the due time yet
    EXPECT_TRUE(runs.empty());
    // The ninth frame brings the clock to 2.25 s, the first value strictly past 2.0.
    Frame();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, 1);
    Frames(20);
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(TimerManagerTest, ScaledTimersStandStillAtTimeScaleZero) {
    std::vector<std::pair<int, double>> scaled, real;
    Engine::Time::SetTimeScale(0);
    timers.Post2Scale(Recorder(scaled), 0.5f);
    timers.Post2Real(Recorder(real), 0.5f);
    // Ten real seconds pass while scaled time does not move, so only the real-time timer can
    // become due.
    Frames(40);
    EXPECT_TRUE(scaled.empty());
    EXPECT_EQ(real.size(), 1u);
    // The scale is put back to 1 both for the rest of this test and for later ones, since SetUp
    // does not touch it. Three frames then give 0.75 s of scaled time, past the 0.5 s delay.
    Engine::Time::SetTimeScale(1);
    Frames(3);
    EXPECT_EQ(scaled.size(), 1u);
}

TEST_F(TimerManagerTest, RepeatCounts) {
    struct Case {
        int repeat;
        size_t runs;
    };
    // 0 and 1 run once; n runs n times; a negative count runs until cancelled.
    const Case cases[] = {{0, 1}, {1, 1}, {3, 3}, {-1, 40}};
    for (const auto& c : cases) {
        std::vector<std::pair<int, double>> runs;
        // With no delay a repeating timer is due again on each following frame, so the 40 frames
        // below give a negative count exactly 40 runs.
        int id = timers.Post2Real(Recorder(runs), 0.0f, c.repeat);
        Frames(40);
        EXPECT_EQ(runs.size(), c.runs) << "repeat " << c.repeat;
        for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].first, int(i) + 1);
        timers.Cancel(id);
        // A cancelled item leaves the heap only when a frame finds it at the top, so one more
        // frame clears the endless timer before the next case.
        Frame();
    }
}

TEST_F(TimerManagerTest, EachRepeatIsMeasuredFromThePreviousRun) {
    std::vector<std::pair<int, double>> runs;
    const double start = Real();
    timers.Post2Real(Recorder(runs), 1.0f, 3);
    // 7.5 s would leave room for a fourth run, so a size of 3 also proves that the repeats stop.
    Frames(30);
    ASSERT_EQ(runs.size(), 3u);
    // Due at 1.0 (runs at 1.25), then 1.25 + 1 (runs at 2.5), then 3.5 (runs at 3.75).
    EXPECT_DOUBLE_EQ(runs[0].second - start, 1.25);
    // The second due time is 1.25 + 1 = 2.25, counted from the actual run and not from the first
    // due time of 1.0; as 2.25 is not strictly past itself, the run falls in the 2.5 frame.
    EXPECT_DOUBLE_EQ(runs[1].second - start, 2.5);
    EXPECT_DOUBLE_EQ(runs[2].second - start, 3.75);
}

TEST_F(TimerManagerTest, ARepeatingTimerRunsAtMostOncePerFrame) {
    std::vector<std::pair<int, double>> runs;
    timers.Post2Real(Recorder(runs), 0.001f, -1);
    // A one-second frame would have room for about a thousand delays of 0.001 s, yet missed
    // repeats are not caught up.
    Frame(1.0f);
    EXPECT_EQ(runs.size(), 1u);
    Frame(1.0f);
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(TimerManagerTest, RealTimeHeapRunsBeforeTheScaledOneAndDueTimersShareAFrame) {
    std::vector<std::string> order;
    // The scaled timer is posted first and has the shortest delay, so its last place in the result
    // can only come from the order of the two heaps. The two real-time timers have equal delays
    // and are expected in posting order.
    timers.Post2Scale(TimerCallback([&](int32_t) { order.push_back("scaled"); }), 0.1f);
    timers.Post2Real(TimerCallback([&](int32_t) { order.push_back("real"); }), 0.2f);
    timers.Post2Real(TimerCallback([&](int32_t) { order.push_back("real too"); }), 0.2f);
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"real", "real too", "scaled"}));
}

TEST_F(TimerManagerTest, CancelRules) {
    std::vector<std::pair<int, double>> runs;
    // Cancelled before it is due: never runs; Cancel answers true until the item is removed.
    int early = timers.Post2Scale(Recorder(runs), 0.5f);
    EXPECT_TRUE(timers.Cancel(early));
    EXPECT_TRUE(timers.Cancel(early));
    // One second passes, which takes the cancelled item beyond its 0.5 s due time, to the point
    // where the heap drops it and its id is let go.
    Frames(4);
    EXPECT_TRUE(runs.empty());
    EXPECT_FALSE(timers.Cancel(early)) << "removed once it reached the top";
    EXPECT_FALSE(timers.Cancel(12345));

    // Cancelled inside its own callback: no further repeats.
    int self = 0;
    // The callback needs its own id, which is known only once Post2Real returns. Capturing self by
    // reference works because the callback first runs in a later frame, after the assignment.
    int calls = 0;
    self = timers.Post2Real(TimerCallback([&](int32_t count) {
                                ++calls;
                                if (count == 2) timers.Cancel(self);
                            }),
                            0.0f, -1);
    Frames(10);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimerManagerTest, IdsAreNeverReused) {
    std::vector<int> ids;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 3; ++i)
            ids.push_back(timers.Post2Real(TimerCallback([](int32_t) {}), 0.0f));
        timers.Cancel(ids.back());
        // The frame runs or drops the three timers of this round, so the next round is posted when
        // their items have been let go; the ids must still go on counting up by one.
        Frame();
    }
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_EQ(ids[i], ids[i - 1] + 1);
    EXPECT_GE(ids.front(), 1);
}

TEST_F(TimerManagerTest, PostAtALocalTimeWaitsWholeSeconds) {
    std::vector<std::pair<int, double>> ahead, past;
    const double start = Real();
    // The 3.9 s are cut to 3 whole seconds. The clock reaches 3.0 at the twelfth frame, which is
    // not strictly past the due time, so the run comes at 3.25.
    timers.Post2Real(Recorder(ahead), DateTime::Now().AddSeconds(3.9));
    timers.Post2Real(Recorder(past), DateTime::Now().AddSeconds(-30));
    Frame();
    EXPECT_EQ(past.size(), 1u) << "a time in the past runs on the next frame";
    Frames(20);
    ASSERT_EQ(ahead.size(), 1u);
    EXPECT_DOUBLE_EQ(ahead[0].second - start, 3.25) << "due after 3 s, first frame past it";
}

TEST_F(TimerManagerTest, ATimerPostedFromACallbackWithNoDelayRunsNextFrame) {
    int inner = 0;
    timers.Post2Real(TimerCallback([&](int32_t) {
                         // The inner timer is due at the very clock value the running heap
                         // compares with, and due means strictly past. It therefore waits for the
                         // next frame, and a callback that keeps posting itself cannot hold a
                         // frame forever.
                         timers.Post2Real(TimerCallback([&](int32_t) { ++inner; }), 0.0f);
                     }),
                     0.0f);
    Frame();
    EXPECT_EQ(inner, 0);
    Frame();
    EXPECT_EQ(inner, 1);
}

TEST_F(TimerManagerTest, AThrowingCallbackEndsItsTimer) {
    int calls = 0;
    const size_t registered = TimerManager::TimeItem::RegisteredCount();
    int id = timers.Post2Real(TimerCallback([&](int32_t) {
                                  ++calls;
                                  throw std::runtime_error("callback failed");
                              }),
                              0.0f, -1);
    int after = 0;
    timers.Post2Scale(TimerCallback([&](int32_t) { ++after; }), 0.0f);
    EXPECT_THROW(Frame(), std::runtime_error);
    EXPECT_EQ(after, 0) << "the scaled heap waits for the next frame";
    // Nothing steps the clock here. The frame that threw had already moved scaled time 0.25 s past
    // the due time, so the waiting timer runs even though both deltas passed in are zero.
    timers.Update(0, 0);
    EXPECT_EQ(after, 1);
    Frames(5);
    EXPECT_EQ(calls, 1) << "a repeating timer whose callback threw is not posted again";
    EXPECT_FALSE(timers.Cancel(id)) << "its item went back to the pool and its id was let go";
    EXPECT_EQ(TimerManager::TimeItem::RegisteredCount(), registered);

    // The pooled item serves the next timer as a fresh one.
    std::vector<std::pair<int, double>> runs;
    // Counts that start again at 1 and stop at 2 show that neither the run count nor the endless
    // repeat of the failed timer carries over.
    timers.Post2Real(Recorder(runs), 0.0f, 2);
    Frames(3);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, 1);
    EXPECT_EQ(runs[1].first, 2);
}

TEST_F(TimerManagerTest, ShutdownDropsScheduledTimers) {
    int calls = 0;
    const size_t registered = TimerManager::TimeItem::RegisteredCount();
    int id = timers.Post2Scale(TimerCallback([&](int32_t) { ++calls; }), 1.0f);
    timers.Post2Real(TimerCallback([&](int32_t) { ++calls; }), 1.0f, -1);
    EXPECT_EQ(TimerManager::TimeItem::RegisteredCount(), registered + 2);
    // TearDown calls Shutdown again after this, so a second call on an already emptied manager has
    // to work.
    timers.Shutdown();
    EXPECT_FALSE(timers.Cancel(id)) << "a timer that will never run is not reported as cancellable";
    EXPECT_EQ(TimerManager::TimeItem::RegisteredCount(), registered);
    Frames(10);
    EXPECT_EQ(calls, 0);
}

// The smallest element the heap tests need: sortScore is the key, and heapIndex is where the heap
// notes the element's position, counted from 1.
struct Item {
    float sortScore = 0;
    int32_t heapIndex = 0;
};

// Pop answers null on an empty heap, which ends the loop; the heap is left empty.
std::vector<float> Drain(BinaryHeap<Item>& heap) {
    std::vector<float> out;
    while (Item* i = heap.Pop()) out.push_back(i->sortScore);
    return out;
}

TEST(BinaryHeap, OrdersGrowsAndRebuilds) {
    // The heap stores pointers into this vector, so the vector gets its full size up front and is
    // not grown afterwards.
    std::vector<Item> items(300);
    BinaryHeap<Item> heap(128, eBinaryHeapSortMode::kMin);
    for (int i = 0; i < 127; ++i) {
        // 37 and 127 share no factor, so each key from 0 to 126 appears once, in scrambled order:
        // 0, 37, 74, 111, 21 and so on.
        items[i].sortScore = float((i * 37) % 127);
        heap.Insert(&items[i]);
    }
    EXPECT_EQ(heap.Capacity(), 128) << "128 slots hold 127 elements";
    items[127].sortScore = -1;
    heap.Insert(&items[127]);
    EXPECT_EQ(heap.Capacity(), 205) << "the larger of 132 and 204.8 rounded";
    EXPECT_EQ(heap.Top(), &items[127]);
    for (int i = 1; i <= heap.Count(); ++i) EXPECT_EQ(heap.GetElement(i)->heapIndex, i);
    EXPECT_EQ(heap.GetElement(heap.Count() + 1), nullptr);

    // A key changed in place leaves the heap order broken until RebuildAtIndex is called for that
    // position. The element had the key 185 - 127 = 58 and now has to rise to the top.
    items[5].sortScore = -10;
    items[5].heapIndex = 0;
    for (int i = 1; i <= heap.Count(); ++i)
        if (heap.GetElement(i) == &items[5]) heap.RebuildAtIndex(i);
    EXPECT_EQ(heap.Top(), &items[5]);
    heap.RemoveAt(1);
    std::vector<float> drained = Drain(heap);
    EXPECT_EQ(drained.size(), 127u);
    EXPECT_TRUE(std::is_sorted(drained.begin(), drained.end()));
    EXPECT_EQ(heap.Pop(), nullptr);
    EXPECT_THROW(heap.Insert(nullptr), std::invalid_argument);
}

TEST(BinaryHeap, BuildModesAndMaxOrder) {
    std::vector<Item> items(6);
    std::vector<Item*> ptrs;
    const float keys[] = {3, 1, 4, 1, 5, 9};
    for (int i = 0; i < 6; ++i) {
        items[i].sortScore = keys[i];
        ptrs.push_back(&items[i]);
    }
    BinaryHeap<Item> built(ptrs, eBinaryHeapSortMode::kMax);
    EXPECT_EQ(Drain(built), (std::vector<float>{9, 5, 4, 3, 1, 1}));
    BinaryHeap<Item> one(2, eBinaryHeapSortMode::kMin);
    // The same items can enter this heap because draining the first one took them out; an item has
    // a single heapIndex and so belongs to one heap at a time. Six items also exceed the initial
    // capacity of 2.
    one.Insert(ptrs, eBinaryHeapBuildMode::kNLog);
    one.Sort(eBinaryHeapSortMode::kMax);
    EXPECT_EQ(one.Top()->sortScore, 9);
    one.Clear();
    EXPECT_FALSE(one.HasValue());
    EXPECT_EQ(one.Capacity(), 10);
}

TEST(TimeManager, TimestampsOfThePhoneAndTheServer) {
    TimeManager time;
    struct Case {
        int64_t utcMs;
        uint32_t seconds;
    };
    // Rounded to the nearest second, ties to even.
    const Case cases[] = {{1700000000000, 1700000000},
                          {1700000000499, 1700000000},
                          {1700000000500, 1700000000},
                          {1700000001500, 1700000002},
                          {1700000000501, 1700000001}};
    for (const auto& c : cases) {
        Engine::WallClock::SetFixed(c.utcMs, 0);
        EXPECT_EQ(time.GetLocalTimeStampSeconds(), c.seconds) << c.utcMs;
        EXPECT_EQ(time.GetLocalTimeStampMilliseconds(), uint64_t(c.utcMs));
    }
    // The eight-hour zone offset must not show in a timestamp, which counts from UTC.
    Engine::WallClock::SetFixed(1700000000000, 8 * 3600);
    EXPECT_EQ(time.GetLocalTimeStampSecondsString(), "1700000000");
    EXPECT_EQ(time.GetServerTimeStampSeconds(), 1700000000u)
        << "never synced: the same as the phone";
    time.SyncServerTimeStamp(1700000100);
    // The wall clock stands still between the sync and the reads, so the server time equals the
    // synced value exactly.
    EXPECT_EQ(time.GetServerTimeStampSeconds(), 1700000100u);
    EXPECT_EQ(time.GetServerTimeStampMilliseconds(), 1700000100000ull);
    // A sync may also move the server time backwards; the latest one counts.
    time.SyncServerTimeStamp(1699999900);
    EXPECT_EQ(time.GetServerTimeStampSecondsString(), "1699999900");
    EXPECT_EQ(time.GetServerTimeStampMillisecondsString(), "1699999900000");
    EXPECT_EQ(TimeManager::m_lastSyncServerTime, 1699999900u);

    EXPECT_EQ(time.GetTimeFromStampSecond("1700000000"), 1700000000u);
    EXPECT_EQ(time.GetTimeFromStampMillisecond("1700000000123"), 1700000000123ull);
    // Text that is no number, and a negative one that the unsigned result cannot hold, both give 0
    // and do not throw.
    EXPECT_EQ(time.GetTimeFromStampSecond("not a number"), 0u);
    EXPECT_EQ(time.GetTimeFromStampSecond("-5"), 0u);
}

}  // namespace
}  // namespace Pellimorne::Framework::Timer
