#pragma once

#include <cstdint>
#include <string>

namespace Pellimorne::Framework::UI {

// A nested component that its owning window initialises with the owner's event key and an index,
// and disposes with the owner.
class UILifeCycleInterface {
public:
    virtual ~UILifeCycleInterface() = default;
    virtual void Init(const std::string& UIEventKey, int32_t id) = 0;
    virtual void Dispose() = 0;
};

}  // namespace Pellimorne::Framework::UI
