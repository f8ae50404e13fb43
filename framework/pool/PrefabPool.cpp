#include "framework/pool/PrefabPool.h"

#include <algorithm>
#include <any>

#include "framework/core/Log.h"
#include "framework/core/PellimorneFrameworkException.h"
#include "framework/core/UtilityNumber.h"
#include "framework/core/UtilityText.h"
#include "framework/pool/DefaultPoolStrategy.h"
#include "framework/pool/PoolManager.h"
#include "framework/pool/PoolUtil.h"
#include "framework/pool/SpawnPool.h"
#include "framework/pool/UIPoolStrategy.h"

namespace Gorsewick {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;
using FrameworkLog = Pellimorne::Framework::Log;
using Pellimorne::Framework::PellimorneFrameworkException;
using Pellimorne::Framework::ObjectPool::DefaultPoolStrategy;
using Pellimorne::Framework::ObjectPool::UIPoolStrategy;
using Pellimorne::Framework::Utility::Number;
using Pellimorne::Framework::Utility::Text;

namespace {

void DestroyThrough(SpawnPool* owner, GameObject* instance) {
    if (owner != nullptr)
        owner->DestroyInstance(instance);
    else
        InstanceHandler::DestroyInstance(instance);
}

void StopRoutine(Engine::RoutineHandle& handle) {
    if (auto state = handle.State()) Engine::RoutineScheduler::Stop(state);
    handle = {};
}

}  // namespace

PrefabPool::PrefabPool(Transform* prefab)
    : prefab(prefab), prefabGO(prefab != nullptr ? prefab->GetGameObject() : nullptr) {
    if (prefabGO) m_prefabName = prefabGO->Name();
}

PrefabPool::~PrefabPool() {
    StopRoutine(m_preloadRoutine);
    StopRoutine(m_cullingRoutine);
}

void PrefabPool::inspectorInstanceConstructor() {
    prefabGO = prefab ? prefab->GetGameObject() : nullptr;
    if (prefabGO) m_prefabName = prefabGO->Name();
    _spawned.clear();
    _despawned.clear();
}

PrefabPool::IGameObjectPoolStrategy* PrefabPool::Strategy() {
    if (m_strategy == nullptr) m_strategy = DefaultPoolStrategy::Instance();
    return m_strategy;
}

bool PrefabPool::logMessages() const {
    if (forceLoggingSilent) return false;
    if (SpawnPool* owner = spawnPool.Get(); owner != nullptr && owner->logMessages) return true;
    return _logMessages;
}

std::string PrefabPool::OwnerName() const {
    SpawnPool* owner = spawnPool.Get();
    return owner != nullptr ? owner->poolName : std::string();
}

void PrefabPool::OnCreatePool() {
    SpawnPool* owner = spawnPool.Get();
    GameObject* container = GameObject::Create(m_prefabName);
    RootContainer = container->GetTransform();
    if (owner != nullptr) container->GetTransform()->SetParent(owner->group.Get());
    Strategy()->ProcessRootContainer(container);
}

void PrefabPool::EraseDestroyedSpawned() {
    // Instances destroyed from outside while spawned are forgotten, so they count against no
    // limit and are never handed out again.
    PoolUtil::EraseDestroyed(_spawned);
}

Transform* PrefabPool::SpawnInstance(Vector3 pos, Quaternion rot) {
    EraseDestroyedSpawned();
    if (limitInstances && limitFIFO && !_spawned.empty() &&
        static_cast<int>(_spawned.size()) >= limitAmount) {
        Ref<Transform> firstIn = _spawned.front();
        DespawnInstance(firstIn.Get());
        if (SpawnPool* owner = spawnPool.Get()) {
            auto it = PoolUtil::Find(owner->_spawned, firstIn.Get());
            if (it != owner->_spawned.end()) owner->_spawned.erase(it);
        }
    }

    Transform* inst = nullptr;
    if (_despawned.empty()) {
        inst = SpawnNew(pos, rot);
    } else {
        Ref<Transform> reused = _despawned.front();
        _despawned.erase(_despawned.begin());
        // Dropped from the lists before raising, so the pool stays usable.
        if (!reused)
            throw PellimorneFrameworkException(
                "Make sure you didn't delete a despawned instance directly.");
        _spawned.push_back(reused);
        inst = reused.Get();
        inst->SetPosition(pos);
        inst->SetRotation(rot);
        inst->GetGameObject()->SetActive(true);
        if (!reused) {  // destroyed by its own wake-up
            EraseDestroyedSpawned();
            return nullptr;
        }
    }

    if (inst == nullptr) return nullptr;
    Strategy()->OnSpawn(inst->GetGameObject());
    return inst;
}

Transform* PrefabPool::SpawnNew() {
    return SpawnNew(Vector3{}, Quaternion::Identity());
}

Transform* PrefabPool::SpawnNew(Vector3 pos, Quaternion rot) {
    if (limitInstances && totalCount() >= limitAmount) return nullptr;
    SpawnPool* owner = spawnPool.Get();
    if (owner == nullptr) return nullptr;
    if (!prefabGO) {
        FrameworkLog::Error(
            Text::Format("SpawnPool {0} ({1}): Prefab cannot be null.", owner->poolName, "null"));
        return nullptr;
    }
    if (Transform* g = owner->group.Get()) {
        if (pos == Vector3{}) pos = g->Position();
        if (rot == Quaternion::Identity()) rot = g->Rotation();
    }

    GameObject* instGO = owner->InstantiatePrefab(prefabGO.Get(), pos, rot);
    if (instGO == nullptr) return nullptr;
    Transform* inst = instGO->GetTransform();
    NameInstance(instGO);
    if (!owner->dontReparent) PoolUtil::MoveUnder(inst, RootContainer.Get());
    if (owner->matchPoolScale) inst->SetLocalScale(Vector3{1, 1, 1});
    if (owner->matchPoolLayer)
        UIPoolStrategy::SetGameObjectLayer(instGO, owner->GetGameObject()->Layer());
    _spawned.push_back(inst);
    return inst;
}

void PrefabPool::NameInstance(GameObject* instance) {
    if (needRename)
        instance->SetName(PoolUtil::RemoveAll(instance->Name(), "(Clone)"));
    else
        instance->SetName(instance->Name() + Number::ToString(int32_t{totalCount() + 1}, "#000"));
}

bool PrefabPool::DespawnInstance(Transform* xform) {
    return DespawnInstance(xform, true);
}

bool PrefabPool::DespawnInstance(Transform* xform, bool sendEventMessage) {
    if (xform == nullptr) return true;
    Ref<Transform> ref(xform);
    auto it = PoolUtil::Find(_spawned, xform);
    if (it != _spawned.end()) _spawned.erase(it);
    if (!PoolUtil::Contains(_despawned, xform)) _despawned.push_back(ref);

    SpawnPool* owner = spawnPool.Get();
    if (sendEventMessage)
        xform->GetGameObject()->BroadcastMessage("OnDespawned", std::any(owner),
                                                 Engine::SendMessageOptions::DontRequireReceiver);
    if (!ref) {
        // A receiver destroyed it.
        PoolUtil::EraseDestroyed(_despawned);
        return true;
    }
    Strategy()->OnRecycle(xform->GetGameObject());
    xform->GetGameObject()->SetActive(false);
    xform->SetParent(RootContainer.Get(), true);

    if (!cullingActive && cullDespawned && totalCount() > cullAbove) {
        cullingActive = true;
        StartRoutineOnOwner(CullDespawned(shared_from_this()), m_cullingRoutine);
        if (!m_cullingRoutine.IsRunning()) cullingActive = false;
    }
    return true;
}

void PrefabPool::PreloadInstances() {
    if (_preloaded) return;
    _preloaded = true;
    if (!prefabGO) {
        FrameworkLog::Error(
            Text::Format("SpawnPool {0} ({1}): Prefab cannot be null.", OwnerName(), "null"));
        return;
    }
    if (limitInstances && preloadAmount > limitAmount) preloadAmount = limitAmount;

    if (preloadTime) {
        if (preloadFrames > preloadAmount) preloadFrames = preloadAmount;
        StartRoutineOnOwner(PreloadOverTime(shared_from_this()), m_preloadRoutine);
        return;
    }

    forceLoggingSilent = true;
    while (totalCount() < preloadAmount) {
        Transform* inst = SpawnNew();
        if (inst == nullptr) break;  // nothing can be made; do not spin
        DespawnInstance(inst, false);
    }
    forceLoggingSilent = false;
}

Engine::Routine PrefabPool::PreloadOverTime(std::shared_ptr<PrefabPool> keepAlive) {
    co_await Engine::WaitForSeconds(preloadDelay);
    const int amount = preloadAmount - totalCount();
    if (amount < 1) co_return;
    const int frames = std::max(1, preloadFrames);
    const int perFrame = amount / frames;
    const int remainder = amount % frames;
    forceLoggingSilent = true;
    for (int i = 0; i < frames; ++i) {
        const int count = perFrame + (i == frames - 1 ? remainder : 0);
        for (int n = 0; n < count; ++n) {
            Transform* inst = SpawnNew();
            if (inst != nullptr) DespawnInstance(inst, false);
        }
        co_await Engine::NextFrame();
        if (totalCount() > preloadAmount) break;
    }
    forceLoggingSilent = false;
    (void)keepAlive;
}

Engine::Routine PrefabPool::CullDespawned(std::shared_ptr<PrefabPool> keepAlive) {
    // Clears the flag when the routine is stopped early (its group deactivated), so that a later
    // despawn can start culling again.
    struct FlagReset {
        PrefabPool* pool;
        ~FlagReset() {
            if (pool != nullptr) pool->cullingActive = false;
        }
    } reset{this};

    co_await Engine::WaitForSeconds(cullDelay);
    EraseDestroyedSpawned();
    while (totalCount() > cullAbove) {
        for (int i = 0; i < cullMaxPerPass; ++i) {
            if (totalCount() <= cullAbove) break;
            if (_despawned.empty()) break;  // the surplus is spawned and waits to be despawned
            Ref<Transform> inst = _despawned.front();
            _despawned.erase(_despawned.begin());
            if (inst) DestroyThrough(spawnPool.Get(), inst->GetGameObject());
        }
        co_await Engine::WaitForSeconds(cullDelay);
        EraseDestroyedSpawned();
    }
    reset.pool = nullptr;
    cullingActive = false;
    co_await Engine::NextFrame();
    (void)keepAlive;
}

void PrefabPool::StartRoutineOnOwner(Engine::Routine routine, Engine::RoutineHandle& handle) {
    if (SpawnPool* owner = spawnPool.Get()) handle = owner->StartRoutine(std::move(routine));
}

void PrefabPool::AddUnpooled(GameObject* inst, bool despawn) {
    if (inst == nullptr) return;
    NameInstance(inst);
    if (despawn) {
        inst->SetActive(false);
        _despawned.push_back(inst->GetTransform());
    } else {
        _spawned.push_back(inst->GetTransform());
    }
}

bool PrefabPool::Contains(const Transform* transform) const {
    if (!prefabGO)
        FrameworkLog::Error(
            Text::Format("SpawnPool {0}: PrefabPool.prefabGO is null", OwnerName()));
    return PoolUtil::Contains(_spawned, transform) || PoolUtil::Contains(_despawned, transform);
}

void PrefabPool::SelfDestruct() {
    StopRoutine(m_preloadRoutine);
    StopRoutine(m_cullingRoutine);
    cullingActive = false;
    SpawnPool* owner = spawnPool.Get();
    TransformList despawnedNow, spawnedNow;
    despawnedNow.swap(_despawned);
    spawnedNow.swap(_spawned);
    for (const auto& inst : despawnedNow)
        if (inst) DestroyThrough(owner, inst->GetGameObject());
    for (const auto& inst : spawnedNow)
        if (inst) DestroyThrough(owner, inst->GetGameObject());
    if (RootContainer) Engine::Destroy(RootContainer->GetGameObject());
    RootContainer = nullptr;
    prefab = nullptr;
    prefabGO = nullptr;
    spawnPool = nullptr;
}

void PrefabPool::Log(const std::string& s) {
    PoolManager::Log("[PrefabPool]" + s);
}

void PrefabPool::Serialize(Engine::Archive& ar) {
    ar.Value("prefab", prefab);
    ar.Value("needRename", needRename);
    ar.Value("preloadAmount", preloadAmount);
    ar.Value("preloadTime", preloadTime);
    ar.Value("preloadFrames", preloadFrames);
    ar.Value("preloadDelay", preloadDelay);
    ar.Value("limitInstances", limitInstances);
    ar.Value("limitAmount", limitAmount);
    ar.Value("limitFIFO", limitFIFO);
    ar.Value("cullDespawned", cullDespawned);
    ar.Value("cullAbove", cullAbove);
    ar.Value("cullDelay", cullDelay);
    ar.Value("cullMaxPerPass", cullMaxPerPass);
    ar.Value("_logMessages", _logMessages);
}

}  // namespace Gorsewick
