#pragma once

#include "framework/core/Singleton.h"
#include "framework/pool/IGameObjectPoolStrategy.h"

namespace Pellimorne::Framework::ObjectPool {

// Keeps despawned UI instances and their container on the hiding layer, so cameras that draw the
// UI layer skip them, and puts handed-out instances back on the UI layer.
class UIPoolStrategy : public IGameObjectPoolStrategy, public Singleton<UIPoolStrategy> {
public:
    void ProcessRootContainer(Engine::GameObject* container) override;
    void OnSpawn(Engine::GameObject* result) override;
    void OnRecycle(Engine::GameObject* result) override;

    // Sets the layer on root and on every object below it, inactive ones included.
    static void SetGameObjectLayer(Engine::GameObject* root, int layer);

private:
    friend class Singleton<UIPoolStrategy>;
    UIPoolStrategy() = default;
};

}  // namespace Pellimorne::Framework::ObjectPool
