/*
 * Keeps pointers to caller-owned elements in a binary heap, with the smallest or largest sortScore
 * at slot 1. The children of slot i are 2i and 2i + 1, its parent i / 2. Inserting moves an
 * element up, popping moves one down, and both record each new slot in heapIndex, which lets a
 * caller pass that index to RemoveAt or RebuildAtIndex. After changing the sortScore of a held
 * element, call RebuildAtIndex, or the order no longer holds.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Pellimorne::Framework::Timer {

// An element of a BinaryHeap: its key and the slot the heap keeps it in.
template <class T>
concept IBinaryHeapElement = requires(T t) {
    { t.sortScore } -> std::convertible_to<float>;
    t.heapIndex = int32_t(0);
};

enum class eBinaryHeapSortMode : int32_t { kMin = 0, kMax = 1 };
// kNLog inserts elements one by one; kN appends them all and then orders the array in linear time.
enum class eBinaryHeapBuildMode : int32_t { kNLog = 1, kN = 2 };

// A binary heap of element pointers in an array used from slot 1. Equal keys never swap.
template <class T>
class BinaryHeap {
public:
    // At least two slots are needed, since slot 0 stays unused and slot 1 holds the top.
    BinaryHeap(int32_t minSize, eBinaryHeapSortMode sortMode)
        : m_Array(static_cast<size_t>(minSize > 1 ? minSize : 2)), m_SortMode(sortMode) {}
    BinaryHeap(const std::vector<T*>& dataArray, eBinaryHeapSortMode sortMode)
        : m_Array(2), m_SortMode(sortMode) {
        Insert(dataArray, eBinaryHeapBuildMode::kN);
    }

    int32_t Count() const { return m_LastChildIndex; }
    bool HasValue() const { return m_LastChildIndex > 0; }
    int32_t Capacity() const { return static_cast<int32_t>(m_Array.size()); }

    void Insert(T* element) {
        // Being inside the method, this is checked only when Insert is instantiated, so
        // BinaryHeap<T> can be named while T is still incomplete.
        static_assert(IBinaryHeapElement<T>);
        if (element == nullptr)
            throw std::invalid_argument("BinaryHeap Not Support Insert Null Object");
        ++m_LastChildIndex;
        // An array of n slots holds n - 1 elements. With 2 slots, the second insert reaches index
        // 2 and must grow the array before writing.
        if (m_LastChildIndex == static_cast<int32_t>(m_Array.size())) Resize(-1);
        m_Array[m_LastChildIndex] = element;
        PercolateUp(m_LastChildIndex);
    }

    void Insert(const std::vector<T*>& dataArray, eBinaryHeapBuildMode buildMode) {
        // Checks the whole list first, so a null entry throws before any element is added.
        for (T* e : dataArray)
            if (e == nullptr)
                throw std::invalid_argument("BinaryHeap Not Support Insert Null Object");
        const int32_t needed = m_LastChildIndex + static_cast<int32_t>(dataArray.size()) + 1;
        if (needed > static_cast<int32_t>(m_Array.size())) Resize(needed);
        if (buildMode == eBinaryHeapBuildMode::kNLog) {
            for (T* e : dataArray) Insert(e);
            return;
        }
        for (T* e : dataArray) {
            m_Array[++m_LastChildIndex] = e;
            // Heapify starts at the parents and may leave a leaf untouched, so its slot has to be
            // recorded here.
            e->heapIndex = m_LastChildIndex;
        }
        Heapify();
    }

    T* Pop() {
        if (m_LastChildIndex == 0) return nullptr;
        T* top = m_Array[1];
        // With a single element this copies slot 1 onto itself, and the next line clears it. The
        // popped element's heapIndex is left as it was.
        m_Array[1] = m_Array[m_LastChildIndex];
        m_Array[m_LastChildIndex] = nullptr;
        --m_LastChildIndex;
        if (m_LastChildIndex > 0) PercolateDown(1);
        return top;
    }

    T* Top() const { return m_LastChildIndex > 0 ? m_Array[1] : nullptr; }

    T* GetElement(int32_t index) const {
        return index >= 1 && index <= m_LastChildIndex ? m_Array[index] : nullptr;
    }

    void RemoveAt(int32_t index) {
        if (index < 1 || index > m_LastChildIndex) return;
        if (index == m_LastChildIndex) {
            m_Array[m_LastChildIndex--] = nullptr;
            return;
        }
        // The last element fills the gap, but it may come from another branch and belong higher or
        // lower. In a min heap 1, 10, 2, 11, 12, 3, removing slot 4 puts 3 below 10, so it must
        // rise to slot 2.
        m_Array[index] = m_Array[m_LastChildIndex];
        m_Array[m_LastChildIndex--] = nullptr;
        m_Array[index]->heapIndex = index;
        RebuildAtIndex(index);
    }

    void RebuildAtIndex(int32_t index) {
        if (index < 1 || index > m_LastChildIndex) return;
        if (index > 1 && Before(m_Array[index], m_Array[index / 2])) {
            PercolateUp(index);
        } else {
            PercolateDown(index);
        }
    }

    // Changes which end of the order is on top; it does not leave the array fully sorted. The mode
    // must be set before Heapify, because Before reads it.
    void Sort(eBinaryHeapSortMode sortMode) {
        if (sortMode == m_SortMode) return;
        m_SortMode = sortMode;
        Heapify();
    }

    // Empties the heap (the elements are not returned anywhere).
    void Clear() {
        m_Array.assign(10, nullptr);
        m_LastChildIndex = 0;
    }

private:
    // The comparison is strict, so equal keys count as already in order and movement stops there.
    bool Before(const T* a, const T* b) const {
        return m_SortMode == eBinaryHeapSortMode::kMin ? a->sortScore < b->sortScore
                                                       : a->sortScore > b->sortScore;
    }

    void PercolateUp(int32_t i) {
        // The element is held aside while parents shift down into the gap, and is written once at
        // its final slot.
        T* element = m_Array[i];
        while (i > 1 && Before(element, m_Array[i / 2])) {
            m_Array[i] = m_Array[i / 2];
            m_Array[i]->heapIndex = i;
            i /= 2;
        }
        m_Array[i] = element;
        element->heapIndex = i;
    }

    void PercolateDown(int32_t i) {
        T* element = m_Array[i];
        int32_t c = 2 * i;
        while (c <= m_LastChildIndex) {
            // Picks the child that should be nearer the top, the left one on a tie; lifting the
            // other would put it above a sibling that belongs before it.
            if (c + 1 <= m_LastChildIndex && Before(m_Array[c + 1], m_Array[c])) ++c;
            if (!Before(m_Array[c], element)) break;
            m_Array[i] = m_Array[c];
            m_Array[i]->heapIndex = i;
            i = c;
            c = 2 * i;
        }
        m_Array[i] = element;
        element->heapIndex = i;
    }

    void Heapify() {
        // Slots past half the count have no children. Going backwards means both subtrees are in
        // order before their parent is moved: with 5 elements it handles slot 2, then 1.
        for (int32_t i = m_LastChildIndex / 2; i >= 1; --i) PercolateDown(i);
    }

    // A negative size asks to grow by the growth factor (at least by 4).
    void Resize(int32_t newSize) {
        const double length = static_cast<double>(m_Array.size());
        if (newSize < 0) {
            // From 2 slots, 3.2 rounds to 3 and the minimum step wins, giving 6; from 10, the
            // factor wins with 16.
            const double grown = std::nearbyint(length * m_GrowthFactor);  // ties to even
            newSize = static_cast<int32_t>(std::max(length + 4, grown));
        }
        if (newSize > 1073741824) {
            throw std::runtime_error(
                "Binary Heap Size really large (2^18). A heap size this large is probably the "
                "cause of pathfinding "
                "running in an infinite loop. \nRemove this check (in BinaryHeap) if you are sure "
                "that it is not "
                "caused by a bug");
        }
        m_Array.resize(static_cast<size_t>(newSize), nullptr);
    }

    std::vector<T*> m_Array;
    int32_t m_LastChildIndex = 0;
    eBinaryHeapSortMode m_SortMode;
    double m_GrowthFactor = 1.6;
};

}  // namespace Pellimorne::Framework::Timer
