// The pool wrapper's groups: the default group under the pool root, and named groups beside it
// that a second request finds again.
#include <gtest/gtest.h>

#include "app/shell/GameObjectPoolComponent.h"
#include "app/shell/ShellTestSupport.h"
#include "engine/GameObject.h"
#include "framework/pool/SpawnPool.h"

namespace Pellimorne::AppComponent {
namespace {

class PoolGroupsTest : public App::Testing::GameTest {};

TEST_F(PoolGroupsTest, ANamedGroupIsMadeBesideTheDefaultGroupAndFoundAgain) {
    BootToPlay();
    GameObjectPoolComponent* pools = AppBoot::Pool();
    Engine::GameObject* defaultGroup = Engine::GameObject::Find("DefaultGroup");
    ASSERT_NE(defaultGroup, nullptr);
    EXPECT_EQ(defaultGroup->Parent()->Name(), "PoolRoot");

    Gorsewick::SpawnPool* group = pools->AutoInitNewPoolGroup("GamePlayGroup");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetGameObject()->Parent(), defaultGroup->Parent());
    EXPECT_EQ(pools->AutoInitNewPoolGroup("GamePlayGroup"), group);
    EXPECT_EQ(pools->GetPoolByName("GamePlayGroup"), group);
    EXPECT_EQ(pools->GetPoolByName("NoSuchGroup"), nullptr);
}

}  // namespace
}  // namespace Pellimorne::AppComponent
