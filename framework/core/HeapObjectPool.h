#pragma once

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Pellimorne::Framework::ObjectPool {

// Notices an item of HeapObjectPool<T> may take: once when made, and each time it is handed out
// and returned.
class IHeapObjectInterface {
public:
    virtual ~IHeapObjectInterface() = default;
    virtual void OnInit() = 0;
    virtual void OnPop() = 0;
    virtual void OnPush() = 0;
};

// A static last-in first-out pool of objects. Objects travel as owning pointers, so one object can
// never be returned twice and reach two borrowers.
template <class T = void>
class HeapObjectPool {
public:
    static std::unique_ptr<T> GetObject() {
        auto& pool = Pool();
        std::unique_ptr<T> obj;
        if (pool.empty()) {
            obj = std::make_unique<T>();
            if constexpr (std::is_base_of_v<IHeapObjectInterface, T>) obj->OnInit();
        } else {
            obj = std::move(pool.back());
            pool.pop_back();
        }
        if constexpr (std::is_base_of_v<IHeapObjectInterface, T>) obj->OnPop();
        return obj;
    }

    static void PutObject(std::unique_ptr<T> obj) {
        if (!obj) return;
        if constexpr (std::is_base_of_v<IHeapObjectInterface, T>) obj->OnPush();
        Pool().push_back(std::move(obj));
    }

    static int GetCount() { return static_cast<int>(Pool().size()); }

private:
    static std::vector<std::unique_ptr<T>>& Pool() {
        static std::vector<std::unique_ptr<T>>& s_pool = *new std::vector<std::unique_ptr<T>>();
        return s_pool;
    }
};

// The same pool for dictionaries from text to any object: HeapObjectPool<>::GetSODict().
template <>
class HeapObjectPool<void> {
public:
    using SODict = std::unordered_map<std::string, std::any>;
    static std::unique_ptr<SODict> GetSODict() { return HeapObjectPool<SODict>::GetObject(); }
    static void PutSODict(std::unique_ptr<SODict> dict) {
        if (dict) dict->clear();
        HeapObjectPool<SODict>::PutObject(std::move(dict));
    }
};

}  // namespace Pellimorne::Framework::ObjectPool
