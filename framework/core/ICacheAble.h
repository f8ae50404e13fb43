#pragma once

namespace Pellimorne::Framework::ObjectPool {

// An item of ObjectPool<T>: it resets itself on return and knows whether it lies in the pool.
class ICacheAble {
public:
    virtual ~ICacheAble() = default;
    virtual void OnCacheReset() = 0;
    virtual bool CacheFlag() const = 0;
    virtual void SetCacheFlag(bool value) = 0;
};

}  // namespace Pellimorne::Framework::ObjectPool
