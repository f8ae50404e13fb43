#include "framework/pool/PrefabPool.h"

#include <gtest/gtest.h>

#include "framework/core/PellimorneFrameworkException.h"
#include "framework/pool/IGameObjectPoolStrategy.h"
#include "framework/pool/PoolTestSupport.h"
#include "framework/pool/UIPoolStrategy.h"

namespace Gorsewick::Testing {
namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;
using Pellimorne::Framework::PellimorneFrameworkException;
using Pellimorne::Framework::ObjectPool::IGameObjectPoolStrategy;
using Pellimorne::Framework::ObjectPool::UIPoolStrategy;

class RecordingStrategy : public IGameObjectPoolStrategy {
public:
    std::vector<std::string> calls;
    void ProcessRootContainer(GameObject* c) override { calls.push_back("root " + c->Name()); }
    void OnSpawn(GameObject* r) override { calls.push_back("spawn " + r->Name()); }
    void OnRecycle(GameObject* r) override { calls.push_back("recycle " + r->Name()); }
};

class PrefabPoolTest : public PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        tpl = MakeTemplate("MainWindow");
        pool = MakePool("Effects");
    }
    // A configured template pool registered with the spawn pool.
    std::shared_ptr<PrefabPool> Register(std::function<void(PrefabPool&)> configure = nullptr) {
        auto prefabPool = std::make_shared<PrefabPool>(tpl->GetTransform());
        prefabPool->preloadAmount = 0;
        if (configure) configure(*prefabPool);
        return pool->CreatePrefabPool(prefabPool);
    }
    GameObject* tpl = nullptr;
    SpawnPool* pool = nullptr;
};

TEST_F(PrefabPoolTest, InstanceNamesFollowTheRenamingMode) {
    struct Case {
        bool needRename;
        std::vector<std::string> names;
    };
    for (const Case& c : {Case{true, {"MainWindow", "MainWindow"}},
                          Case{false, {"MainWindow(Clone)001", "MainWindow(Clone)002"}}}) {
        SCOPED_TRACE(c.needRename);
        pool->DestroyPrefabPool("MainWindow");
        Register([&](PrefabPool& p) { p.SetNeedRename(c.needRename); });
        EXPECT_EQ(pool->Spawn("MainWindow")->GetGameObject()->Name(), c.names[0]);
        EXPECT_EQ(pool->Spawn("MainWindow")->GetGameObject()->Name(), c.names[1]);
    }
}

TEST_F(PrefabPoolTest, DespawnedInstanceIsReusedAndTheStrategySeesEachStep) {
    RecordingStrategy strategy;
    auto prefabPool = Register([&](PrefabPool& p) {
        p.SetNeedRename(true);
        p.SetStrategy(&strategy);
    });
    Transform* first = pool->Spawn("MainWindow");
    ASSERT_NE(first, nullptr);
    pool->Despawn(first);

    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    EXPECT_EQ(first->Parent(), prefabPool->RootContainer.Get());
    EXPECT_EQ(prefabPool->RootContainer->Parent(), pool->GetTransform());
    EXPECT_FALSE(pool->IsSpawned(first));

    Transform* again = pool->Spawn("MainWindow");
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->GetGameObject()->ActiveSelf());
    EXPECT_EQ(prefabPool->totalCount(), 1);
    EXPECT_EQ(strategy.calls, (std::vector<std::string>{"root MainWindow", "spawn MainWindow",
                                                        "recycle MainWindow", "spawn MainWindow"}));
    EXPECT_EQ(Probe(again)->received,
              (std::vector<std::string>{"OnSpawned", "OnDespawned", "OnSpawned"}));
    EXPECT_EQ(Probe(again)->lastSender, pool);
}

