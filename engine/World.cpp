/*
 * Drives behaviours through their life cycle: Awake and OnEnable when their object is active,
 * Start before the frame callbacks, then OnDisable and OnDestroy. Registration appends to one list
 * that the frame passes walk by index; removal leaves a null entry, and Compact closes the gaps
 * once no pass is running. Starts and destructions are queued, and RunStarts and RunDestroys work
 * the queues off. Callbacks can re-enter these methods, so flags are set before a callback runs
 * and state is checked again after it.
 */
#include "engine/World.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/EngineContextState.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace Engine {

namespace {
// Slot and generation identify the object without dereferencing the pointer, which may dangle by
// the time the entry is due.
struct DelayedDestroy {
    Object* object;
    uint32_t slot, generation;
    double due;
};
}  // namespace

struct WorldState {
    std::vector<Behaviour*> behaviours;  // null entries are removed ones, compacted between passes
    size_t removed = 0;
    // Above zero while a pass is running, nested ones included; Compact then leaves the list
    // alone, so the indices of outer loops stay valid.
    int passDepth = 0;
    // Starts at 1 so that RunStarts can sort behaviours that are gone as 0.
    uint64_t nextOrder = 1;
    std::vector<Ref<Behaviour>> pendingStart;
    std::vector<DelayedDestroy> pendingDestroy;
};
ENGINE_CONTEXT_STATE(WorldState);

namespace {
WorldState& W() {
    return *Context().world;
}

bool Alive(const DelayedDestroy& d) {
    return Object::Resolve(d.slot, d.generation) == d.object;
}

// Closes the gaps in place and keeps registration order. m_listIndex is not rewritten: after [A,
// null, C] becomes [A, C], C still holds 2, which is why Unregister verifies the slot and searches
// if it does not match.
void Compact() {
    WorldState& w = W();
    if (w.passDepth > 0 || w.removed == 0) return;
    size_t out = 0;
    for (Behaviour* b : w.behaviours) {
        if (b == nullptr) continue;
        w.behaviours[out++] = b;
    }
    w.behaviours.resize(out);
    w.removed = 0;
}

}  // namespace

void World::LogCallbackError(Behaviour& b, std::string_view what, std::string_view message) {
    std::string trace = "in ";
    trace += b.GetTypeInfo().name;
    trace += ".";
    trace += what;
    if (GameObject* g = b.GetGameObject()) {
        trace += " of \"";
        trace += g->Path();
        trace += "\"";
    }
    Debug::Write(LogType::Exception, message, trace);
}

void World::Call(Behaviour& b, void (Behaviour::*fn)(), std::string_view what) {
    try {
        (b.*fn)();
    } catch (const std::exception& e) {
        LogCallbackError(b, what, e.what());
    } catch (...) {
        LogCallbackError(b, what, "unknown exception");
    }
}

void World::Register(Behaviour& b) {
    WorldState& w = W();
    b.m_order = w.nextOrder++;
    b.m_listIndex = static_cast<int32_t>(w.behaviours.size());
    w.behaviours.push_back(&b);
}

void World::Unregister(Behaviour& b) {
    WorldState& w = W();
    if (b.m_listIndex >= 0 && static_cast<size_t>(b.m_listIndex) < w.behaviours.size() &&
        w.behaviours[b.m_listIndex] == &b) {
        w.behaviours[b.m_listIndex] = nullptr;
        ++w.removed;
    } else if (b.m_listIndex >= 0) {
        // Indices moved after a compaction; find it.
        auto it = std::find(w.behaviours.begin(), w.behaviours.end(), &b);
        if (it != w.behaviours.end()) {
            *it = nullptr;
            ++w.removed;
        }
    }
    b.m_listIndex = -1;
}

// m_startQueued prevents a second entry when a behaviour is toggled before RunStarts, and
// m_startCalled keeps Start from running twice.
void World::QueueStart(Behaviour& b) {
    if (b.m_startCalled || b.m_startQueued) return;
    b.m_startQueued = true;
    W().pendingStart.emplace_back(&b);
}

// The flag changes before OnEnable runs, so a callback that re-enters finds the work done, and
// OnEnable and OnDisable alternate.
void World::EnableBehaviour(Behaviour& b) {
    if (b.m_enableCalled) return;
    b.m_enableCalled = true;
    QueueStart(b);
    Call(b, &Behaviour::OnEnable, "OnEnable");
}

void World::DisableBehaviour(Behaviour& b) {
    if (!b.m_enableCalled) return;
    b.m_enableCalled = false;
    Call(b, &Behaviour::OnDisable, "OnDisable");
}

