#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "framework/core/IReference.h"

namespace Pellimorne::Framework {

// A class as the pool sees it: its identity, its name for messages, and how to make one.
struct ReferenceType {
    std::type_index index;
    std::string fullName;
    IReference* (*create)();  // null for an abstract class or one that is not an IReference
    bool isAbstract;
    bool isReference;

    template <class T>
    static const ReferenceType* Of() {
        static const ReferenceType type{std::type_index(typeid(T)), NameOf(typeid(T)), Creator<T>(),
                                        std::is_abstract_v<T>, std::is_base_of_v<IReference, T>};
        return &type;
    }

    static std::string NameOf(const std::type_info& type);

private:
    template <class T>
    static constexpr IReference* (*Creator())() {
        if constexpr (std::is_base_of_v<IReference, T> && !std::is_abstract_v<T> &&
                      std::is_default_constructible_v<T>) {
            return []() -> IReference* { return new T(); };
        } else {
            return nullptr;
        }
    }
};

struct ReferencePoolInfo {
    const ReferenceType* Type;
    int32_t UnusedReferenceCount;
    int32_t UsingReferenceCount;
    int32_t AcquireReferenceCount;
    int32_t ReleaseReferenceCount;
    int32_t AddReferenceCount;
    int32_t RemoveReferenceCount;
};

// A process-wide pool of reusable objects, one first-in first-out collection per class. Objects
// handed out belong to their user until released; queued objects belong to the pool.
class ReferencePool {
public:
    static bool EnableStrictCheck();
    static void SetEnableStrictCheck(bool value);
    // Number of collections.
    static int32_t Count();
    static std::vector<ReferencePoolInfo> GetAllReferencePoolInfos();
    // Drops all queued objects of every class and forgets every collection.
    static void ClearAll();

    template <class T>
    static T* Acquire() {
        static_assert(std::is_base_of_v<IReference, T> && !std::is_abstract_v<T>);
        ReferenceCollection* collection = CollectionOf<T>();
        CheckType(collection, ReferenceType::Of<T>());
        return static_cast<T*>(AcquireFrom(collection));
    }
    static IReference* Acquire(const ReferenceType* referenceType);

    // Clears the object and queues it in the collection of its own runtime class. Releasing an
    // object that is already queued throws "The reference has been released.".
    static void Release(IReference* reference);

    template <class T>
    static void Add(int32_t count) {
        ReferenceCollection* collection = CollectionOf<T>();
        CheckType(collection, ReferenceType::Of<T>());
        AddTo(collection, count);
    }
    static void Add(const ReferenceType* referenceType, int32_t count);

    template <class T>
    static void Remove(int32_t count) {
        RemoveFrom(CollectionOf<T>(), count);
    }
    static void Remove(const ReferenceType* referenceType, int32_t count);

    template <class T>
    static void RemoveAll() {
        RemoveAllFrom(CollectionOf<T>());
    }
    static void RemoveAll(const ReferenceType* referenceType);

private:
    template <class T>
    static ReferenceCollection* CollectionOf() {
        static std::atomic<ReferenceCollection*> cached{nullptr};
        ReferenceCollection* c = cached.load(std::memory_order_acquire);
        if (c != nullptr && IsCurrent(c)) return c;
        c = GetReferenceCollection(ReferenceType::Of<T>());
        cached.store(c, std::memory_order_release);
        return c;
    }

    static bool IsCurrent(const ReferenceCollection* collection);
    static ReferenceCollection* GetReferenceCollection(const ReferenceType* referenceType);
    static ReferenceCollection* GetReferenceCollection(std::type_index runtimeType);
    static void CheckType(ReferenceCollection* collection, const ReferenceType* type);
    static void StrictCheck(const ReferenceType* referenceType);
    static IReference* AcquireFrom(ReferenceCollection* collection);
    static void AddTo(ReferenceCollection* collection, int32_t count);
    static void RemoveFrom(ReferenceCollection* collection, int32_t count);
    static void RemoveAllFrom(ReferenceCollection* collection);
};

}  // namespace Pellimorne::Framework
