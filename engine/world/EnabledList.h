#pragma once

#include <algorithm>
#include <vector>

namespace Engine {

// The enabled instances of a component type, in the order they were enabled; components add
// themselves in OnEnable and leave in OnDisable.
template <class T>
class EnabledList {
public:
    static std::vector<T*>& Items() {
        // Never destroyed: components may still leave it while the process exits.
        static std::vector<T*>& items = *new std::vector<T*>();
        return items;
    }
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) { std::erase(Items(), item); }
};

}  // namespace Engine
