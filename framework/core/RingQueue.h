#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Pellimorne::Framework {

// A first-in first-out queue on one growing array: once it has reached its working size, pushing
// and popping never allocate (a deque frees and allocates blocks as its front moves on).
template <class T>
class RingQueue {
public:
    size_t Count() const { return m_count; }
    bool Empty() const { return m_count == 0; }

    void Enqueue(T value) {
        if (m_count == m_slots.size()) Grow();
        m_slots[(m_head + m_count) & (m_slots.size() - 1)] = std::move(value);
        ++m_count;
    }

    T Dequeue() {
        T value = std::move(m_slots[m_head]);
        m_slots[m_head] = T();
        m_head = (m_head + 1) & (m_slots.size() - 1);
        --m_count;
        return value;
    }

    T& Peek() { return m_slots[m_head]; }
    // The i-th element from the front.
    T& At(size_t i) { return m_slots[(m_head + i) & (m_slots.size() - 1)]; }
    const T& At(size_t i) const { return m_slots[(m_head + i) & (m_slots.size() - 1)]; }

    void Clear() {
        for (size_t i = 0; i < m_count; ++i) At(i) = T();
        m_head = 0;
        m_count = 0;
    }

private:
    void Grow() {
        std::vector<T> next(m_slots.empty() ? 8 : m_slots.size() * 2);
        for (size_t i = 0; i < m_count; ++i) next[i] = std::move(At(i));
        m_slots.swap(next);
        m_head = 0;
    }

    std::vector<T> m_slots;  // size is zero or a power of two
    size_t m_head = 0;
    size_t m_count = 0;
};

}  // namespace Pellimorne::Framework
