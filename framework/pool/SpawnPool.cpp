#include "framework/pool/SpawnPool.h"

#include <any>

#include "engine/Time.h"
#include "framework/core/Log.h"
#include "framework/core/PellimorneFrameworkException.h"
#include "framework/core/UtilityText.h"
#include "framework/pool/PoolManager.h"
#include "framework/pool/PoolUtil.h"

namespace Gorsewick {

using Engine::Ref;
using Pellimorne::Framework::Log;
using Pellimorne::Framework::PellimorneFrameworkException;
using Pellimorne::Framework::Utility::Text;

using Transform = SpawnPool::Transform;
using GameObject = SpawnPool::GameObject;
using Vector3 = SpawnPool::Vector3;
using Quaternion = SpawnPool::Quaternion;

void SpawnPool::Awake() {
    if (_dontDestroyOnLoad) Engine::DontDestroyOnLoad(GetGameObject());
    group = GetTransform();
    if (poolName.empty()) poolName = PoolUtil::PoolNameFromObjectName(GetGameObject()->Name());
    for (const auto& prefabPool : _perPrefabPoolOptions) {
        if (prefabPool == nullptr || !prefabPool->prefab) continue;
        prefabPool->inspectorInstanceConstructor();
        try {
            CreatePrefabPool(prefabPool);
        } catch (const PellimorneFrameworkException& e) {
            // One bad entry of the configured list must not keep the pool from registering.
            Log::Error(e.what());
        }
    }
    PoolManager::Pools().Add(this);
}

void SpawnPool::OnDestroy() {
    if (PoolManager::Pools().ContainsValue(this)) PoolManager::Pools().Remove(this);
    StopAllRoutines();
    _spawned.clear();
    std::vector<std::shared_ptr<PrefabPool>> prefabPoolsNow;
    prefabPoolsNow.swap(_prefabPools);
    for (const auto& prefabPool : prefabPoolsNow) prefabPool->SelfDestruct();
    prefabs._Clear();
}

void SpawnPool::SetDontDestroyOnLoad(bool value) {
    _dontDestroyOnLoad = value;
    if (value && group) Engine::DontDestroyOnLoad(group->GetGameObject());
}

// ---- Spawning

Transform* SpawnPool::Spawn(Transform* prefab, Vector3 pos, Quaternion rot, Transform* parent) {
    if (prefab == nullptr) {
        LogNullPrefab("null");
        return nullptr;
    }
    EraseDestroyedSpawned();
    std::shared_ptr<PrefabPool> prefabPool = FindPrefabPool(prefab->GetGameObject(), false);
    if (prefabPool == nullptr) {
        prefabPool = CreatePrefabPool(std::make_shared<PrefabPool>(prefab));
        if (prefabPool == nullptr) return nullptr;
    }
    Transform* inst = prefabPool->SpawnInstance(pos, rot);
    if (inst == nullptr) return nullptr;

    if (parent != nullptr)
        PoolUtil::MoveUnder(inst, parent);
    else if (!dontReparent && inst->Parent() != prefabPool->RootContainer.Get())
        PoolUtil::MoveUnder(inst, prefabPool->RootContainer.Get());

    Ref<Transform> ref(inst);
    _spawned.push_back(ref);
    inst->GetGameObject()->BroadcastMessage("OnSpawned", std::any(this),
                                            Engine::SendMessageOptions::DontRequireReceiver);
    return ref.Get();
}

Transform* SpawnPool::Spawn(Transform* prefab, Vector3 pos, Quaternion rot) {
    return Spawn(prefab, pos, rot, nullptr);
}
Transform* SpawnPool::Spawn(Transform* prefab) {
    return Spawn(prefab, Vector3{}, Quaternion::Identity(), nullptr);
}
Transform* SpawnPool::Spawn(Transform* prefab, Transform* parent) {
    return Spawn(prefab, Vector3{}, Quaternion::Identity(), parent);
}
Transform* SpawnPool::Spawn(GameObject* prefab, Vector3 pos, Quaternion rot, Transform* parent) {
    return Spawn(prefab != nullptr ? prefab->GetTransform() : nullptr, pos, rot, parent);
}
Transform* SpawnPool::Spawn(GameObject* prefab, Vector3 pos, Quaternion rot) {
    return Spawn(prefab, pos, rot, nullptr);
}
Transform* SpawnPool::Spawn(GameObject* prefab) {
    return Spawn(prefab, Vector3{}, Quaternion::Identity(), nullptr);
}
Transform* SpawnPool::Spawn(GameObject* prefab, Transform* parent) {
    return Spawn(prefab, Vector3{}, Quaternion::Identity(), parent);
}
Transform* SpawnPool::Spawn(std::string_view prefabName) {
    return Spawn(prefabName, Vector3{}, Quaternion::Identity(), nullptr);
}
Transform* SpawnPool::Spawn(std::string_view prefabName, Transform* parent) {
    return Spawn(prefabName, Vector3{}, Quaternion::Identity(), parent);
}
Transform* SpawnPool::Spawn(std::string_view prefabName, Vector3 pos, Quaternion rot) {
    return Spawn(prefabName, pos, rot, nullptr);
}
Transform* SpawnPool::Spawn(std::string_view prefabName, Vector3 pos, Quaternion rot,
                            Transform* parent) {
    return Spawn(prefabs[prefabName], pos, rot, parent);
}

void SpawnPool::LogNullPrefab(std::string_view prefabName) const {
    Log::Error(Text::Format("SpawnPool {0} ({1}): Prefab cannot be null.", poolName, prefabName));
}

// ---- Despawning

void SpawnPool::Despawn(Transform* instance) {
    EraseDestroyedSpawned();
    for (size_t i = 0; instance != nullptr && i < _prefabPools.size(); ++i) {
        std::shared_ptr<PrefabPool> prefabPool = _prefabPools[i];
        if (PoolUtil::Contains(prefabPool->_spawned, instance)) {
            Ref<Transform> ref(instance);
            prefabPool->DespawnInstance(instance);
            auto it = PoolUtil::Find(_spawned, ref.Get());
            if (ref && it != _spawned.end()) _spawned.erase(it);
            PoolUtil::EraseDestroyed(_spawned);
            return;
        }
        if (PoolUtil::Contains(prefabPool->_despawned, instance)) {
            Log::Error(Text::Format(
                "SpawnPool {0}: {1} has already been despawned. You cannot despawn something "
                "more than once!",
                poolName, PoolUtil::NameOf(instance)));
            return;
        }
    }
    Log::Error(Text::Format("SpawnPool {0}: {1} not found in SpawnPool", poolName,
                            PoolUtil::NameOf(instance)));
}

void SpawnPool::Despawn(Transform* instance, Transform* parent) {
    if (instance != nullptr && parent != nullptr) PoolUtil::MoveUnder(instance, parent);
    Despawn(instance);
}

void SpawnPool::Despawn(Transform* instance, float seconds) {
    StartRoutine(DespawnAfter(instance, seconds, nullptr, false));
}

void SpawnPool::Despawn(Transform* instance, float seconds, Transform* parent) {
    StartRoutine(DespawnAfter(instance, seconds, parent, true));
}

Engine::Routine SpawnPool::DespawnAfter(Ref<Transform> instance, float seconds,
                                        Ref<Transform> parent, bool useParent) {
    while (seconds > 0) {
        co_await Engine::NextFrame();
        // Deactivated (or destroyed) meanwhile: somebody else took care of it.
        if (!instance || !instance->GetGameObject()->ActiveInHierarchy()) co_return;
        seconds -= Engine::Time::DeltaTime();
    }
    if (!instance) co_return;
    if (useParent)
        Despawn(instance.Get(), parent.Get());
    else
        Despawn(instance.Get());
}

void SpawnPool::DespawnAll() {
    SpawnedList spawnedNow = _spawned;
    for (const auto& instance : spawnedNow)
        if (instance) Despawn(instance.Get());
}

bool SpawnPool::IsSpawned(const Transform* instance) const {
    return PoolUtil::Contains(_spawned, instance);
}

void SpawnPool::EraseDestroyedSpawned() {
    PoolUtil::EraseDestroyed(_spawned);
    for (const auto& prefabPool : _prefabPools) prefabPool->EraseDestroyedSpawned();
}

// ---- Sounds and particles that despawn themselves

Engine::AudioSource* SpawnPool::Spawn(Engine::AudioSource* prefab, Vector3 pos, Quaternion rot,
                                      Transform* parent) {
    Engine::AudioSource* source = SpawnedComponent(prefab, pos, rot, parent);
    if (source == nullptr) return nullptr;
    source->Play();
    StartRoutine(ListenForAudioStop(source));
    return source;
}
Engine::AudioSource* SpawnPool::Spawn(Engine::AudioSource* prefab, Vector3 pos, Quaternion rot) {
    return Spawn(prefab, pos, rot, nullptr);
}
Engine::AudioSource* SpawnPool::Spawn(Engine::AudioSource* prefab) {
    return Spawn(prefab, Vector3{}, Quaternion::Identity(), nullptr);
}
Engine::AudioSource* SpawnPool::Spawn(Engine::AudioSource* prefab, Transform* parent) {
    return Spawn(prefab, Vector3{}, Quaternion::Identity(), parent);
}

Engine::Routine SpawnPool::ListenForAudioStop(Ref<Engine::AudioSource> source) {
    co_await Engine::NextFrame();
    while (source && source->IsPlaying()) co_await Engine::NextFrame();
    if (!source) co_return;
    if (!source->GetGameObject()->ActiveInHierarchy()) {
        source->Stop();
        co_return;
    }
    Despawn(source->GetTransform());
}

void SpawnPool::StartParticles(Engine::Component* component, IPooledParticleSystem* particles) {
    StartRoutine(ListenForEmitDespawn(component, particles));
}

Engine::Routine SpawnPool::ListenForEmitDespawn(Ref<Engine::Component> component,
                                                IPooledParticleSystem* particles) {
    co_await Engine::WaitForSeconds(particles->StartDelayConstantMax() + 0.25);
    while (component && particles->IsAlive(true) && component->GetGameObject()->ActiveInHierarchy())
        co_await Engine::NextFrame();
    if (!component || !component->GetGameObject()->ActiveInHierarchy()) co_return;
    Despawn(component->GetTransform());
    if (component) particles->Clear(true);
}

// ---- Template pools

std::shared_ptr<PrefabPool> SpawnPool::CreatePrefabPool(std::shared_ptr<PrefabPool> prefabPool) {
    if (prefabPool == nullptr) return nullptr;
    if (!prefabPool->prefabGO && prefabPool->prefab) prefabPool->inspectorInstanceConstructor();
    if (!prefabPool->prefabGO) {
        LogNullPrefab("null");
        return nullptr;
    }
    GameObject* prefabGO = prefabPool->prefabGO.Get();
    // A second template of the same name would make the name lookups ambiguous; refused the same
    // way, before anything changes.
    if (FindPrefabPool(prefabGO, true) != nullptr || prefabs.ContainsKey(prefabGO->Name()))
        throw PellimorneFrameworkException(Text::Format(
            "Prefab '{0}' is already in  SpawnPool '{1}'. Prefabs can be in more than 1 SpawnPool "
            "but cannot be in the same SpawnPool twice.",
            prefabGO->Name() + " (" + std::string(prefabGO->GetTypeInfo().fullName) + ")",
            poolName));

    prefabPool->spawnPool = this;
    prefabPool->m_prefabName = prefabGO->Name();
    _prefabPools.push_back(prefabPool);
    prefabs._Add(prefabPool->m_prefabName, prefabPool->prefab.Get());
    prefabPool->OnCreatePool();
    prefabPool->PreloadInstances();
    return prefabPool;
}

void SpawnPool::DestroyPrefabPool(std::string_view prefabPoolName) {
    for (auto it = _prefabPools.begin(); it != _prefabPools.end(); ++it) {
        if ((*it)->m_prefabName != prefabPoolName) continue;
        std::shared_ptr<PrefabPool> prefabPool = *it;
        _prefabPools.erase(it);
        prefabs._Remove(prefabPoolName);
        std::erase_if(_spawned, [&](const Ref<Transform>& t) {
            return t.IsNull() || PoolUtil::Contains(prefabPool->_spawned, t.Get());
        });
        prefabPool->SelfDestruct();
        return;
    }
}

bool SpawnPool::HasPrefabPool(std::string_view prefabPoolName) const {
    return prefabs.ContainsKey(prefabPoolName);
}

std::shared_ptr<PrefabPool> SpawnPool::FindPrefabPool(const GameObject* prefab,
                                                      bool logMissing) const {
    for (const auto& prefabPool : _prefabPools) {
        if (!prefabPool->prefabGO) {
            if (logMissing)
                Log::Error(Text::Format("SpawnPool {0}: PrefabPool.prefabGO is null", poolName));
            continue;
        }
        if (prefab != nullptr && prefabPool->prefabGO.Get() == prefab) return prefabPool;
    }
    return nullptr;
}

std::shared_ptr<PrefabPool> SpawnPool::GetPrefabPool(const Transform* prefab) const {
    return GetPrefabPool(prefab != nullptr ? prefab->GetGameObject() : nullptr);
}

std::shared_ptr<PrefabPool> SpawnPool::GetPrefabPool(const GameObject* prefab) const {
    return FindPrefabPool(prefab, true);
}

Transform* SpawnPool::GetPrefab(std::string_view prefabName) const {
    Transform* prefab = nullptr;
    prefabs.TryGetValue(prefabName, prefab);
    return prefab;
}

Transform* SpawnPool::GetPrefab(const Transform* instance) const {
    for (const auto& prefabPool : _prefabPools)
        if (prefabPool->Contains(instance)) return prefabPool->prefab.Get();
    return nullptr;
}

GameObject* SpawnPool::GetPrefab(const GameObject* instance) const {
    Transform* prefab = GetPrefab(instance != nullptr ? instance->GetTransform() : nullptr);
    return prefab != nullptr ? prefab->GetGameObject() : nullptr;
}

std::map<std::string, std::shared_ptr<PrefabPool>> SpawnPool::prefabPools() const {
    std::map<std::string, std::shared_ptr<PrefabPool>> byName;
    for (const auto& prefabPool : _prefabPools) byName[prefabPool->m_prefabName] = prefabPool;
    return byName;
}

void SpawnPool::Add(Transform* instance, std::string_view prefabName, bool despawn, bool parent) {
    if (instance == nullptr) return;
    for (const auto& prefabPool : _prefabPools) {
        if (!prefabPool->prefabGO) {
            Log::Error("Unexpected Error: PrefabPool.prefabGO is null");
            return;
        }
        if (prefabPool->prefabGO->Name() != prefabName) continue;
        prefabPool->AddUnpooled(instance->GetGameObject(), despawn);
        if (parent) PoolUtil::MoveUnder(instance, prefabPool->RootContainer.Get());
        if (!despawn) _spawned.push_back(instance);
        return;
    }
    Log::Error(Text::Format("SpawnPool {0}: PrefabPool {1} not found.", poolName, prefabName));
}

GameObject* SpawnPool::InstantiatePrefab(GameObject* prefab, Vector3 pos, Quaternion rot) {
    if (instantiateDelegates) return instantiateDelegates(prefab, pos, rot);
    return InstanceHandler::InstantiatePrefab(prefab, pos, rot);
}

void SpawnPool::DestroyInstance(GameObject* instance) {
    if (destroyDelegates) {
        destroyDelegates(instance);
        return;
    }
    InstanceHandler::DestroyInstance(instance);
}

// ---- The spawned instances as a read-only list

Transform* SpawnPool::operator[](int index) const {
    return _spawned.at(static_cast<size_t>(index)).Get();
}

std::string SpawnPool::ToString() const {
    std::string text;
    for (const auto& instance : _spawned) {
        if (!text.empty()) text += ", ";
        text += PoolUtil::NameOf(instance.Get());
    }
    return text;
}

void SpawnPool::Serialize(Engine::Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("poolName", poolName);
    ar.Value("matchPoolScale", matchPoolScale);
    ar.Value("matchPoolLayer", matchPoolLayer);
    ar.Value("dontReparent", dontReparent);
    ar.Value("_dontDestroyOnLoad", _dontDestroyOnLoad);
    ar.Value("logMessages", logMessages);
    ar.Value("maxParticleDespawnTime", maxParticleDespawnTime);
    size_t count = _perPrefabPoolOptions.size();
    if (!ar.BeginArray("_perPrefabPoolOptions", count)) return;
    if (ar.IsReading()) {
        _perPrefabPoolOptions.clear();
        for (size_t i = 0; i < count; ++i)
            _perPrefabPoolOptions.push_back(std::make_shared<PrefabPool>());
    }
    for (size_t i = 0; i < count; ++i) {
        ar.BeginElement(i);
        if (_perPrefabPoolOptions[i] != nullptr) {
            _perPrefabPoolOptions[i]->Serialize(ar);
        } else {
            PrefabPool blank;
            blank.Serialize(ar);
        }
        ar.EndElement();
    }
    ar.EndArray();
}

}  // namespace Gorsewick
