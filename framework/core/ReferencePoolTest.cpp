/*
 * Checks the reference pool through its public calls: order and clearing of reused objects,
 * sorting by run-time class, refusal of bad releases, counters, class checks and use from several
 * threads. Small classes at the top stand for the kinds the pool tells apart, and InfoOf reads the
 * counters back. The pool is static and shared by the whole process, and the tests compare exact
 * counts, so they rely on a Unit collection that does not yet hold objects or totals from
 * elsewhere.
 */
#include "framework/core/ReferencePool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "framework/core/PellimorneFrameworkException.h"

namespace Pellimorne::Framework {
namespace {

// Carries one value that Clear zeroes, so a test can tell whether a release really ran Clear.
class Unit : public IReference {
public:
    void Clear() override { value = 0; }
    int value = 0;
};
// Adds nothing but a run-time class of its own, which is what picks the collection on release.
class LoudUnit : public Unit {};
class Abstract : public IReference {
public:
    virtual void Nothing() = 0;
};
struct NotPooled {};

// Returns a copied snapshot, so later pool calls do not change it. A class without a collection
// gives a null Type and zero counts.
ReferencePoolInfo InfoOf(const ReferenceType* type) {
    for (const auto& info : ReferencePool::GetAllReferencePoolInfos())
        if (info.Type->index == type->index) return info;
    return {};
}

TEST(ReferencePool, ReleasedObjectsComeBackClearedFirstInFirstOut) {
    Unit* a = ReferencePool::Acquire<Unit>();
    Unit* b = ReferencePool::Acquire<Unit>();
    a->value = 1;
    b->value = 2;
    ReferencePool::Release(a);
    ReferencePool::Release(b);
    Unit* first = ReferencePool::Acquire<Unit>();
    Unit* second = ReferencePool::Acquire<Unit>();
    EXPECT_EQ(first, a);
    EXPECT_EQ(second, b);
    EXPECT_EQ(first->value, 0) << "Clear ran on release";
    auto info = InfoOf(ReferenceType::Of<Unit>());
    EXPECT_EQ(info.UsingReferenceCount, 2);
    // Four acquires but only two additions: the last two were served from the queue.
    EXPECT_EQ(info.AcquireReferenceCount, 4);
    EXPECT_EQ(info.ReleaseReferenceCount, 2);
    EXPECT_EQ(info.AddReferenceCount, 2);
    ReferencePool::Release(first);
    ReferencePool::Release(second);
}

TEST(ReferencePool, ADerivedObjectGoesToItsOwnCollection) {
    Unit* base = ReferencePool::Acquire<Unit>();
    ReferencePool::Release(base);
    LoudUnit* derived = new LoudUnit();  // made outside the pool, known only by its run-time class
    Unit* asBase = derived;
    // The static type here is Unit, so only a lookup by run-time class can put the object with
    // LoudUnit.
    ReferencePool::Release(asBase);
    EXPECT_EQ(InfoOf(ReferenceType::Of<LoudUnit>()).UnusedReferenceCount, 1);
    EXPECT_EQ(InfoOf(ReferenceType::Of<Unit>()).UnusedReferenceCount, 1);
    EXPECT_EQ(ReferencePool::Acquire<LoudUnit>(), derived);
    EXPECT_EQ(ReferencePool::Acquire<Unit>(), base);
    ReferencePool::Release(derived);
    ReferencePool::Release(base);
}

TEST(ReferencePool, ReleasingTwiceIsRefusedSoNoObjectReachesTwoUsers) {
    Unit* a = ReferencePool::Acquire<Unit>();
    ReferencePool::Release(a);
    try {
        ReferencePool::Release(a);
        FAIL();
    } catch (const PellimorneFrameworkException& e) {
        EXPECT_STREQ(e.what(), "The reference has been released.");
    }
    Unit* x = ReferencePool::Acquire<Unit>();
    Unit* y = ReferencePool::Acquire<Unit>();
    // Had the second release queued the object again, both acquires would have returned the same
    // pointer.
    EXPECT_NE(x, y);
    ReferencePool::Release(x);
    ReferencePool::Release(y);
    try {
        ReferencePool::Release(nullptr);
        FAIL();
    } catch (const PellimorneFrameworkException& e) {
        EXPECT_STREQ(e.what(), "Reference is invalid.");
    }
}

TEST(ReferencePool, AddRemoveAndClearAll) {
    ReferencePool::Add<Unit>(3);
    EXPECT_EQ(InfoOf(ReferenceType::Of<Unit>()).UnusedReferenceCount, 3);
    ReferencePool::Remove<Unit>(5);
    auto info = InfoOf(ReferenceType::Of<Unit>());
    EXPECT_EQ(info.UnusedReferenceCount, 0);
    EXPECT_EQ(info.RemoveReferenceCount, 3) << "limited to what was queued";
    ReferencePool::Add(ReferenceType::Of<Unit>(), 2);
    ReferencePool::RemoveAll<Unit>();
    // The three removed before plus the two just added make 5.
    EXPECT_EQ(InfoOf(ReferenceType::Of<Unit>()).RemoveReferenceCount, 5);

    Unit* held = ReferencePool::Acquire<Unit>();
    ReferencePool::Add<Unit>(1);
    // The object in held is in use, so ClearAll does not drop it; only the queued one goes.
    ReferencePool::ClearAll();
    EXPECT_EQ(ReferencePool::Count(), 0);
    // The pointer cached for Unit refers to a forgotten collection, so it has to fail IsCurrent
    // and be looked up again.
    Unit* fresh = ReferencePool::Acquire<Unit>();
    EXPECT_EQ(InfoOf(ReferenceType::Of<Unit>()).AddReferenceCount, 1) << "a fresh collection";
    ReferencePool::Release(held);  // made before ClearAll: still welcome
    EXPECT_EQ(ReferencePool::Acquire<Unit>(), held);
    ReferencePool::Release(held);
    ReferencePool::Release(fresh);
}

TEST(ReferencePool, StrictChecksOfClassValues) {
    ReferencePool::SetEnableStrictCheck(true);
    auto expect = [](auto call, const char* message) {
        try {
            call();
            ADD_FAILURE() << message;
        } catch (const PellimorneFrameworkException& e) {
            EXPECT_STREQ(e.what(), message);
        }
    };
    expect([] { ReferencePool::Acquire(nullptr); }, "Reference type is invalid.");
    expect([] { ReferencePool::Acquire(ReferenceType::Of<Abstract>()); },
           "Reference type is not a non-abstract class type.");
    expect([] { ReferencePool::Acquire(ReferenceType::Of<NotPooled>()); },
           "Reference type 'Pellimorne.Framework.(anonymous namespace).NotPooled' is invalid.");
    ReferencePool::SetEnableStrictCheck(false);
    // With strict checks off a null type is still refused, but with a different message.
    expect([] { ReferencePool::Acquire(nullptr); }, "ReferenceType is invalid.");
    IReference* byValue = ReferencePool::Acquire(ReferenceType::Of<Unit>());
    EXPECT_NE(dynamic_cast<Unit*>(byValue), nullptr);
    ReferencePool::Release(byValue);
}

TEST(ReferencePool, ManyThreadsNeverShareAnObject) {
    std::atomic<bool> overlap{false};
    auto work = [&] {
        for (int i = 0; i < 2000; ++i) {
            Unit* u = ReferencePool::Acquire<Unit>();
            // Release zeroes value, so a 1 seen here means another thread still holds the object.
            if (u->value != 0) overlap = true;
            u->value = 1;
            ReferencePool::Release(u);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) threads.emplace_back(work);
    for (auto& t : threads) t.join();
    EXPECT_FALSE(overlap);
    EXPECT_EQ(InfoOf(ReferenceType::Of<Unit>()).UsingReferenceCount, 0);
}

}  // namespace
}  // namespace Pellimorne::Framework
