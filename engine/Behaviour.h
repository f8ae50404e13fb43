#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace Engine {

// A component with the engine's life-cycle callbacks. The engine calls them in this order:
// Awake and OnEnable when the object is active in the hierarchy (Awake once), Start before the
// first Update after that, then every frame FixedUpdate, Update, LateUpdate and OnGUI, and at the
// end OnDisable and OnDestroy. An exception that leaves a callback is logged and the frame goes on.
class Behaviour : public Component {
    PELLI_TYPE(Behaviour, "Engine.Behaviour")
public:
    Behaviour() = default;
    ~Behaviour() override;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Routines run their first step at once and stop with their owner (destroyed or deactivated).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}

    void Serialize(Archive& ar) override;

private:
    friend class World;
    friend class GameObject;
    bool m_enabled = true;
    bool m_awakeCalled = false;
    bool m_enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool m_startCalled = false;
    bool m_startQueued = false;
    uint64_t m_order = 0;      // registration order: the order of every per-frame pass
    int32_t m_listIndex = -1;  // index in the world's behaviour list
};

}  // namespace Engine
