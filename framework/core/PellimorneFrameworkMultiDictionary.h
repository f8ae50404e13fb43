#pragma once

#include <unordered_map>
#include <utility>

#include "framework/core/PellimorneFrameworkLinkedList.h"

namespace Pellimorne::Framework {

// Many values per key in one shared linked list: each key owns a contiguous run of its values in
// insertion order, closed by a terminal node holding the default value. The terminal stays put
// while values are added before it and removed around it, so a walk over one key's run survives
// additions and removals made during the walk.
template <class TKey, class TValue>
class PellimorneFrameworkMultiDictionary {
public:
    using Range = PellimorneFrameworkLinkedListRange<TValue>;
    using Node = LinkedListNode<TValue>;
    using Map = std::unordered_map<TKey, Range>;

    size_t Count() const { return m_Dictionary.size(); }

    // The key's range; an invalid, empty range when the key is absent.
    Range operator[](const TKey& key) const {
        auto it = m_Dictionary.find(key);
        return it == m_Dictionary.end() ? Range() : it->second;
    }

    bool Contains(const TKey& key) const { return m_Dictionary.find(key) != m_Dictionary.end(); }

    bool Contains(const TKey& key, const TValue& value) const {
        auto it = m_Dictionary.find(key);
        return it != m_Dictionary.end() && it->second.Contains(value);
    }

    bool TryGetValue(const TKey& key, Range& range) const {
        auto it = m_Dictionary.find(key);
        if (it == m_Dictionary.end()) return false;
        range = it->second;
        return true;
    }

    void Add(const TKey& key, TValue value) {
        auto it = m_Dictionary.find(key);
        if (it != m_Dictionary.end()) {
            m_LinkedList.AddBefore(it->second.Terminal(), std::move(value));
            return;
        }
        Node* first = m_LinkedList.AddLast(std::move(value));
        Node* terminal = m_LinkedList.AddLast(TValue());
        m_Dictionary.emplace(key, Range(first, terminal));
    }

    // Removes the first value of the key equal to `value`.
    bool Remove(const TKey& key, const TValue& value) {
        auto it = m_Dictionary.find(key);
        if (it == m_Dictionary.end()) return false;
        Range range = it->second;
        for (Node* current = range.First(); current != nullptr && current != range.Terminal();
             current = current->Next()) {
            if (!(current->Value() == value)) continue;
            if (current == range.First()) {
                Node* next = current->Next();
                if (next == range.Terminal()) {
                    m_LinkedList.Remove(next);
                    m_Dictionary.erase(it);
                } else {
                    it->second = Range(next, range.Terminal());
                }
            }
            m_LinkedList.Remove(current);
            return true;
        }
        return false;
    }

    bool RemoveAll(const TKey& key) {
        auto it = m_Dictionary.find(key);
        if (it == m_Dictionary.end()) return false;
        Range range = it->second;
        m_Dictionary.erase(it);
        Node* current = range.First();
        while (current != nullptr) {
            Node* next = current->Next();
            bool last = current == range.Terminal();
            m_LinkedList.Remove(current);
            if (last) break;
            current = next;
        }
        return true;
    }

    void Clear() {
        m_Dictionary.clear();
        m_LinkedList.Clear();
    }

    // (key, range) pairs.
    typename Map::const_iterator begin() const { return m_Dictionary.begin(); }
    typename Map::const_iterator end() const { return m_Dictionary.end(); }

private:
    PellimorneFrameworkLinkedList<TValue> m_LinkedList;
    Map m_Dictionary;
};

}  // namespace Pellimorne::Framework
