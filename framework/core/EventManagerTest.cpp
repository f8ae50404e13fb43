/*
 * Checks event delivery from end to end: order, changes to the handler list while it is being
 * walked, error texts, reuse of event objects, nesting, exceptions and locking. Most tests
 * subscribe handlers on the fixture's manager, queue events with Fire, run the queue with Tick and
 * compare the recorded calls. Event objects come from the process-wide reference pool, so tests
 * that compare addresses or counts depend on what was acquired and released before. The last test
 * uses EventPool directly to reach modes the manager never selects.
 */
#include "framework/core/EventManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Pellimorne::Framework::Event {
namespace {

class PingEventArgs : public AppEventArgsOf<PingEventArgs> {
public:
    // Value is set after Acquire because the object may be a reused one that Clear has reset to 0.
    static PingEventArgs* Create(int value) {
        PingEventArgs* e = Acquire();
        e->Value = value;
        return e;
    }
    void Clear() override { Value = 0; }
    int Value = 0;
};

// Carries no value, so Record writes it as -1.
class PongEventArgs : public AppEventArgsOf<PongEventArgs> {
public:
    static PongEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

using Handler = EventHandler<AppEventArgs>;

// Records "<name>:<value>" for every call; handlers are member delegates, so two made from the same
// member on the same object are equal.
class EventManagerTest : public ::testing::Test {
public:
    EventManager events;
    std::vector<std::string> calls;
    // Holds a copy of a running handler, so that the handler can name itself when it unsubscribes.
    Handler keepAlive;

    void Record(const char* name, AppEventArgs* e) {
        // The cast gives null for any other event class, and -1 then stands in for the value.
        auto* ping = dynamic_cast<PingEventArgs*>(e);
        calls.push_back(std::string(name) + ":" + std::to_string(ping ? ping->Value : -1));
    }

    // Handlers that only record, as comparable delegates.
    void A(const std::any&, AppEventArgs* e) { Record("A", e); }
    void B(const std::any&, AppEventArgs* e) { Record("B", e); }
    void C(const std::any&, AppEventArgs* e) { Record("C", e); }
    Handler HA() { return Engine::MakeDelegate(this, &EventManagerTest::A); }
    Handler HB() { return Engine::MakeDelegate(this, &EventManagerTest::B); }
    Handler HC() { return Engine::MakeDelegate(this, &EventManagerTest::C); }

    // The sender is the event id itself, which gives SenderReachesTheHandler a known value to look
    // for.
    void Fire(int value) { events.Fire(PingEventArgs::EventId(), PingEventArgs::Create(value)); }
    // The pool ignores both times; the call only drains the queue.
    void Tick() { events.Update(0.02f, 0.02f); }
};

// B is subscribed before A, so the expected order can only come from subscription and not from the
// names. Each event visits all its handlers before the next one leaves the queue.
TEST_F(EventManagerTest, DeliveredAtTheNextTickInSubscriptionOrder) {
    events.Subscribe(PingEventArgs::EventId(), HB());
    events.Subscribe(PingEventArgs::EventId(), HA());
    Fire(1);
    Fire(2);
    EXPECT_TRUE(calls.empty()) << "Fire only queues";
    EXPECT_EQ(events.EventCount(), 2);
    Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"B:1", "A:1", "B:2", "A:2"}));
    EXPECT_EQ(events.EventCount(), 0);
    EXPECT_EQ(events.Count(PingEventArgs::EventId()), 2);
    // Counts ids that have handlers, not handlers: two under one id give 1.
    EXPECT_EQ(events.EventHandlerCount(), 1);
}

TEST_F(EventManagerTest, EventsFiredByHandlersArriveInTheSamePassAfterThoseQueued) {
    int fired = 0;
    Handler chain([&](const std::any&, AppEventArgs* e) {
        Record("chain", e);
        // Only the first call fires again. Update runs until the queue is empty, so without this
        // guard every delivery would queue another event and Tick would not return.
        if (fired++ == 0) Fire(30);
    });
    events.Subscribe(PingEventArgs::EventId(), chain);
    Fire(10);
    Fire(20);
    Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"chain:10", "chain:20", "chain:30"}));
}

