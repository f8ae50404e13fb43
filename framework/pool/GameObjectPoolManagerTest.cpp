/*
 * Exercises the pool manager through its module interface on a root object named "DefaultGroup".
 * The tests follow the life of the pools: Init puts the default group on the root, groups and
 * template pools are made and removed by name, instances are spawned and returned, and shutdown
 * clears everything. Destroyed objects go only when a frame is stepped, so checks on them call
 * Frame first. The last test uses a bare manager without Init.
 */
#include "framework/pool/GameObjectPoolManager.h"

#include <gtest/gtest.h>

#include "framework/core/FrameworkBoot.h"
#include "framework/core/PellimorneFrameworkException.h"
#include "framework/pool/FrameworkPoolTypes.h"
#include "framework/pool/PoolTestSupport.h"

namespace Pellimorne::Framework::ObjectPool {
namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;
using Gorsewick::PoolManager;

class GameObjectPoolManagerTest : public Gorsewick::Testing::PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        // Comes before GetModule, so that the manager's type is known when the interface is asked
        // for.
        RegisterFrameworkPoolTypes();
        manager = FrameworkBoot::GetModule<IGameObjectPoolManager>();
        ASSERT_NE(manager, nullptr);
        root = GameObject::Create("DefaultGroup");
        manager->Init(root->GetTransform());
    }
    IGameObjectPoolManager* manager = nullptr;
    GameObject* root = nullptr;
};

TEST_F(GameObjectPoolManagerTest, IsTheRegisteredModuleAndInitMakesTheDefaultGroupOnTheRoot) {
    auto* module = dynamic_cast<GameObjectPoolManager*>(manager);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->Priority(), 20);
    EXPECT_FALSE(module->NeedUpdate());
    // A second request must give the same object, since the default group is part of its state.
    EXPECT_EQ(FrameworkBoot::GetModule<IGameObjectPoolManager>(), manager);

    EXPECT_EQ(root->Name(), "DefaultGroup");
    EXPECT_EQ(manager->GetWholeGroups(), &PoolManager::Pools());
    EXPECT_EQ(manager->GetDefaultRootTransform(), root->GetTransform());
    EXPECT_EQ(PoolManager::Pools()["DefaultGroup"], root->GetComponent<Gorsewick::SpawnPool>());
    EXPECT_EQ(module->DefaultGroup(), root->GetComponent<Gorsewick::SpawnPool>());
}

TEST_F(GameObjectPoolManagerTest, PoolGroupsByName) {
    Gorsewick::SpawnPool* play = manager->CreatePoolGroup("Play");
    // The object's name gains "Pool", while the registry key stays "Play", as the destroy calls
    // below show.
    EXPECT_EQ(play->GetGameObject()->Name(), "PlayPool");

    GameObject* owner = GameObject::Create("UIGroup");
    EXPECT_NE(manager->CreatePoolGroup("UIGroup", owner), nullptr);
    // The owner here is a different object, so it is the taken name alone that causes the refusal.
    EXPECT_EQ(manager->CreatePoolGroup("UIGroup", GameObject::Create("UIGroup")), nullptr);

    EXPECT_TRUE(manager->DestroyPoolGroup("Play"));
    EXPECT_FALSE(manager->DestroyPoolGroup("Play"));
    EXPECT_EQ(PoolManager::Pools().ToString(), "[DefaultGroup, UIGroup]");
}

TEST_F(GameObjectPoolManagerTest, TemplatePoolsOfTheDefaultGroup) {
    GameObject* tpl = MakeTemplate("Coin");
    std::shared_ptr<Gorsewick::PrefabPool> pool = manager->CreatePool(tpl->GetTransform());
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(manager->HasPool("Coin"));
    // Creating the pool already brings the count to 1, before any Spawn.
    EXPECT_EQ(pool->totalCount(), 1);

    try {
        manager->CreatePool(tpl->GetTransform());
        FAIL() << "a template cannot be pooled twice in one group";
    } catch (const PellimorneFrameworkException& e) {
        // The whole text is compared, down to the double space before "SpawnPool", so a change of
        // wording in the pool breaks this test.
        EXPECT_STREQ(e.what(),
                     "Prefab 'Coin (Engine.GameObject)' is already in  SpawnPool 'DefaultGroup'. "
                     "Prefabs can be in more than 1 SpawnPool but cannot be in the same "
                     "SpawnPool twice.");
    }

    Transform* coin = manager->Spawn("Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->IsChildOf(root->GetTransform()));
    manager->DeSpawn(coin);
    // A returned instance is switched off but not destroyed.
    EXPECT_FALSE(coin->GetGameObject()->ActiveSelf());

    // The Ref can be tested after the instance is gone, which the raw pointer could not.
    Ref<Transform> kept = coin;
    manager->DestroyPool("Coin");
    EXPECT_FALSE(manager->HasPool("Coin"));
    Frame();
    EXPECT_FALSE(kept);
}

TEST_F(GameObjectPoolManagerTest, ShutdownDestroysEveryGroup) {
    Ref<GameObject> group = manager->CreatePoolGroup("Play")->GetGameObject();
    Ref<GameObject> rootRef = root;
    FrameworkBoot::Shutdown();
    // The registry is empty at once, while the objects last until the frame below. The root goes
    // too, because the default group sits on it.
    EXPECT_EQ(PoolManager::Pools().Count(), 0);
    Frame();
    EXPECT_FALSE(group || rootRef);
}

TEST(GameObjectPoolManagerBeforeInit, DefaultGroupOperationsRaise) {
    // Built directly rather than through FrameworkBoot, so Init never ran: Spawn finds no default
    // group, and Shutdown skips its null registry.
    GameObjectPoolManager manager;
    EXPECT_THROW(manager.Spawn("Coin"), PellimorneFrameworkException);
    EXPECT_NO_THROW(manager.Shutdown());
}

}  // namespace
}  // namespace Pellimorne::Framework::ObjectPool