TEST_F(PrefabPoolTest, UIStrategyPutsWholeSubtreesOnTheUIAndHidingLayers) {
    auto prefabPool = Register([](PrefabPool& p) { p.SetStrategy(UIPoolStrategy::Instance()); });
    auto layers = [](Transform* t) {
        std::vector<int> out;
        t->GetGameObject()->ForEachInHierarchy([&](GameObject& g) { out.push_back(g.Layer()); });
        return out;
    };
    EXPECT_EQ(prefabPool->RootContainer->GetGameObject()->Layer(), 9);

    Transform* inst = pool->Spawn("MainWindow");
    EXPECT_EQ(layers(inst), (std::vector<int>{5, 5, 5}));  // the inactive grandchild too
    pool->Despawn(inst);
    EXPECT_EQ(layers(inst), (std::vector<int>{9, 9, 9}));
    EXPECT_EQ(layers(prefabPool->RootContainer.Get()), (std::vector<int>{9, 9, 9, 9}));
}

TEST_F(PrefabPoolTest, HardLimitRefusesOrRecyclesTheOldest) {
    for (bool fifo : {false, true}) {
        SCOPED_TRACE(fifo);
        pool->DestroyPrefabPool("MainWindow");
        RecordingStrategy strategy;
        auto prefabPool = Register([&](PrefabPool& p) {
            p.limitInstances = true;
            p.limitAmount = 2;
            p.limitFIFO = fifo;
            p.SetStrategy(&strategy);
        });
        Transform* a = pool->Spawn("MainWindow");
        Transform* b = pool->Spawn("MainWindow");
        strategy.calls.clear();
        Transform* c = pool->Spawn("MainWindow");
        if (!fifo) {
            EXPECT_EQ(c, nullptr);
            EXPECT_TRUE(strategy.calls.empty());
            EXPECT_TRUE(pool->IsSpawned(a));
        } else {
            EXPECT_EQ(c, a);
            EXPECT_EQ(Probe(a)->received.back(), "OnSpawned");
            EXPECT_EQ(Probe(a)->received.size(), 3u);  // spawned, recycled, spawned again
            EXPECT_TRUE(pool->IsSpawned(a));
            EXPECT_EQ(prefabPool->spawned().back().Get(), a);
            EXPECT_EQ(prefabPool->spawned().front().Get(), b);
        }
        EXPECT_EQ(prefabPool->totalCount(), 2);
        EXPECT_EQ(pool->Count(), 2);
    }
}

TEST_F(PrefabPoolTest, PreloadMakesDespawnedInstancesWithoutMessagesWithinTheLimit) {
    auto prefabPool = Register([](PrefabPool& p) {
        p.preloadAmount = 4;
        p.limitInstances = true;
        p.limitAmount = 3;
    });
    EXPECT_TRUE(prefabPool->preloaded());
    EXPECT_EQ(prefabPool->preloadAmount, 3);
    ASSERT_EQ(prefabPool->despawned().size(), 3u);
    for (const auto& inst : prefabPool->despawned()) {
        EXPECT_FALSE(inst->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(Probe(inst.Get())->received.empty());
    }
    EXPECT_EQ(pool->Count(), 0);
}

TEST_F(PrefabPoolTest, PreloadThatCannotMakeInstancesEnds) {
    pool->instantiateDelegates += [](GameObject*, Engine::Vector3, Engine::Quaternion) {
        return static_cast<GameObject*>(nullptr);
    };
    auto prefabPool = Register([](PrefabPool& p) { p.preloadAmount = 3; });
    EXPECT_EQ(prefabPool->totalCount(), 0);
}

TEST_F(PrefabPoolTest, TimedPreloadSpreadsOverFramesAfterTheDelay) {
    auto prefabPool = Register([](PrefabPool& p) {
        p.preloadAmount = 5;
        p.preloadTime = true;
        p.preloadFrames = 2;
        p.preloadDelay = 0.5f;
    });
    std::vector<int> counts;
    for (int i = 0; i < 8; ++i) {
        counts.push_back(prefabPool->totalCount());
        Frame(0.1f);
    }
    counts.push_back(prefabPool->totalCount());
    // The delay ends in the fifth frame: 2 then, the remaining 3 in the next frame.
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 0, 0, 0, 2, 5, 5, 5}));
    EXPECT_FALSE(prefabPool->forceLoggingSilent);
    for (const auto& inst : prefabPool->despawned())
        EXPECT_FALSE(inst->GetGameObject()->ActiveSelf());
}