TEST_F(EventManagerTest, ChangesToTheHandlersDuringDelivery) {
    const int id = PingEventArgs::EventId();
    struct Case {
        const char* name;
        std::function<void(EventManagerTest&, std::vector<Handler>&)> setUp;
        std::vector<std::string> expected;
    };
    // Each case subscribes handlers, fires one event and checks who was called in that delivery.
    const Case cases[] = {
        {"unsubscribing the next handler skips it",
         [id](EventManagerTest& t, std::vector<Handler>& keep) {
             // When X runs, the delivery has already noted B as the next node. Unsubscribe finds
             // that node in the delivery record and moves the record on to C.
             keep.push_back(Handler([&t, id](const std::any&, AppEventArgs* e) {
                 t.Record("X", e);
                 t.events.Unsubscribe(id, t.HB());
             }));
             t.events.Subscribe(id, keep.back());
             t.events.Subscribe(id, t.HB());
             t.events.Subscribe(id, t.HC());
         },
         {"X:1", "C:1"}},
        {"a handler unsubscribing itself leaves the rest running",
         [id](EventManagerTest& t, std::vector<Handler>& keep) {
             keep.push_back(Handler());
             // The slot is filled with an empty handler first, so that the lambda can capture the
             // address where the real one will be stored.
             Handler* self = &keep.back();
             *self = Handler([&t, id, self](const std::any&, AppEventArgs* e) {
                 t.Record("X", e);
                 // The record already points at B when X is called, so removing X's own node
                 // leaves the walk unchanged.
                 t.events.Unsubscribe(id, *self);
             });
             t.events.Subscribe(id, t.HA());
             t.events.Subscribe(id, *self);
             t.events.Subscribe(id, t.HB());
         },
         {"A:1", "X:1", "B:1"}},
        {"a handler added during delivery is called in it",
         [id](EventManagerTest& t, std::vector<Handler>& keep) {
             keep.push_back(Handler([&t, id](const std::any&, AppEventArgs* e) {
                 t.Record("X", e);
                 // C joins the end of the list while B is next. The successor of B is looked up
                 // only when B's turn comes, and by then it is C.
                 t.events.Subscribe(id, t.HC());
             }));
             t.events.Subscribe(id, keep.back());
             t.events.Subscribe(id, t.HB());
         },
         {"X:1", "B:1", "C:1"}},
        {"but not when the running handler was the last one",
         [id](EventManagerTest& t, std::vector<Handler>& keep) {
             keep.push_back(Handler([&t, id](const std::any&, AppEventArgs* e) {
                 t.Record("X", e);
                 // X is last, so its successor was noted as null before the call, and C, added
                 // afterwards, is not reached.
                 t.events.Subscribe(id, t.HC());
             }));
             t.events.Subscribe(id, t.HB());
             t.events.Subscribe(id, keep.back());
         },
         {"B:1", "X:1"}},
        {"removing the only other handler ends the delivery cleanly",
         [id](EventManagerTest& t, std::vector<Handler>& keep) {
             keep.push_back(Handler([&t, id](const std::any&, AppEventArgs* e) {
                 t.Record("X", e);
                 t.events.Unsubscribe(id, t.HB());
                 // Removing B first sets the next node to null, as B has no successor. X then
                 // removes itself through the copy, the id is left without handlers, and the walk
                 // stops at the null.
                 t.events.Unsubscribe(id, t.keepAlive);
             }));
             t.keepAlive = keep.back();
             t.events.Subscribe(id, keep.back());
             t.events.Subscribe(id, t.HB());
         },
         {"X:1"}},
    };
    for (const auto& c : cases) {
        // Drops the handlers of the previous case, which would otherwise be called again in this
        // one.
        events.Shutdown();
        calls.clear();
        std::vector<Handler> keep;
        // Keeps the vector from reallocating, which would invalidate the pointer the
        // self-unsubscribing case takes to its element.
        keep.reserve(4);
        c.setUp(*this, keep);
        Fire(1);
        Tick();
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

TEST_F(EventManagerTest, RemovingAHandlerFromAnotherIdDoesNotSkipItHere) {
    // B listens to both events; while Ping is delivered, A removes B from Pong only.
    const int ping = PingEventArgs::EventId();
    const int pong = PongEventArgs::EventId();
    // B has a separate node under each id. Unsubscribe compares nodes, not handlers, with the next
    // one due, so removing the Pong node leaves the pending Ping node in place.
    Handler removeFromPong([&](const std::any&, AppEventArgs* e) {
        Record("X", e);
        events.Unsubscribe(pong, HB());
    });
    events.Subscribe(ping, removeFromPong);
    events.Subscribe(ping, HB());
    events.Subscribe(pong, HB());
    Fire(1);
    Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"X:1", "B:1"}));
    // Shows that the removal really took place, so that B:1 above is not the result of an
    // Unsubscribe without effect.
    EXPECT_EQ(events.Count(pong), 0);
}

