/*
 * Tests the pools through their public calls: limits, refusal rules, hooks, reuse and the
 * observer's counts. Because a pool outlives the test that fills it, a distinct item type per test
 * keeps the counts predictable. The item counts its resets and the hooked class logs its calls, so
 * the tests can see what a pool did to an object.
 */
#include "framework/core/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/HeapObjectPool.h"
#include "framework/core/ListPool.h"
#include "framework/core/ObjectPoolObserver.h"

namespace Pellimorne::Framework::ObjectPool {
namespace {

// Each test uses its own item class: one pool per class lives for the whole run.
template <int N>
class Item : public ICacheAble {
public:
    // Clearing the payload lets a test tell a reset item from an untouched one.
    void OnCacheReset() override {
        ++resets;
        payload = 0;
    }
    bool CacheFlag() const override { return flag; }
    void SetCacheFlag(bool value) override { flag = value; }
    int resets = 0;
    int payload = 0;
    bool flag = false;
};

TEST(ObjectPool, CreationLimit) {
    auto* pool = ObjectPool<Item<1>>::Instance();
    pool->SetMaxCreateCount(2);
    Item<1>* a = pool->Spawn();
    Item<1>* b = pool->Spawn();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Two items have been created against a limit of 2, so the third call fails even though the
    // cache is empty.
    EXPECT_EQ(pool->Spawn(), nullptr) << "past the limit nothing is made";
    EXPECT_TRUE(pool->Recycle(a));
    // The cache is consulted before the creation limit, so an exhausted limit does not block
    // reuse.
    EXPECT_EQ(pool->Spawn(), a) << "a cached item is handed out without creating";
    pool->SetMaxCreateCount(-1);
    // The cache must be empty here, or Spawn would hand out an item whatever the limit.
    EXPECT_EQ(pool->Spawn(), nullptr) << "a negative limit makes none";
    pool->Recycle(a);
    pool->Recycle(b);
}

TEST(ObjectPool, RecycleRulesAndCacheLimit) {
    auto* pool = ObjectPool<Item<2>>::Instance();
    std::vector<Item<2>*> items;
    for (int i = 0; i < 4; ++i) items.push_back(pool->Spawn());
    EXPECT_FALSE(pool->Recycle(nullptr));
    EXPECT_TRUE(pool->Recycle(items[0]));  // the first return is never limited
    // The cache flag set by the first return is what refuses the second; otherwise one item could
    // be handed out to two callers.
    EXPECT_FALSE(pool->Recycle(items[0])) << "already cached";
    EXPECT_EQ(pool->CurrentCount(), 1);
    // One item is cached at this point, so the limit of 3 leaves room for exactly two more.
    pool->SetMaxCacheCount(3);
    EXPECT_TRUE(pool->Recycle(items[1]));
    EXPECT_TRUE(pool->Recycle(items[2]));
    // The fourth does not fit: it is reset and refused, and stays the caller's to use.
    items[3]->payload = 7;
    EXPECT_FALSE(pool->Recycle(items[3]));
    EXPECT_EQ(items[3]->resets, 1);
    EXPECT_EQ(items[3]->payload, 0);
    EXPECT_FALSE(items[3]->CacheFlag());
    items[3]->payload = 9;  // still the caller's object: this must not touch freed memory
    EXPECT_EQ(pool->CurrentCount(), 3);
    // The stack gives back the last cached item, which is items[2].
    EXPECT_NE(pool->Spawn(), items[3]) << "a refused item is never handed out";
    // The pool refused this item, so the test still owns it.
    delete items[3];
}

TEST(ObjectPool, LoweringTheCacheLimitTrimsAndInitFills) {
    auto* pool = ObjectPool<Item<3>>::Instance();
    pool->Init(0, 10);
    EXPECT_EQ(pool->CurrentCount(), 10) << "no limit: all ten";
    // Zero means no limit, so this call trims nothing; the next one deletes eight of the ten
    // items.
    pool->SetMaxCacheCount(0);
    pool->SetMaxCacheCount(2);
    EXPECT_EQ(pool->CurrentCount(), 2);
    EXPECT_EQ(pool->MaxCacheCount(), 2);

    auto* limited = ObjectPool<Item<4>>::Instance();
    // The fill count of 10 is cut to the cache limit of 5 before any item is made.
    limited->Init(5, 10);
    EXPECT_EQ(limited->CurrentCount(), 5);
    Item<4>* spawned = limited->Spawn();
    EXPECT_FALSE(spawned->CacheFlag());
    EXPECT_GE(spawned->resets, 1) << "init items were reset as they were cached";
    limited->Recycle(spawned);
}

// Records the hooks in call order, so that comparing one list checks both which hooks ran and
// their sequence.
class Hooked : public IHeapObjectInterface {
public:
    void OnInit() override { calls.push_back("init"); }
    void OnPop() override { calls.push_back("pop"); }
    void OnPush() override { calls.push_back("push"); }
    std::vector<std::string> calls;
};

TEST(HeapObjectPool, HooksAndReuse) {
    std::unique_ptr<Hooked> first = HeapObjectPool<Hooked>::GetObject();
    EXPECT_EQ(first->calls, (std::vector<std::string>{"init", "pop"}));
    Hooked* raw = first.get();
    HeapObjectPool<Hooked>::PutObject(std::move(first));
    EXPECT_EQ(HeapObjectPool<Hooked>::GetCount(), 1);
    std::unique_ptr<Hooked> again = HeapObjectPool<Hooked>::GetObject();
    EXPECT_EQ(again.get(), raw);
    // The log survives in the reused object: "init" appears once, while "pop" is added by each
    // GetObject and "push" by PutObject.
    EXPECT_EQ(again->calls, (std::vector<std::string>{"init", "pop", "push", "pop"}));

    auto dict = HeapObjectPool<>::GetSODict();
    (*dict)["k"] = 1;
    HeapObjectPool<>::PutSODict(std::move(dict));
    EXPECT_TRUE(HeapObjectPool<>::GetSODict()->empty()) << "cleared on return";
}

TEST(ListPool, ReturnsEmptiedLists) {
    auto list = ListPool<int>::Spawn();
    list->push_back(4);
    auto* raw = list.get();
    ListPool<int>::Recycle(std::move(list));
    // A null list is accepted and must not be cached, or the next Spawn could return it.
    ListPool<int>::Recycle(nullptr);
    auto again = ListPool<int>::Spawn();
    EXPECT_EQ(again.get(), raw);
    EXPECT_TRUE(again->empty());
    // The variable again still owns the first list, so this Spawn has to supply a different one.
    EXPECT_NE(ListPool<int>::Spawn().get(), raw);
}

TEST(ObjectPoolObserver, FollowsTheCounts) {
    auto* pool = ObjectPool<Item<5>>::Instance();
    ObjectPoolObserver observer;
    observer.AddObserverObject("Item", pool);
    // AddObserverObject reads the count at once, before Init has cached anything.
    EXPECT_EQ(observer.m_PoolCount[0], 0);
    pool->Init(0, 3);
    observer.UpdateState();
    EXPECT_EQ(observer.m_PoolCount[0], 3);
    EXPECT_EQ(observer.m_PoolTypeArray[0], "Item");
}

}  // namespace
}  // namespace Pellimorne::Framework::ObjectPool
