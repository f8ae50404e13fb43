#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/TypeInfo.h"

// Names a module interface, which callers use to ask the registry for a module:
//   class ITimerManager { PELLI_INTERFACE(ITimerManager,
//   "Pellimorne.Framework.Timer.ITimerManager") ... };
#define PELLI_INTERFACE(Type, FullName)                        \
public:                                                        \
    using InterfaceSelf = Type;                                \
    static const ::Engine::TypeInfo& StaticType() {            \
        static const ::Engine::TypeInfo info{FullName, #Type}; \
        return info;                                           \
    }                                                          \
                                                               \
private:

namespace Pellimorne::Framework {

// True for a type declared with PELLI_INTERFACE (not for the classes that implement it).
template <class T>
constexpr bool IsFrameworkInterface() {
    if constexpr (requires { typename T::InterfaceSelf; }) {
        return std::is_same_v<typename T::InterfaceSelf, T>;
    } else {
        return false;
    }
}

// Base of every framework module: its place in the module list, whether it takes per-frame
// updates, the frame tick and the shutdown at app end.
class PellimorneFrameworkModule {
    PELLI_TYPE_ROOT(PellimorneFrameworkModule, "Pellimorne.Framework.PellimorneFrameworkModule")
public:
    virtual ~PellimorneFrameworkModule() = default;

    virtual int32_t Priority() const { return -888; }
    virtual bool NeedUpdate() const { return false; }
    // elapseSeconds: scaled game time; realElapseSeconds: unscaled real time.
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void Shutdown() = 0;
};

}  // namespace Pellimorne::Framework
