#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "framework/pool/InstanceHandler.h"
#include "framework/pool/PooledEffectSources.h"
#include "framework/pool/PrefabPool.h"
#include "framework/pool/PrefabsDict.h"

namespace Gorsewick {

// A pool group: a component on a scene object that keeps one template pool per template and
// hands out instances of them. Every pool registers itself in PoolManager::Pools() under its
// name when it wakes and leaves it when its object is destroyed.
class SpawnPool : public Engine::Behaviour {
    PELLI_COMPONENT(SpawnPool, "Gorsewick.SpawnPool")
public:
    using Transform = Engine::Transform;
    using GameObject = Engine::GameObject;
    using Vector3 = Engine::Vector3;
    using Quaternion = Engine::Quaternion;
    using SpawnedList = std::vector<Engine::Ref<Transform>>;

    std::string poolName;
    bool matchPoolScale = false;
    bool matchPoolLayer = false;
    bool dontReparent = false;
    bool _dontDestroyOnLoad = false;
    bool logMessages = false;
    // Template pools configured in a template or scene, created when the pool wakes.
    std::vector<std::shared_ptr<PrefabPool>> _perPrefabPoolOptions;
    float maxParticleDespawnTime = 300;
    Engine::Ref<Transform> group;
    PrefabsDict prefabs;
    InstanceHandler::InstantiateDelegate instantiateDelegates;
    InstanceHandler::DestroyDelegate destroyDelegates;

    bool dontDestroyOnLoad() const { return _dontDestroyOnLoad; }
    // Also keeps the group's object across scene loads when the group exists.
    void SetDontDestroyOnLoad(bool value);

    // Spawning. Without a position the instance is placed at (0, 0, 0) or, when new, at the
    // group; without a parent it goes under its template's container unless dontReparent.
    Transform* Spawn(Transform* prefab, Vector3 pos, Quaternion rot, Transform* parent);
    Transform* Spawn(Transform* prefab, Vector3 pos, Quaternion rot);
    Transform* Spawn(Transform* prefab);
    Transform* Spawn(Transform* prefab, Transform* parent);
    Transform* Spawn(GameObject* prefab, Vector3 pos, Quaternion rot, Transform* parent);
    Transform* Spawn(GameObject* prefab, Vector3 pos, Quaternion rot);
    Transform* Spawn(GameObject* prefab);
    Transform* Spawn(GameObject* prefab, Transform* parent);
    // By template name; throws "A Prefab with the name '{0}' not found. \nPrefabs={1}".
    Transform* Spawn(std::string_view prefabName);
    Transform* Spawn(std::string_view prefabName, Transform* parent);
    Transform* Spawn(std::string_view prefabName, Vector3 pos, Quaternion rot);
    Transform* Spawn(std::string_view prefabName, Vector3 pos, Quaternion rot, Transform* parent);

    // A template whose sound starts on spawning; the instance is despawned when it stops playing.
    Engine::AudioSource* Spawn(Engine::AudioSource* prefab, Vector3 pos, Quaternion rot,
                               Transform* parent);
    Engine::AudioSource* Spawn(Engine::AudioSource* prefab, Vector3 pos, Quaternion rot);
    Engine::AudioSource* Spawn(Engine::AudioSource* prefab);
    Engine::AudioSource* Spawn(Engine::AudioSource* prefab, Transform* parent);
    // A template with particles; the instance is despawned once they have all died.
    template <class T>
    requires std::derived_from<T, Engine::Component> && std::derived_from<T, IPooledParticleSystem>
        T* Spawn(T* prefab, Vector3 pos, Quaternion rot, Transform* parent = nullptr) {
        T* particles = SpawnedComponent<T>(prefab, pos, rot, parent);
        if (particles != nullptr) StartParticles(particles, particles);
        return particles;
    }

    void Despawn(Transform* instance);
    // Moves the instance under parent first (the despawn then moves it to its container).
    void Despawn(Transform* instance, Transform* parent);
    // The same after the given seconds of scaled time, unless the instance is deactivated first.
    void Despawn(Transform* instance, float seconds);
    void Despawn(Transform* instance, float seconds, Transform* parent);
    void DespawnAll();
    bool IsSpawned(const Transform* instance) const;

    // Registers a template pool, creates its container and preloads it; returns it. Throws when
    // the template is already in this pool.
    std::shared_ptr<PrefabPool> CreatePrefabPool(std::shared_ptr<PrefabPool> prefabPool);
    // Destroys the template pool of that name with all its instances; nothing for an unknown name.
    void DestroyPrefabPool(std::string_view prefabPoolName);
    bool HasPrefabPool(std::string_view prefabPoolName) const;
    std::shared_ptr<PrefabPool> GetPrefabPool(const Transform* prefab) const;
    std::shared_ptr<PrefabPool> GetPrefabPool(const GameObject* prefab) const;
    Transform* GetPrefab(std::string_view prefabName) const;
    // The template of the template pool that holds the instance, spawned or despawned.
    Transform* GetPrefab(const Transform* instance) const;
    GameObject* GetPrefab(const GameObject* instance) const;
    std::map<std::string, std::shared_ptr<PrefabPool>> prefabPools() const;

    // Adopts an instance placed in a scene ahead of time.
    void Add(Transform* instance, std::string_view prefabName, bool despawn, bool parent);

    GameObject* InstantiatePrefab(GameObject* prefab, Vector3 pos, Quaternion rot);
    void DestroyInstance(GameObject* instance);

    // The spawned instances, in spawn order.
    int Count() const { return static_cast<int>(_spawned.size()); }
    Transform* operator[](int index) const;
    SpawnedList::const_iterator begin() const { return _spawned.begin(); }
    SpawnedList::const_iterator end() const { return _spawned.end(); }
    // The names of the spawned instances joined by ", ".
    std::string ToString() const;

    void Awake() override;
    void OnDestroy() override;
    void Serialize(Engine::Archive& ar) override;

private:
    friend class PrefabPool;

    template <class T>
    T* SpawnedComponent(T* prefab, Vector3 pos, Quaternion rot, Transform* parent) {
        if (prefab == nullptr) {
            LogNullPrefab("null");
            return nullptr;
        }
        Transform* inst = Spawn(prefab->GetTransform(), pos, rot, parent);
        return inst != nullptr ? inst->GetGameObject()->template GetComponent<T>() : nullptr;
    }
    void StartParticles(Engine::Component* component, IPooledParticleSystem* particles);
    Engine::Routine DespawnAfter(Engine::Ref<Transform> instance, float seconds,
                                 Engine::Ref<Transform> parent, bool useParent);
    Engine::Routine ListenForAudioStop(Engine::Ref<Engine::AudioSource> source);
    Engine::Routine ListenForEmitDespawn(Engine::Ref<Engine::Component> component,
                                         IPooledParticleSystem* particles);
    std::shared_ptr<PrefabPool> FindPrefabPool(const GameObject* prefab, bool logMissing) const;
    void EraseDestroyedSpawned();
    void LogNullPrefab(std::string_view prefabName) const;

    std::vector<std::shared_ptr<PrefabPool>> _prefabPools;
    SpawnedList _spawned;
};

}  // namespace Gorsewick
