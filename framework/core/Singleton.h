#pragma once

#include <atomic>
#include <mutex>
#include <vector>

namespace Pellimorne::Framework {

class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void OnSingletonInit() = 0;
};

// A lazily created single plain instance of T. The instance lives for the whole run: it is never
// destroyed, and one replaced by ResetInstance is kept alive too, because callers may still hold
// it.
template <class T>
class Singleton : public ISingleton {
public:
    static T* Instance() {
        T* instance = m_Instance.load(std::memory_order_acquire);
        if (instance != nullptr) return instance;
        std::lock_guard<std::recursive_mutex> lock(s_lock);
        instance = m_Instance.load(std::memory_order_relaxed);
        if (instance == nullptr) {
            instance = new T();
            m_Instance.store(instance, std::memory_order_release);
            instance->OnSingletonInit();
        }
        return instance;
    }

    // Replaces the instance with a new one (without the lock) and returns it.
    static T* ResetInstance() {
        T* instance = new T();
        T* old = m_Instance.exchange(instance, std::memory_order_acq_rel);
        if (old != nullptr) Retired().push_back(old);
        instance->OnSingletonInit();
        return instance;
    }

    void OnSingletonInit() override {}

protected:
    Singleton() = default;

private:
    static std::vector<T*>& Retired() {
        static std::vector<T*>& retired = *new std::vector<T*>();
        return retired;
    }

    static inline std::atomic<T*> m_Instance{nullptr};
    static inline std::recursive_mutex s_lock;
};

}  // namespace Pellimorne::Framework
