/*
 * Checks the pool registry through PoolManager::Pools(), from creation and lookup to destruction.
 * The tests read logged errors from the fixture's errors list and call Frame() to let delayed
 * destruction happen. Ref handles show whether an object is really gone, which a raw pointer
 * couldn't tell.
 */
#include "framework/pool/SpawnPoolsDict.h"

#include <gtest/gtest.h>

#include "framework/core/PellimorneFrameworkException.h"
#include "framework/pool/PoolTestSupport.h"

namespace Gorsewick::Testing {
namespace {

using Engine::GameObject;
using Engine::Ref;
using Pellimorne::Framework::PellimorneFrameworkException;

using SpawnPoolsDictTest = PoolTest;

SpawnPoolsDict& Pools() {
    return PoolManager::Pools();
}

TEST_F(SpawnPoolsDictTest, CreateNamesTheObjectOrKeepsTheOwnersName) {
    SpawnPool* made = Pools().Create("Bullets");
    EXPECT_EQ(made->GetGameObject()->Name(), "BulletsPool");
    EXPECT_EQ(made->poolName, "Bullets");
    EXPECT_EQ(made->group.Get(), made->GetTransform());

    GameObject* owner = GameObject::Create("Holder");
    SpawnPool* effects = Pools().Create("Effects", owner);
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(owner->Name(), "Holder");
    EXPECT_EQ(Pools()["Effects"], effects);

    // The name without "Pool" is taken: none, and the second owner gets no pool.
    GameObject* other = GameObject::Create("Other");
    EXPECT_EQ(Pools().Create("EffectsPool", other), nullptr);
    EXPECT_EQ(other->GetComponent<SpawnPool>(), nullptr);
    EXPECT_EQ(Pools().Count(), 2);
    // The names come out in key order because the registry is a sorted map, not in order of
    // creation.
    EXPECT_EQ(Pools().ToString(), "[Bullets, Effects]");
    // The refused Create reports through PoolManager::Log, which doesn't add to errors.
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpawnPoolsDictTest, LookupsAndTheirErrors) {
    SpawnPool* a = Pools().Create("A");
    SpawnPool* found = nullptr;
    EXPECT_TRUE(Pools().TryGetValue("A", found));
    EXPECT_EQ(found, a);
    // found still holds pool A here, so the next check proves that a miss overwrites it with null.
    EXPECT_FALSE(Pools().TryGetValue("B", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(Pools().ContainsValue(a));
    try {
        (void)Pools()["B"];
        FAIL() << "an unknown pool name raises";
    } catch (const PellimorneFrameworkException& e) {
        EXPECT_STREQ(e.what(), "A Pool with the name 'B' not found. \nPools=[A]");
    }
}

TEST_F(SpawnPoolsDictTest, DestroyUnregistersAtOnceAndTheObjectGoesAtTheEndOfTheFrame) {
    Ref<GameObject> object = Pools().Create("A")->GetGameObject();
    EXPECT_FALSE(Pools().Destroy("nope"));
    EXPECT_EQ(
        errors,
        (std::vector<std::string>{"PoolManager: Unable to destroy 'nope'. Not in PoolManager"}));

    EXPECT_TRUE(Pools().Destroy("A"));
    EXPECT_FALSE(Pools().ContainsKey("A"));
    SpawnPool* again = Pools().Create("A");  // the name is free again at once
    Frame();
    EXPECT_FALSE(object);
    EXPECT_EQ(Pools()["A"], again);  // the old pool's end did not unregister the new one
    // The one error is from "nope": the old pool's end logged nothing.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SpawnPoolsDictTest, ASecondPoolUnderATakenNameIsRefusedAndItsEndLeavesTheFirst) {
    SpawnPool* first = Pools().Create("A");
    // This overload doesn't look for a taken name, so the second pool exists and it is Add that
    // refuses it.
    SpawnPool* second = Pools().Create("A");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "A pool with the name 'A' already exists. This should only happen if a "
                          "SpawnPool with this name is added to a scene twice."}));
    // Destroys at once, so the effect of the second pool's end is visible without a Frame().
    Engine::DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(Pools()["A"], first);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SpawnPoolsDictTest, CreatedCallbacksRunForTheirNameUntilRemoved) {
    std::vector<SpawnPool*> seen;
    SpawnPoolsDict::OnCreatedDelegate::DelegateType onCreated(
        [&](SpawnPool* pool) { seen.push_back(pool); });
    Pools().AddOnCreatedDelegate("A", onCreated);
    SpawnPool* a = Pools().Create("A");
    Pools().Create("B");
    EXPECT_EQ(seen, (std::vector<SpawnPool*>{a}));

    Pools().RemoveOnCreatedDelegate("A", onCreated);
    // The name must be free before the next Create; otherwise the pool would be refused and the
    // callback would stay silent even if it were still attached.
    Pools().Destroy("A");
    Pools().Create("A");
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(SpawnPoolsDictTest, DestroyAllEmptiesTheRegistryAndDestroysThePools) {
    Ref<GameObject> a = Pools().Create("A")->GetGameObject();
    Ref<GameObject> b = Pools().Create("B")->GetGameObject();
    Pools().DestroyAll();
    // Checked before Frame() to show that the registry empties without waiting for the objects.
    EXPECT_EQ(Pools().Count(), 0);
    Frame();
    EXPECT_FALSE(a || b);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace Gorsewick::Testing
