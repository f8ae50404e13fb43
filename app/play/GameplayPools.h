#pragma once

#include <string>

#include "engine/Math.h"

namespace Engine {
class Transform;
}

namespace Pellimorne::App {

// The gameplay pool group "GamePlayGroup", which the play manager fills from the entity table:
// one pool per row, named after its asset. The board, the effect player and the tap effect take
// their objects from it.
class GameplayPools {
public:
    static constexpr const char* kGroupName = "GamePlayGroup";

    static bool CheckHasPool(const std::string& poolName);
    // An instance from the named pool at the position, or null with "不存在 {0} 的对象池" logged.
    static Engine::Transform* SpawnAssets(const std::string& assetsName, Engine::Vector3 pos);
    // Returns an instance to its pool.
    static void DespawnAssets(Engine::Transform* instance);
};

}  // namespace Pellimorne::App