TEST_F(PrefabPoolTest, CullingDestroysTheOldestSurplusPassByPass) {
    struct Case {
        int maxPerPass;
        std::vector<int> totalsAfterEachDelay;
    };
    for (const Case& c : {Case{5, {3, 3}}, Case{2, {4, 3}}}) {
        SCOPED_TRACE(c.maxPerPass);
        pool->DestroyPrefabPool("MainWindow");
        Frame();
        auto prefabPool = Register([&](PrefabPool& p) {
            p.cullDespawned = true;
            p.cullAbove = 3;
            p.cullDelay = 1;
            p.cullMaxPerPass = c.maxPerPass;
        });
        std::vector<Transform*> made;
        for (int i = 0; i < 6; ++i) made.push_back(pool->Spawn("MainWindow"));
        std::vector<Ref<Transform>> refs(made.begin(), made.end());
        for (Transform* t : made) pool->Despawn(t);
        EXPECT_TRUE(prefabPool->cullingActive);

        Frames(9);  // not yet a second of scaled time
        EXPECT_EQ(prefabPool->totalCount(), 6);
        for (int totalAfter : c.totalsAfterEachDelay) {
            Frames(10);
            EXPECT_EQ(prefabPool->totalCount(), totalAfter);
        }
        // The oldest went first, and the objects are gone.
        EXPECT_FALSE(refs[0] || refs[1] || refs[2]);
        EXPECT_TRUE(refs[3] && refs[4] && refs[5]);
        Frames(3);
        EXPECT_FALSE(prefabPool->cullingActive);
    }
}

TEST_F(PrefabPoolTest, DespawnedInstanceDestroyedFromOutsideRaisesOnceAndLeavesNoDeadEntry) {
    auto prefabPool = Register([](PrefabPool& p) { p.preloadAmount = 2; });
    Ref<Transform> victim = prefabPool->despawned().front();
    Engine::DestroyImmediate(victim->GetGameObject());

    try {
        pool->Spawn("MainWindow");
        FAIL() << "reusing a destroyed instance raises";
    } catch (const PellimorneFrameworkException& e) {
        EXPECT_STREQ(e.what(), "Make sure you didn't delete a despawned instance directly.");
    }
    EXPECT_EQ(prefabPool->totalCount(), 1);
    for (const auto& t : prefabPool->despawned()) EXPECT_TRUE(t);
    EXPECT_EQ(pool->Count(), 0);

    Transform* next = pool->Spawn("MainWindow");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(pool->IsSpawned(next));
    EXPECT_EQ(prefabPool->totalCount(), 1);
}

TEST_F(PrefabPoolTest, SpawnedInstanceDestroyedFromOutsideIsForgottenAndFreesItsPlace) {
    auto prefabPool = Register([](PrefabPool& p) {
        p.limitInstances = true;
        p.limitAmount = 1;
        p.limitFIFO = true;
    });
    Transform* first = pool->Spawn("MainWindow");
    Engine::DestroyImmediate(first->GetGameObject());

    Transform* second = pool->Spawn("MainWindow");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(prefabPool->totalCount(), 1);
    EXPECT_EQ(pool->Count(), 1);
    EXPECT_EQ((*pool)[0], second);
}

TEST_F(PrefabPoolTest, DestroyingThePoolWhileCullingIsPendingDestroysEverything) {
    auto prefabPool = Register([](PrefabPool& p) {
        p.cullDespawned = true;
        p.cullAbove = 0;
        p.cullDelay = 1;
    });
    Ref<Transform> spawned = pool->Spawn("MainWindow");
    Ref<Transform> despawned = pool->Spawn("MainWindow");
    pool->Despawn(despawned.Get());
    Ref<Transform> container = prefabPool->RootContainer;
    ASSERT_TRUE(prefabPool->cullingActive);

    pool->DestroyPrefabPool("MainWindow");
    EXPECT_FALSE(pool->HasPrefabPool("MainWindow"));
    EXPECT_EQ(pool->Count(), 0);
    EXPECT_EQ(prefabPool->spawnPool.Get(), nullptr);
    Frames(15);  // past the culling delay: the stopped routine must not touch anything
    EXPECT_FALSE(spawned || despawned || container);
}

}  // namespace
}  // namespace Gorsewick::Testing
