/*
 * Pooled event arguments carrying two integers: Create takes an object from the reference pool and
 * sets both values, and Release gives it back.
 */
#pragma once

#include <cstdint>

#include "framework/core/PellimorneFrameworkEventArgs.h"
#include "framework/core/ReferencePool.h"

namespace Pellimorne::Framework::Event {

class IntIntEventArgs : public PellimorneFrameworkEventArgs {
public:
    IntIntEventArgs() = default;
    IntIntEventArgs(int32_t arg, int32_t arg2) : IntArg(arg), IntArg2(arg2) {}
    static IntIntEventArgs* Create(int32_t intArg, int32_t intArg2) {
        IntIntEventArgs* e = ReferencePool::Acquire<IntIntEventArgs>();
        e->IntArg = intArg;
        e->IntArg2 = intArg2;
        return e;
    }
    static void Release(IntIntEventArgs* intArg) { ReferencePool::Release(intArg); }
    // Both fields must be reset, and a field added later belongs here too, or its old value
    // outlives the pooling.
    void Clear() override {
        IntArg = 0;
        IntArg2 = 0;
    }
    int32_t IntArg = 0;
    int32_t IntArg2 = 0;
};

}  // namespace Pellimorne::Framework::Event
