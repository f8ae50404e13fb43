#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/TypeInfo.h"

namespace Pellimorne::Framework::Fsm {

// What every state machine answers, whatever its owner class.
class FsmBase {
public:
    virtual ~FsmBase() = default;

    const std::string& Name() const { return m_Name; }
    // The owner class's full name, followed by "." and the name when the name is not empty.
    std::string FullName() const;

    virtual const Engine::TypeInfo* OwnerType() const = 0;
    virtual int32_t FsmStateCount() const = 0;
    virtual bool IsRunning() const = 0;
    virtual bool IsDestroyed() const = 0;
    // The current state's class full name; empty when none.
    virtual std::string_view CurrentStateName() const = 0;
    virtual float CurrentStateTime() const = 0;
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void Shutdown() = 0;

    // Moves on each time the machine is made or destroyed (machines are pooled and reused).
    uint64_t Generation() const { return m_Generation; }

protected:
    void SetName(std::string_view name) { m_Name = name; }
    std::string m_Name;
    uint64_t m_Generation = 0;
};

}  // namespace Pellimorne::Framework::Fsm
