#pragma once

#include <atomic>
#include <thread>

namespace Pellimorne::Framework {

// A lock for critical sections of a few instructions (a queue push or pop): one atomic exchange to
// take it and a plain store to give it back. Waiters yield after a short spin.
class SpinLock {
public:
    void lock() {
        for (int spins = 0; m_locked.exchange(true, std::memory_order_acquire); ++spins) {
            while (m_locked.load(std::memory_order_relaxed)) {
                if (++spins > 64) std::this_thread::yield();
            }
        }
    }
    bool try_lock() { return !m_locked.exchange(true, std::memory_order_acquire); }
    void unlock() { m_locked.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_locked{false};
};

}  // namespace Pellimorne::Framework
