#pragma once

#include "framework/core/EventArgs.h"
#include "framework/core/IReference.h"

namespace Pellimorne::Framework {

// Event arguments that can live in the reference pool.
class PellimorneFrameworkEventArgs : public EventArgs, public IReference {
public:
    void Clear() override = 0;
};

}  // namespace Pellimorne::Framework
