/*
 * Links a component's enabled state and routines to the world and the routine scheduler, so both
 * are told when it changes or dies.
 */
#include "engine/Behaviour.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneChanges.h"
#include "engine/World.h"

namespace Engine {

Behaviour::~Behaviour() {
    // A negative index means the world's list does not hold this behaviour.
    if (m_listIndex >= 0) World::Unregister(*this);
    RoutineScheduler::StopAllFor(this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    // Stored before the world is told, so IsActiveAndEnabled() already reflects the new value
    // there.
    m_enabled = enabled;
    SceneChanges::Mark();
    World::OnBehaviourEnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
    const GameObject* g = GetGameObject();
    return m_enabled && g != nullptr && g->ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    const GameObject* g = GetGameObject();
    // A disabled behaviour may still start routines; only its object's active state and a pending
    // destroy matter.
    if (g == nullptr || !g->ActiveInHierarchy() || IsDestroyPending()) {
        Debug::LogError("Routine couldn't be started because the game object '" +
                        (g ? g->Name() : std::string()) + "' is inactive!");
        return {};
    }
    return RoutineHandle(routine.Start(this));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (auto s = handle.State()) RoutineScheduler::Stop(s);
}

void Behaviour::StopAllRoutines() {
    RoutineScheduler::StopAllFor(this);
}

void Behaviour::Serialize(Archive& ar) {
    if (ar.IsReading()) SceneChanges::Mark();
    // Writes the field directly, so loading does not notify the world as SetEnabled() does.
    ar.Value("enabled", m_enabled);
}

}  // namespace Engine