TEST_F(EventManagerTest, SubscriptionErrors) {
    const int id = PingEventArgs::EventId();
    events.Subscribe(id, HA());
    events.Subscribe(id, HB());
    try {
        events.Subscribe(id, HA());
        // Reached only if nothing was thrown; it records a failure and leaves the test.
        FAIL();
    } catch (const PellimorneFrameworkException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Event '" + std::to_string(id) + "' not allow duplicate handler.");
    }
    try {
        events.Unsubscribe(id, HC());
        FAIL();
    } catch (const PellimorneFrameworkException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Event '" + std::to_string(id) +
                      "' not exists specified handler "
                      "(EventHandler<Pellimorne.Framework.Event.AppEventArgs>).");
    }
    // The unary plus turns each captureless lambda into a plain function pointer; without it the
    // three would have different types and could not share one list.
    for (auto call : {+[](EventManager& m) { m.Subscribe(1, Handler()); },
                      +[](EventManager& m) { m.Unsubscribe(1, Handler()); },
                      +[](EventManager& m) { (void)m.Check(1, Handler()); }}) {
        try {
            call(events);
            FAIL();
        } catch (const PellimorneFrameworkException& e) {
            EXPECT_STREQ(e.what(), "Event handler is invalid.");
        }
    }
    EXPECT_TRUE(events.Check(id, HB()));
    events.Unsubscribe(id, HB());
    EXPECT_FALSE(events.Check(id, HB()));
    // The first argument is the sender, so id has no part in the error: a null event is refused
    // before anything is queued.
    EXPECT_THROW(events.Fire(id, nullptr), PellimorneFrameworkException);
}

// An event class of its own, so that the pool's collection holds only what this test makes.
class ReuseEventArgs : public AppEventArgsOf<ReuseEventArgs> {
public:
    static ReuseEventArgs* Create(int value) {
        ReuseEventArgs* e = Acquire();
        e->Value = value;
        return e;
    }
    void Clear() override { Value = 0; }
    int Value = 0;
};

// Reads how many ReuseEventArgs the pool has counted as added, or 0 when it has no entry for the
// type.
int32_t AddedReuseEvents() {
    for (const auto& info : ReferencePool::GetAllReferencePoolInfos())
        if (info.Type == ReferenceType::Of<ReuseEventArgs>()) return info.AddReferenceCount;
    return 0;
}

