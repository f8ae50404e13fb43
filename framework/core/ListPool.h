#pragma once

#include <memory>
#include <vector>

namespace Pellimorne::Framework::ObjectPool {

// A static pool of empty lists. A list is handed out and returned as an owning pointer, so one
// list can never be returned twice and reach two borrowers.
template <class T>
class ListPool {
public:
    static std::unique_ptr<std::vector<T>> Spawn() {
        auto& stack = Stack();
        if (stack.empty()) return std::make_unique<std::vector<T>>();
        std::unique_ptr<std::vector<T>> list = std::move(stack.back());
        stack.pop_back();
        return list;
    }

    static void Recycle(std::unique_ptr<std::vector<T>> t) {
        if (!t) return;
        t->clear();
        Stack().push_back(std::move(t));
    }

private:
    static std::vector<std::unique_ptr<std::vector<T>>>& Stack() {
        static std::vector<std::unique_ptr<std::vector<T>>>& m_cacheStack =
            *new std::vector<std::unique_ptr<std::vector<T>>>();
        return m_cacheStack;
    }
};

}  // namespace Pellimorne::Framework::ObjectPool
