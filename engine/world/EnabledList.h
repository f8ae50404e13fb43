#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/EngineContext.h"

namespace Engine {

// The enabled lists of every component type that keeps one, in the engine context. A type's
// index is fixed for the process; its list belongs to the context.
struct EnabledListsState {
    struct Base {
        virtual ~Base() = default;
    };
    template <class T>
    struct List : Base {
        std::vector<T*> items;
    };
    std::vector<std::unique_ptr<Base>> lists;

    static size_t NextIndex();
};

// The enabled instances of a component type, in the order they were enabled; components add
// themselves in OnEnable and leave in OnDisable.
template <class T>
class EnabledList {
public:
    static std::vector<T*>& Items() {
        static const size_t index = EnabledListsState::NextIndex();
        auto& lists = Context().enabledLists->lists;
        if (lists.size() <= index) lists.resize(index + 1);
        if (!lists[index]) lists[index] = std::make_unique<EnabledListsState::List<T>>();
        return static_cast<EnabledListsState::List<T>&>(*lists[index]).items;
    }
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) { std::erase(Items(), item); }
};

}  // namespace Engine
