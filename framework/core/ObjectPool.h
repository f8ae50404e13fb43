#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/ICacheAble.h"
#include "framework/core/ICountObserverAble.h"
#include "framework/core/Singleton.h"

namespace Pellimorne::Framework::ObjectPool {

// One last-in first-out pool per item class, with optional limits on how many items it caches and
// how many it may ever create. Items know whether they lie in the pool, so one returned twice is
// refused. An item the pool does not keep stays with the caller, who may go on using it or delete
// it.
template <class T>
class ObjectPool : public Singleton<ObjectPool<T>>, public ICountObserverAble {
public:
    // Caches up to initCount new items (no more than maxCount when that is positive).
    void Init(int32_t maxCount, int32_t initCount) {
        if (maxCount > 0 && initCount > maxCount) initCount = maxCount;
        SetMaxCacheCount(maxCount);
        while (CurrentCount() < initCount) {
            T* t = new T();
            if (!Recycle(t)) {
                delete t;
                break;
            }
        }
    }

    // The last item returned, or a new one within the creation limit; null past the limit.
    T* Spawn() {
        if (m_cacheStack && !m_cacheStack->empty()) {
            T* t = m_cacheStack->back();
            m_cacheStack->pop_back();
            t->SetCacheFlag(false);
            return t;
        }
        if (m_maxCreateCount != 0) {
            if (m_maxCreateCount < 0 || m_createCount >= m_maxCreateCount) return nullptr;
        }
        ++m_createCount;
        T* t = new T();
        t->SetCacheFlag(false);
        return t;
    }

    // True when the item was cached. A full cache resets the item and refuses it: it stays the
    // caller's.
    bool Recycle(T* t) {
        if (t == nullptr || t->CacheFlag()) return false;
        if (!m_cacheStack) {
            m_cacheStack = std::make_unique<std::vector<T*>>();
        } else if (m_maxCount > 0 && static_cast<int32_t>(m_cacheStack->size()) >= m_maxCount) {
            t->OnCacheReset();
            return false;
        }
        t->SetCacheFlag(true);
        t->OnCacheReset();
        m_cacheStack->push_back(t);
        return true;
    }

    int32_t CurrentCount() const override {
        return m_cacheStack ? static_cast<int32_t>(m_cacheStack->size()) : 0;
    }

    int32_t MaxCacheCount() const { return m_maxCount; }
    void SetMaxCacheCount(int32_t value) {
        m_maxCount = value;
        if (m_cacheStack && m_maxCount > 0) {
            while (static_cast<int32_t>(m_cacheStack->size()) > m_maxCount) {
                delete m_cacheStack->back();
                m_cacheStack->pop_back();
            }
        }
    }

    int32_t MaxCreateCount() const { return m_maxCreateCount; }
    void SetMaxCreateCount(int32_t value) { m_maxCreateCount = value; }

private:
    std::unique_ptr<std::vector<T*>> m_cacheStack;
    int32_t m_maxCount = 0;
    int32_t m_maxCreateCount = 0;
    int32_t m_createCount = 0;
};

}  // namespace Pellimorne::Framework::ObjectPool
