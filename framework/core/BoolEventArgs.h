/*
 * Carries one bool to event handlers; Clear() puts it back to false, the value a
 * default-constructed instance also starts with.
 */
#pragma once

#include <cstdint>

#include "framework/core/PellimorneFrameworkEventArgs.h"

namespace Pellimorne::Framework::Event {

// A pause or focus state.
class BoolEventArgs : public PellimorneFrameworkEventArgs {
public:
    BoolEventArgs() = default;
    explicit BoolEventArgs(bool isTrue) : IsTrue(isTrue) {}
    void Clear() override { IsTrue = false; }
    bool IsTrue = false;
};

}  // namespace Pellimorne::Framework::Event
