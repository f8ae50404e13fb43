#pragma once

#include <any>
#include <cstdint>

#include "engine/Delegate.h"

namespace Pellimorne::Framework {

// Base of every event-argument class.
class EventArgs {
public:
    virtual ~EventArgs() = default;
};

// A handler of an event with arguments of class T: (sender, arguments). Two handlers are equal
// when they call the same member function on the same object.
template <class T>
using EventHandler = Engine::Delegate<void(const std::any& sender, T* e)>;

}  // namespace Pellimorne::Framework