TEST_F(EventManagerTest, ArgumentsGoBackToThePoolClearedAfterDelivery) {
    const int id = ReuseEventArgs::EventId();
    events.Subscribe(id, HA());
    // The pointer is kept past delivery on purpose: the pool holds the returned object instead of
    // deleting it, so its cleared value and its address can be compared.
    ReuseEventArgs* first = ReuseEventArgs::Create(5);
    events.Fire(id, first);
    Tick();
    EXPECT_EQ(first->Value, 0) << "Clear ran on return to the pool";
    ReuseEventArgs* again = ReuseEventArgs::Create(9);
    EXPECT_EQ(again, first) << "the next Create reuses it";
    events.Fire(id, again);

    // Firing and delivering in a loop makes no new event objects.
    for (int i = 0; i < 10; ++i) {
        // Tick comes before Create, so the previous event is back in the pool when the next is
        // needed. In the other order, Create(0) would run while the event with value 9 was still
        // queued and would need a second object.
        Tick();
        events.Fire(id, ReuseEventArgs::Create(i));
    }
    Tick();
    EXPECT_EQ(AddedReuseEvents(), 1);

    // An event nobody listens to is dropped without error and still returned.
    PongEventArgs* unheard = PongEventArgs::Create();
    events.Fire(PongEventArgs::EventId(), unheard);
    EXPECT_NO_THROW(Tick());
    EXPECT_EQ(ReferencePool::Acquire<PongEventArgs>(), unheard);
    // Hands back the object that the check above took out.
    ReferencePool::Release(unheard);
}

TEST_F(EventManagerTest, FireNowDeliversAtOnceEvenDuringAPass) {
    const int id = PingEventArgs::EventId();
    Handler nested([&](const std::any&, AppEventArgs* e) {
        Record("outer", e);
        // Only value 1 starts the nested delivery. FireNow skips the queue and pushes a second
        // delivery record; once that is popped, the outer walk goes on to B, hence pong between
        // outer and B.
        if (static_cast<PingEventArgs*>(e)->Value == 1)
            events.FireNow(PongEventArgs::EventId(), PongEventArgs::Create());
    });
    Handler pong([&](const std::any&, AppEventArgs* e) { Record("pong", e); });
    events.Subscribe(id, nested);
    events.Subscribe(id, HB());
    events.Subscribe(PongEventArgs::EventId(), pong);
    Fire(1);
    Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer:1", "pong:-1", "B:1"}));
    // No handler is subscribed for this class, yet FireNow still returns the event, and Clear sets
    // 4 back to 0.
    ReuseEventArgs* direct = ReuseEventArgs::Create(4);
    events.FireNow(ReuseEventArgs::EventId(), direct);
    EXPECT_EQ(direct->Value, 0) << "returned to the pool when FireNow returns";
}

TEST_F(EventManagerTest, SenderReachesTheHandler) {
    std::any seen;
    events.Subscribe(PingEventArgs::EventId(),
                     Handler([&](const std::any& sender, AppEventArgs*) { seen = sender; }));
    Fire(1);
    Tick();
    // Stops here if the handler was never called, since any_cast on an empty value would throw.
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(std::any_cast<int32_t>(seen), PingEventArgs::EventId());
}

// The exception leaves through HandleEvent, which returns the event's arguments, and Update, which
// returns the queue entry. Event 1 therefore never reaches B, while event 2 stays queued for the
// next Tick.
TEST_F(EventManagerTest, AThrowingHandlerEndsThePassAndLeaksNothing) {
    const int id = PingEventArgs::EventId();
    Handler thrower([&](const std::any&, AppEventArgs* e) {
        Record("T", e);
        if (static_cast<PingEventArgs*>(e)->Value == 1) throw std::runtime_error("handler failed");
    });
    events.Subscribe(id, thrower);
    events.Subscribe(id, HB());
    PingEventArgs* failing = PingEventArgs::Create(1);
    events.Fire(id, failing);
    Fire(2);
    EXPECT_THROW(Tick(), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"T:1"}))
        << "the rest of that event and the queue wait";
    // The count was lowered when event 1 was dequeued, before its handler ran, so only event 2 is
    // left.
    EXPECT_EQ(events.EventCount(), 1);
    EXPECT_EQ(failing->Value, 0) << "the failed event went back to the pool";
    Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"T:1", "T:2", "B:2"}));
}

