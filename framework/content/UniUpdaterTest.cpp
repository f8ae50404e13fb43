/*
 * Tests the relay through its public calls: handlers and actions append to a log, which is
 * compared with the expected order. The cases cover the action queue, including nested,
 * cross-thread and failing actions, and then the subscriber lists and the argument object they
 * share.
 */
#include "framework/content/UniUpdater.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Pellimorne::Framework {
namespace {

// GoogleTest builds a new fixture for each test, so every case starts with an empty log, empty
// lists and an empty queue. The relay is a plain member and not the singleton instance.
class UniUpdaterTest : public ::testing::Test {
public:
    // Inside a TEST_F body, this points to a class derived from the fixture. Self() gives the
    // fixture type, matching the class of the member functions passed to MakeDelegate.
    UniUpdaterTest* Self() { return this; }
    UniUpdater relay;
    std::vector<std::string> log;

    void OnUpdate(const std::any& sender, Event::UpdateEventArgs* e) {
        EXPECT_EQ(std::any_cast<UniUpdater*>(sender), &relay);
        // std::to_string prints a float with six decimals, hence "0.500000" in the expected texts.
        log.push_back("update " + std::to_string(e->DeltaTime) + " " +
                      std::to_string(e->UnscaledDeltaTime));
    }
    void OnPause(const std::any&, Event::BoolEventArgs* e) {
        log.push_back(e->IsTrue ? "paused" : "resumed");
    }
    void OnQuit(const std::any&, EventArgs*) { log.push_back("quit"); }
};

TEST_F(UniUpdaterTest, ActionsRunAfterTheUpdateHandlersInQueueOrder) {
    relay.Uni_Update += Engine::MakeDelegate(Self(), &UniUpdaterTest::OnUpdate);
    relay.ExecuteUpdateAction([this] { log.push_back("first"); });
    relay.ExecuteUpdateAction([this] { log.push_back("second"); });
    relay.ExecuteUpdateAction(nullptr);  // ignored
    // The two real actions made this false; the null one returns before it touches the flag.
    EXPECT_FALSE(relay.NoUpdate());
    relay.Update(0.5f, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"update 0.500000 0.250000", "first", "second"}));
    EXPECT_TRUE(relay.NoUpdate());
    log.clear();
    // The handler is still subscribed and logs again, but the queue was emptied by the first
    // Update.
    relay.Update(0.5f, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"update 0.500000 0.250000"}))
        << "nothing queued, nothing run";
}

TEST_F(UniUpdaterTest, AnActionQueuedByAnActionRunsNextUpdate) {
    relay.ExecuteUpdateAction([this] {
        log.push_back("outer");
        // Queued while Update holds the lock on this same thread, which works only because the
        // mutex is recursive.
        relay.ExecuteUpdateAction([this] { log.push_back("inner"); });
    });
    relay.Update(0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
    relay.Update(0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(UniUpdaterTest, AnActionFromAnotherThreadRunsOnTheUpdatingThread) {
    std::thread::id ranOn;
    std::thread worker(
        [&] { relay.ExecuteUpdateAction([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first makes sure the action is queued before Update runs and that the two threads
    // never touch ranOn at once.
    worker.join();
    relay.Update(0, 0);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(UniUpdaterTest, AFailingActionRunsNothingTwiceAndLosesNothing) {
    relay.ExecuteUpdateAction([this] { log.push_back("a"); });
    relay.ExecuteUpdateAction([] { throw std::runtime_error("action failed"); });
    relay.ExecuteUpdateAction([this] { log.push_back("c"); });
    // Update passes the exception on after "a" has run and "c" has been put back in the queue.
    EXPECT_THROW(relay.Update(0, 0), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    // Queued after the failure, so it must come behind the "c" left over from the failed run.
    relay.ExecuteUpdateAction([this] { log.push_back("d"); });
    relay.Update(0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(UniUpdaterTest, ListsKeepOrderAndRemoveTheLastEqualEntry) {
    auto pause = Engine::MakeDelegate(Self(), &UniUpdaterTest::OnPause);
    relay.Uni_OnApplicationPause += pause;
    relay.Uni_OnApplicationPause += pause;  // twice runs twice
    relay.OnApplicationPause(true);
    EXPECT_EQ(log, (std::vector<std::string>{"paused", "paused"}));
    relay.Uni_OnApplicationPause -= pause;
    // A delegate made anew from the same object and method equals the stored one, so this removes
    // the second entry.
    relay.Uni_OnApplicationPause -= Engine::MakeDelegate(Self(), &UniUpdaterTest::OnPause);
    relay.Uni_OnApplicationPause -= pause;  // not there: nothing happens
    log.clear();
    relay.OnApplicationPause(false);
    EXPECT_TRUE(log.empty());

    relay.Uni_OnApplicationQuit += Engine::MakeDelegate(Self(), &UniUpdaterTest::OnQuit);
    relay.OnApplicationQuit();
    EXPECT_EQ(log, (std::vector<std::string>{"quit"}));
}

TEST_F(UniUpdaterTest, TheSharedArgumentIsUntouchedWithoutSubscribers) {
    Event::BoolEventArgs* shared = nullptr;
    auto grab = Engine::Delegate<void(const std::any&, Event::BoolEventArgs*)>(
        [&](const std::any&, Event::BoolEventArgs* e) { shared = e; });
    relay.Uni_OnApplicationFocus += grab;
    // Leaves IsTrue at true, so the false seen after the pause below can only have come through
    // the same object.
    relay.OnApplicationFocus(true);
    relay.Uni_OnApplicationFocus -= grab;
    ASSERT_NE(shared, nullptr);
    relay.Uni_OnApplicationPause += grab;
    relay.OnApplicationPause(false);
    relay.Uni_OnApplicationPause -= grab;
    EXPECT_FALSE(shared->IsTrue) << "pause and focus share one argument object";
    // The list is empty, so RaiseBool returns before writing. The check after it would also fail
    // if grab were still subscribed.
    relay.OnApplicationPause(true);  // nobody listens
    EXPECT_FALSE(shared->IsTrue);
}

TEST_F(UniUpdaterTest, LateAndFixedUpdatesPassTheirSeconds) {
    std::vector<float> seen;
    auto h = Engine::Delegate<void(const std::any&, Event::UpdateEventArgs*)>(
        [&](const std::any&, Event::UpdateEventArgs* e) { seen.push_back(e->DeltaTime); });
    relay.Uni_LateUpdate += h;
    relay.Uni_FixedUpdate += h;
    relay.LateUpdate(0.25f, 0.25f);
    relay.FixedUpdate(0.02f, 0.02f);
    // Exact comparison of floats works here because the values are passed through without
    // arithmetic. One entry from each call also shows that the two lists are separate.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.02f}));
}

}  // namespace
}  // namespace Pellimorne::Framework
