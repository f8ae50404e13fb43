#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace Pellimorne::Framework::ObjectPool {
class IGameObjectPoolStrategy;
}

namespace Gorsewick {

class SpawnPool;

// The instances of one template inside one spawn pool: those handed out and those waiting for
// reuse, the container that parents them, preloading, an optional hard limit and the culling of
// surplus despawned instances. Configure it, then hand it to SpawnPool::CreatePrefabPool, which
// owns it from then on. Kept by shared pointer because its routines run on the owning pool and
// must not outlive it.
class PrefabPool : public std::enable_shared_from_this<PrefabPool> {
public:
    using IGameObjectPoolStrategy = Pellimorne::Framework::ObjectPool::IGameObjectPoolStrategy;
    using TransformList = std::vector<Engine::Ref<Engine::Transform>>;

    explicit PrefabPool(Engine::Transform* prefab);
    // An empty pool, filled from a template or scene; inspectorInstanceConstructor() completes it.
    PrefabPool() = default;
    ~PrefabPool();
    PrefabPool(const PrefabPool&) = delete;
    PrefabPool& operator=(const PrefabPool&) = delete;

    void inspectorInstanceConstructor();

    Engine::Ref<Engine::Transform> prefab;
    Engine::Ref<Engine::GameObject> prefabGO;
    Engine::Ref<Engine::Transform> RootContainer;

    int preloadAmount = 1;
    bool preloadTime = false;
    int preloadFrames = 2;
    float preloadDelay = 0;
    bool limitInstances = false;
    int limitAmount = 100;
    bool limitFIFO = false;
    bool cullDespawned = false;
    int cullAbove = 50;
    int cullDelay = 60;
    int cullMaxPerPass = 5;
    bool _logMessages = false;
    bool forceLoggingSilent = false;
    // Set while registered; the owner clears it when it destroys this pool.
    Engine::Ref<SpawnPool> spawnPool;
    bool cullingActive = false;

    // On: an instance is named exactly like its template. Off: the copy's name followed by the
    // new total count with at least three digits ("MainWindow(Clone)001").
    void SetNeedRename(bool value) { needRename = value; }
    // The stored strategy; when none is stored, the default one, which is then stored.
    IGameObjectPoolStrategy* Strategy();
    void SetStrategy(IGameObjectPoolStrategy* strategy) { m_strategy = strategy; }

    // Copies of the lists, oldest first.
    TransformList spawned() const { return _spawned; }
    TransformList despawned() const { return _despawned; }
    int totalCount() const { return static_cast<int>(_spawned.size() + _despawned.size()); }
    bool preloaded() const { return _preloaded; }
    bool logMessages() const;

    // Makes the container under the owner's group.
    void OnCreatePool();
    // A reused or new instance at pos and rot; none when the hard limit refuses one. Throws when
    // the despawned instance to reuse was destroyed from outside.
    Engine::Transform* SpawnInstance(Engine::Vector3 pos, Engine::Quaternion rot);
    Engine::Transform* SpawnNew();
    Engine::Transform* SpawnNew(Engine::Vector3 pos, Engine::Quaternion rot);
    bool DespawnInstance(Engine::Transform* xform);
    bool DespawnInstance(Engine::Transform* xform, bool sendEventMessage);
    void PreloadInstances();
    // Adopts an instance made outside the pool.
    void AddUnpooled(Engine::GameObject* inst, bool despawn);
    bool Contains(const Engine::Transform* transform) const;
    // Destroys every instance and the container and forgets template and owner.
    void SelfDestruct();

    // Informational messages go to the package's log sink, which discards them.
    static void Log(const std::string& s);

    void Serialize(Engine::Archive& ar);

private:
    friend class SpawnPool;

    void NameInstance(Engine::GameObject* instance);
    void EraseDestroyedSpawned();
    void StartRoutineOnOwner(Engine::Routine routine, Engine::RoutineHandle& handle);
    Engine::Routine PreloadOverTime(std::shared_ptr<PrefabPool> keepAlive);
    Engine::Routine CullDespawned(std::shared_ptr<PrefabPool> keepAlive);
    std::string OwnerName() const;

    std::string m_prefabName;  // the name it is registered under in its owner
    bool needRename = false;
    IGameObjectPoolStrategy* m_strategy = nullptr;
    TransformList _spawned;
    TransformList _despawned;
    bool _preloaded = false;
    Engine::RoutineHandle m_preloadRoutine;
    Engine::RoutineHandle m_cullingRoutine;
};

}  // namespace Gorsewick
