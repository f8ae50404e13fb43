/*
 * Lets callers read an object's current count without knowing its concrete class.
 */
#pragma once

#include <cstdint>

namespace Pellimorne::Framework::ObjectPool {

class ICountObserverAble {
public:
    virtual ~ICountObserverAble() = default;
    virtual int32_t CurrentCount() const = 0;
};

}  // namespace Pellimorne::Framework::ObjectPool