// A component on an inactive object is left for OnObjectBecameActive, which calls this again.
// Awake runs once, while enabling is repeated on later activations.
void World::OnComponentAdded(Component& component) {
    auto* b = ComponentCast<Behaviour>(&component);
    GameObject* g = component.GetGameObject();
    if (b == nullptr || g == nullptr || !g->ActiveInHierarchy()) return;
    if (!b->m_awakeCalled) {
        b->m_awakeCalled = true;
        Register(*b);
        Call(*b, &Behaviour::Awake, "Awake");
    }
    // Awake may have disabled the behaviour, marked it for destruction or deactivated its object,
    // so all three are checked after it.
    if (b->m_enabled && !b->m_destroyPending && g->ActiveInHierarchy()) EnableBehaviour(*b);
}

void World::OnObjectBecameActive(GameObject& object) {
    // Components may be added or removed by the callbacks; walk by index and re-check.
    for (size_t i = 0; i < object.Components().size(); ++i) {
        if (!object.ActiveInHierarchy()) return;
        OnComponentAdded(*object.Components()[i]);
    }
}

void World::OnObjectBecameInactive(GameObject& object) {
    for (size_t i = 0; i < object.Components().size(); ++i) {
        auto* b = ComponentCast<Behaviour>(object.Components()[i].get());
        if (b == nullptr) continue;
        RoutineScheduler::StopAllFor(b);
        DisableBehaviour(*b);
    }
}

// Before Awake the change needs no action, because OnComponentAdded reads m_enabled when the
// object becomes active.
void World::OnBehaviourEnabledChanged(Behaviour& b) {
    GameObject* g = b.GetGameObject();
    if (g == nullptr || !g->ActiveInHierarchy() || !b.m_awakeCalled) return;
    if (b.m_enabled)
        EnableBehaviour(b);
    else
        DisableBehaviour(b);
}

void World::RunStarts() {
    WorldState& w = W();
    // Starts may enable more behaviours; they start in the same pass.
    for (int round = 0; round < 64 && !w.pendingStart.empty(); ++round) {
        std::vector<Ref<Behaviour>> batch;
        // Starts queued by callbacks go to the emptied pendingStart and form the next round; after
        // 64 rounds the remainder waits for the next call.
        batch.swap(w.pendingStart);
        std::stable_sort(batch.begin(), batch.end(),
                         [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
                             Behaviour* pa = a.Get();
                             Behaviour* pb = b.Get();
                             return (pa ? pa->m_order : 0) < (pb ? pb->m_order : 0);
                         });
        ++w.passDepth;
        for (auto& r : batch) {
            Behaviour* b = r.Get();
            if (b == nullptr) continue;
            // Cleared before the checks, so a behaviour skipped here because it is inactive can be
            // queued again by its next enabling.
            b->m_startQueued = false;
            if (b->m_startCalled || b->m_destroyPending || !b->IsActiveAndEnabled()) continue;
            b->m_startCalled = true;
            Call(*b, &Behaviour::Start, "Start");
        }
        --w.passDepth;
    }
    Compact();
}

namespace {
// Visits behaviours in registration order. n is taken once, so those registered during the pass
// wait for the next one, while one disabled or marked by an earlier callback is skipped when its
// turn comes.
template <class F>
void ForEachRunning(F&& f) {
    WorldState& w = W();
    ++w.passDepth;
    const size_t n = w.behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = w.behaviours[i];
        if (b == nullptr || !b->IsActiveAndEnabled() || b->IsDestroyPending()) continue;
        f(*b);
    }
    --w.passDepth;
    Compact();
}
}  // namespace

void World::RunFixedUpdate() {
    ForEachRunning([](Behaviour& b) {
        // An enabled behaviour whose Start has not run yet gets no frame callback; SendPause,
        // SendFocus and SendQuit make no such check.
        if (b.m_startCalled) Call(b, &Behaviour::FixedUpdate, "FixedUpdate");
    });
}

void World::RunUpdate() {
    ForEachRunning([](Behaviour& b) {
        if (b.m_startCalled) Call(b, &Behaviour::Update, "Update");
    });
}

void World::RunLateUpdate() {
    ForEachRunning([](Behaviour& b) {
        if (b.m_startCalled) Call(b, &Behaviour::LateUpdate, "LateUpdate");
    });
}

void World::RunOnGUI() {
    ForEachRunning([](Behaviour& b) {
        if (b.m_startCalled) Call(b, &Behaviour::OnGUI, "OnGUI");
    });
}

void World::SendPause(bool paused) {
    ForEachRunning([paused](Behaviour& b) {
        try {
            b.OnApplicationPause(paused);
        } catch (const std::exception& e) {
            LogCallbackError(b, "OnApplicationPause", e.what());
        }
    });
}

void World::SendFocus(bool focused) {
    ForEachRunning([focused](Behaviour& b) {
        try {
            b.OnApplicationFocus(focused);
        } catch (const std::exception& e) {
            LogCallbackError(b, "OnApplicationFocus", e.what());
        }
    });
}

void World::SendQuit() {
    ForEachRunning(
        [](Behaviour& b) { Call(b, &Behaviour::OnApplicationQuit, "OnApplicationQuit"); });
}

