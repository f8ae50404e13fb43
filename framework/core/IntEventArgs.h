/*
 * Pooled event arguments carrying one integer: Create takes an object from the reference pool and
 * fills it, and Release gives it back.
 */
#pragma once

#include <cstdint>

#include "framework/core/PellimorneFrameworkEventArgs.h"
#include "framework/core/ReferencePool.h"

namespace Pellimorne::Framework::Event {

class IntEventArgs : public PellimorneFrameworkEventArgs {
public:
    IntEventArgs() = default;
    explicit IntEventArgs(int32_t arg) : IntArg(arg) {}
    static IntEventArgs* Create(int32_t intArg) {
        IntEventArgs* e = ReferencePool::Acquire<IntEventArgs>();
        e->IntArg = intArg;
        return e;
    }
    static void Release(IntEventArgs* intArg) { ReferencePool::Release(intArg); }
    // Zeroing here keeps one event's value from showing up in the next use of the object.
    void Clear() override { IntArg = 0; }
    int32_t IntArg = 0;
};

}  // namespace Pellimorne::Framework::Event
