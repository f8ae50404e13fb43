#pragma once

#include "framework/core/Singleton.h"
#include "framework/pool/IGameObjectPoolStrategy.h"

namespace Pellimorne::Framework::ObjectPool {

// Leaves containers and instances as they are; the strategy of every pool that names none.
class DefaultPoolStrategy : public IGameObjectPoolStrategy, public Singleton<DefaultPoolStrategy> {
public:
    void ProcessRootContainer(Engine::GameObject*) override {}
    void OnSpawn(Engine::GameObject*) override {}
    void OnRecycle(Engine::GameObject*) override {}

private:
    friend class Singleton<DefaultPoolStrategy>;
    DefaultPoolStrategy() = default;
};

}  // namespace Pellimorne::Framework::ObjectPool