void World::MarkForDestroy(Object* object, float delaySeconds) {
    if (object == nullptr) return;
    if (auto* t = dynamic_cast<Transform*>(object)) {
        (void)t;
        Debug::LogError(
            "Destroying the Transform of an object is not allowed; destroy the object instead.");
        return;
    }
    // An immediate request marks the whole subtree now, so passes skip it until RunDestroys
    // deletes it. With a delay the object runs on unmarked: asked at 10 s with delay 2, it is due
    // at 12 s.
    if (delaySeconds <= 0) {
        if (auto* g = dynamic_cast<GameObject*>(object)) {
            g->ForEachInHierarchy([](GameObject& node) {
                node.m_destroyPending = true;
                for (const auto& c : node.Components()) c->m_destroyPending = true;
            });
        } else if (auto* c = dynamic_cast<Component*>(object)) {
            c->m_destroyPending = true;
        }
    }
    W().pendingDestroy.push_back({object, object->SlotIndex(), object->Generation(),
                                  Time::TimeSinceStart() + std::max(0.0f, delaySeconds)});
}

void World::RunDestroys() {
    WorldState& w = W();
    if (w.pendingDestroy.empty()) return;
    const double now = Time::TimeSinceStart();
    std::vector<DelayedDestroy> due;
    std::vector<DelayedDestroy> later;
    for (const auto& d : w.pendingDestroy) {
        if (!Alive(d)) continue;
        (d.due <= now + 1e-9 ? due : later).push_back(d);
    }
    // The queue is replaced before anything is destroyed, so requests made by OnDestroy callbacks
    // are appended to it and wait for the next call.
    w.pendingDestroy.swap(later);
    // Asked again because an earlier entry may have destroyed this object, as with a parent and
    // child both queued or one object queued twice.
    for (const auto& d : due)
        if (Alive(d)) DestroyNow(d.object);
}

void World::TearDown(GameObject& object) {
    // OnDisable and OnDestroy for the whole subtree, parents first.
    object.m_destroyPending = true;
    // By index, since callbacks may add or remove components. Routines stop first, OnDisable comes
    // before OnDestroy, and a behaviour that never awoke gets no OnDestroy.
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Component* c = object.Components()[i].get();
        c->m_destroyPending = true;
        auto* b = ComponentCast<Behaviour>(c);
        if (b == nullptr) continue;
        RoutineScheduler::StopAllFor(b);
        DisableBehaviour(*b);
        if (b->m_awakeCalled) {
            Call(*b, &Behaviour::OnDestroy, "OnDestroy");
            Unregister(*b);
        }
    }
    for (size_t i = 0; i < object.Children().size(); ++i) TearDown(*object.Children()[i]);
}

void World::DestroyGameObjectNow(GameObject& object) {
    Ref<GameObject> ref(&object);
    TearDown(object);
    GameObject* g = ref.Get();
    if (g == nullptr) return;  // destroyed by its own callbacks
    // Ownership is moved out and the list entry erased before deletion, so the destructor runs
    // when the parent's list no longer holds the object.
    std::unique_ptr<GameObject> owned;
    if (GameObject* parent = g->m_parent) {
        auto& siblings = parent->m_children;
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            if (it->get() == g) {
                owned = std::move(*it);
                siblings.erase(it);
                break;
            }
        }
    } else if (Scene* scene = g->m_scene) {
        owned = scene->TakeRoot(g);
    }
    // A detached object is owned by whoever made it; only its callbacks run here.
    owned.reset();
}

void World::DestroyNow(Object* object) {
    if (object == nullptr) return;
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(*g);
        return;
    }
    auto* c = dynamic_cast<Component*>(object);
    if (c == nullptr) return;
    if (dynamic_cast<Transform*>(c) != nullptr) {
        Debug::LogError(
            "Destroying the Transform of an object is not allowed; destroy the object instead.");
        return;
    }
    GameObject* owner = c->GetGameObject();
    Ref<Component> ref(c);
    c->m_destroyPending = true;
    if (auto* b = ComponentCast<Behaviour>(c)) {
        RoutineScheduler::StopAllFor(b);
        DisableBehaviour(*b);
        if (b->m_awakeCalled) {
            Call(*b, &Behaviour::OnDestroy, "OnDestroy");
            Unregister(*b);
        }
    }
    // The callbacks may have destroyed the component; without an owner there is no list to remove
    // it from.
    if (ref.Get() == nullptr || owner == nullptr) return;
    c->OnDetaching();
    auto& list = owner->m_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            // gone deletes the component at the end of this block, after its entry has left the
            // list.
            std::unique_ptr<Component> gone = std::move(*it);
            list.erase(it);
            break;
        }
    }
}

size_t World::BehaviourCount() {
    return W().behaviours.size() - W().removed;
}

}  // namespace Engine
