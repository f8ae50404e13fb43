#pragma once

#include <cstdint>

#include "framework/core/PellimorneFrameworkEventArgs.h"

namespace Pellimorne::Framework {

// Event arguments with the id the event pool dispatches on.
class BaseEventArgs : public PellimorneFrameworkEventArgs {
public:
    virtual int32_t Id() const = 0;
};

}  // namespace Pellimorne::Framework