TEST_F(EventManagerTest, FireFromAnotherThreadWaitsForTheRunningHandler) {
    std::mutex logLock;
    std::vector<std::string> order;
    // Both threads append to the log, so it has a lock of its own, separate from the queue's.
    auto note = [&](const char* what) {
        std::lock_guard<std::mutex> g(logLock);
        order.push_back(what);
    };
    std::atomic<bool> inHandler{false}, firing{false};
    std::thread other;
    Handler slow([&](const std::any&, AppEventArgs* e) {
        // Events 2 and 3 return at once; only event 1 takes part in the handshake and writes to
        // the log.
        if (static_cast<PingEventArgs*>(e)->Value != 1) return;
        // A handler on the main thread may fire freely: the lock is re-entrant.
        Fire(3);
        // The other thread waits for this flag, so its Fire cannot start before the handler is
        // running with the queue's lock held.
        inHandler = true;
        while (!firing) std::this_thread::yield();
        // Gives the other thread time to reach the lock, so that a Fire that did not wait would
        // log first and fail the order check.
        for (int i = 0; i < 20000; ++i) std::this_thread::yield();
        note("handler done");
    });
    events.Subscribe(PingEventArgs::EventId(), slow);
    Fire(1);
    other = std::thread([&] {
        while (!inHandler) std::this_thread::yield();
        firing = true;
        Fire(2);
        note("fire returned");
    });
    Tick();
    other.join();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "handler done");
    EXPECT_EQ(order[1], "fire returned");
    // Event 2 may be queued only after the first Tick has found the queue empty, so a second one
    // makes sure it is delivered.
    Tick();
    EXPECT_EQ(events.EventCount(), 0);
}

TEST_F(EventManagerTest, ShutdownDropsQueueAndHandlers) {
    events.Subscribe(PingEventArgs::EventId(), HA());
    events.SetDefaultHandler(HC());
    Fire(1);
    events.Shutdown();
    EXPECT_EQ(events.EventCount(), 0);
    EXPECT_EQ(events.EventHandlerCount(), 0);
    // The manager still accepts events after Shutdown. This one finds neither handler and is
    // dropped, since the mode allows events without handlers.
    Fire(2);
    Tick();
    EXPECT_TRUE(calls.empty()) << "no handler and no default handler are left";
}

// The default handler runs only when the id has no handlers of its own.
TEST_F(EventManagerTest, DefaultHandlerTakesEventsWithoutHandlers) {
    events.SetDefaultHandler(HC());
    Fire(7);
    Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"C:7"}));
}

TEST(EventPool, ModesWithoutMultiOrNoHandler) {
    EventPool<AppEventArgs> strict(EventPoolMode::Default);
    int n = 0;
    EventHandler<AppEventArgs> one([&](const std::any&, AppEventArgs*) { ++n; });
    EventHandler<AppEventArgs> two([&](const std::any&, AppEventArgs*) { ++n; });
    strict.Subscribe(PingEventArgs::EventId(), one);
    // Without the multi flag any second handler under an id is refused, even a different one.
    EXPECT_THROW(strict.Subscribe(PingEventArgs::EventId(), two), PellimorneFrameworkException);
    PongEventArgs* e = PongEventArgs::Create();
    try {
        strict.FireNow(0, e);
        FAIL();
    } catch (const PellimorneFrameworkException& ex) {
        EXPECT_EQ(std::string(ex.what()),
                  "Event '" + std::to_string(PongEventArgs::EventId()) + "' not allow no handler.");
    }
    EXPECT_TRUE(ReferencePool::Acquire<PongEventArgs>() == e)
        << "thrown after the event went back to the pool";
    ReferencePool::Release(e);

    // Both flags are needed: the multi check comes before the duplicate check, so the duplicate
    // flag alone would still reject the second Subscribe.
    EventPool<AppEventArgs> duplicates(EventPoolMode::AllowMultiHandler |
                                       EventPoolMode::AllowDuplicateHandler);
    duplicates.Subscribe(1, one);
    duplicates.Subscribe(1, one);
    EXPECT_EQ(duplicates.Count(1), 2);
}

}  // namespace
}  // namespace Pellimorne::Framework::Event
