/*
 * Maps a key to a list of values and recycles the lists. Add takes a list from the spare queue
 * when the key is new, and both Remove forms and Clear hand lists back to it, so their storage can
 * serve another key. Removing the last value through Remove also erases the key, so ContainsKey
 * and Count then no longer see it.
 */
#pragma once

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/RingQueue.h"

namespace Pellimorne::Framework {

// A key to a plain list of values; emptied lists are kept for reuse (at most 101 spare lists).
template <class T, class K>
class UnOrderMultiMap {
public:
    using Map = std::unordered_map<T, std::vector<K>>;

    // Values keep the order they were added in, and duplicates are stored again.
    void Add(const T& t, K k) {
        auto it = dictionary.find(t);
        if (it == dictionary.end()) it = dictionary.emplace(t, FetchList()).first;
        it->second.push_back(std::move(k));
    }

    // Removes only the first equal value: from 1, 2, 1 removing 1 leaves 2, 1. False means that
    // the key or the value was absent.
    bool Remove(const T& t, const K& k) {
        auto it = dictionary.find(t);
        if (it == dictionary.end()) return false;
        auto pos = std::find(it->second.begin(), it->second.end(), k);
        if (pos == it->second.end()) return false;
        it->second.erase(pos);
        if (it->second.empty()) {
            // The list is moved out before its entry is erased, since erasing first would destroy
            // it and leave the iterator invalid.
            RecycleList(std::move(it->second));
            dictionary.erase(it);
        }
        return true;
    }

    bool Remove(const T& t) {
        auto it = dictionary.find(t);
        if (it == dictionary.end()) return false;
        RecycleList(std::move(it->second));
        dictionary.erase(it);
        return true;
    }

    // A new copy of the key's values; empty when absent.
    std::vector<K> GetAll(const T& t) const {
        auto it = dictionary.find(t);
        return it == dictionary.end() ? std::vector<K>() : it->second;
    }

    // The key's list, or null.
    std::vector<K>* operator[](const T& t) {
        auto it = dictionary.find(t);
        return it == dictionary.end() ? nullptr : &it->second;
    }

    // The key's first value, or the default value.
    K GetOne(const T& t) const {
        auto it = dictionary.find(t);
        return it == dictionary.end() || it->second.empty() ? K() : it->second.front();
    }

    bool Contains(const T& t, const K& k) const {
        auto it = dictionary.find(t);
        return it != dictionary.end() &&
               std::find(it->second.begin(), it->second.end(), k) != it->second.end();
    }

    bool ContainsKey(const T& t) const { return dictionary.find(t) != dictionary.end(); }
    size_t Count() const { return dictionary.size(); }

    // Which entry comes first is up to the hash table and can change as keys are added.
    const std::pair<const T, std::vector<K>>& First() const {
        if (dictionary.empty()) throw std::out_of_range("Sequence contains no elements");
        return *dictionary.begin();
    }

    // Direct access skips the recycling: a list erased here does not reach the spare queue, and a
    // list emptied here keeps its key.
    Map& GetDictionary() { return dictionary; }

    void Clear() {
        for (auto& entry : dictionary) RecycleList(std::move(entry.second));
        dictionary.clear();
    }

    size_t SpareListCount() const { return queue.Count(); }

private:
    std::vector<K> FetchList() {
        if (queue.Empty()) return {};
        std::vector<K> list = queue.Dequeue();
        list.clear();
        return list;
    }

    void RecycleList(std::vector<K> list) {
        // The test comes before the enqueue, so a queue of 100 still takes one more and 101 is the
        // limit. Beyond that the list is simply freed.
        if (queue.Count() > 100) return;
        list.clear();
        queue.Enqueue(std::move(list));
    }

    Map dictionary;
    RingQueue<std::vector<K>> queue;
};

}  // namespace Pellimorne::Framework
