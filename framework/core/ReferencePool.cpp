/*
 * Recycles objects by class, so that released ones are handed out again instead of being allocated
 * anew. A mutex guards the map from class to collection, and each collection has its own spin lock
 * for its idle queue and counters. Acquire takes an idle object or creates one; Release clears the
 * object and queues it in the collection it remembers. ClearAll retires collections rather than
 * destroying them, and an object that comes back to a retired one is moved to its class's current
 * collection.
 */
#include "framework/core/ReferencePool.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "framework/core/PellimorneFrameworkException.h"
#include "framework/core/RingQueue.h"
#include "framework/core/SpinLock.h"
#include "framework/core/UtilityText.h"

namespace Pellimorne::Framework {

// The pooled objects of one class. The counters are written only under the collection's lock and
// may be read anywhere.
class ReferenceCollection {
public:
    explicit ReferenceCollection(const ReferenceType* type) : m_ReferenceType(type) {}
    // Deletes the idle objects only; those in use are not tracked by pointer and belong to their
    // users.
    ~ReferenceCollection() {
        while (!m_References.Empty()) delete m_References.Dequeue();
    }

    const ReferenceType* Type() const { return m_ReferenceType.load(std::memory_order_acquire); }
    // The release store pairs with the acquire load in Type(), so a thread that sees the new
    // descriptor without a lock also sees its contents.
    void Upgrade(const ReferenceType* type) {
        m_ReferenceType.store(type, std::memory_order_release);
    }

    // Reuses the object that has been idle longest. With none idle, it leaves the locked block
    // before creating one, so the new object's constructor does not run under the spin lock.
    IReference* Acquire() {
        {
            std::lock_guard<SpinLock> lock(m_Lock);
            Bump(m_UsingReferenceCount, 1);
            Bump(m_AcquireReferenceCount, 1);
            if (!m_References.Empty()) {
                IReference* reference = m_References.Dequeue();
                // Cleared before the object leaves, otherwise its next Release would be refused as
                // a repeat.
                reference->m_InPool = false;
                return reference;
            }
            Bump(m_AddReferenceCount, 1);
        }
        return Create();
    }

    // Expects an object already cleared and tied to this collection. Once the lock is let go
    // another thread may acquire it, so nothing may touch it after that.
    void Release(IReference* reference) {
        std::lock_guard<SpinLock> lock(m_Lock);
        reference->m_InPool = true;
        m_References.Enqueue(reference);
        Bump(m_ReleaseReferenceCount, 1);
        Bump(m_UsingReferenceCount, -1);
    }

    // Fills the queue ahead of demand. These objects count as added but not as acquired or in use.
    void Add(int32_t count) {
        std::lock_guard<SpinLock> lock(m_Lock);
        Bump(m_AddReferenceCount, count);
        for (int32_t i = 0; i < count; ++i) {
            IReference* reference = Create();
            reference->m_InPool = true;
            m_References.Enqueue(reference);
        }
    }

    void Remove(int32_t count) {
        std::lock_guard<SpinLock> lock(m_Lock);
        // Only idle objects can go: asking for 10 with 3 idle removes 3 and counts 3.
        if (count > static_cast<int32_t>(m_References.Count()))
            count = static_cast<int32_t>(m_References.Count());
        if (count <= 0) return;
        Bump(m_RemoveReferenceCount, count);
        for (int32_t i = 0; i < count; ++i) delete m_References.Dequeue();
    }

    void RemoveAll() {
        std::lock_guard<SpinLock> lock(m_Lock);
        Bump(m_RemoveReferenceCount, static_cast<int32_t>(m_References.Count()));
        while (!m_References.Empty()) delete m_References.Dequeue();
    }

    ReferencePoolInfo Info() {
        // Held so that the queue length and the counters come from the same moment.
        std::lock_guard<SpinLock> lock(m_Lock);
        return {Type(),
                static_cast<int32_t>(m_References.Count()),
                m_UsingReferenceCount.load(std::memory_order_relaxed),
                m_AcquireReferenceCount.load(std::memory_order_relaxed),
                m_ReleaseReferenceCount.load(std::memory_order_relaxed),
                m_AddReferenceCount.load(std::memory_order_relaxed),
                m_RemoveReferenceCount.load(std::memory_order_relaxed)};
    }

    // Set once by ClearAll and not reset in this class; objects still in use learn from it that
    // their collection has been dropped.
    std::atomic<bool> m_Retired{false};

private:
    IReference* Create() {
        const ReferenceType* type = Type();
        // A null create marks a class known only from a released object, which cannot be built
        // until a full descriptor arrives through Upgrade.
        if (type->create == nullptr) throw PellimorneFrameworkException("Type is invalid.");
        IReference* reference = type->create();
        // Remembered so that Release can go straight to the collection without a lookup in the
        // shared map.
        reference->m_Collection = this;
        return reference;
    }

    // A separate load and store is enough because callers hold the lock, so there is one writer at
    // a time. Adding as unsigned makes an overflow wrap instead of being undefined.
    static void Bump(std::atomic<int32_t>& counter, int32_t by) {
        counter.store(
            static_cast<int32_t>(static_cast<uint32_t>(counter.load(std::memory_order_relaxed)) +
                                 static_cast<uint32_t>(by)),
            std::memory_order_relaxed);
    }

    std::atomic<const ReferenceType*> m_ReferenceType;
    SpinLock m_Lock;
    RingQueue<IReference*> m_References;
    std::atomic<int32_t> m_UsingReferenceCount{0};
    std::atomic<int32_t> m_AcquireReferenceCount{0};
    std::atomic<int32_t> m_ReleaseReferenceCount{0};
    std::atomic<int32_t> m_AddReferenceCount{0};
    std::atomic<int32_t> m_RemoveReferenceCount{0};
};

namespace {

struct PoolState {
    std::mutex lock;
    std::unordered_map<std::type_index, std::unique_ptr<ReferenceCollection>> collections;
    // Forgotten collections stay alive: objects handed out before ClearAll still point at them.
    std::vector<std::unique_ptr<ReferenceCollection>> retired;
    // Atomic and read outside the mutex; relaxed order suffices, as no other data depends on the
    // flag.
    std::atomic<bool> strict{false};
};

PoolState& S() {
    // Never destroyed: pooled objects may be released while the process exits.
    static PoolState& state = *new PoolState();
    return state;
}

}  // namespace

std::string ReferenceType::NameOf(const std::type_info& type) {
    return Utility::Text::TypeName(type.name());
}

bool ReferencePool::EnableStrictCheck() {
    return S().strict.load(std::memory_order_relaxed);
}
void ReferencePool::SetEnableStrictCheck(bool value) {
    S().strict.store(value, std::memory_order_relaxed);
}

// Counts the classes that have a collection, not the objects in them.
int32_t ReferencePool::Count() {
    std::lock_guard<std::mutex> lock(S().lock);
    return static_cast<int32_t>(S().collections.size());
}

std::vector<ReferencePoolInfo> ReferencePool::GetAllReferencePoolInfos() {
    std::lock_guard<std::mutex> lock(S().lock);
    std::vector<ReferencePoolInfo> infos;
    infos.reserve(S().collections.size());
    // Info() takes the collection's lock while the map's mutex is held. Code that holds a
    // collection's lock must therefore not wait for the mutex, or the two could deadlock.
    for (auto& entry : S().collections) infos.push_back(entry.second->Info());
    return infos;
}

// Deletes idle objects and starts every class afresh: the next request for one finds no entry and
// builds a collection with zeroed counters.
void ReferencePool::ClearAll() {
    std::lock_guard<std::mutex> lock(S().lock);
    for (auto& entry : S().collections) {
        entry.second->RemoveAll();
        entry.second->m_Retired.store(true, std::memory_order_release);
        // Moving the unique_ptr leaves the collection at the same address, so pointers held by
        // objects in use stay valid.
        S().retired.push_back(std::move(entry.second));
    }
    S().collections.clear();
}

bool ReferencePool::IsCurrent(const ReferenceCollection* collection) {
    return !collection->m_Retired.load(std::memory_order_acquire);
}

ReferenceCollection* ReferencePool::GetReferenceCollection(const ReferenceType* referenceType) {
    if (referenceType == nullptr) throw PellimorneFrameworkException("ReferenceType is invalid.");
    std::lock_guard<std::mutex> lock(S().lock);
    // The lookup inserts an empty slot for a new class, which is filled below under the same lock.
    auto& slot = S().collections[referenceType->index];
    if (!slot) {
        slot = std::make_unique<ReferenceCollection>(referenceType);
    } else if (slot->Type()->create == nullptr && referenceType->create != nullptr) {
        // The entry was first made from a run-time class and cannot create objects. The caller's
        // descriptor can, so it takes over while the queue and counters stay.
        slot->Upgrade(referenceType);
    }
    // The raw pointer may be used after the mutex is released, because ClearAll moves collections
    // aside and does not free them.
    return slot.get();
}

ReferenceCollection* ReferencePool::GetReferenceCollection(std::type_index runtimeType) {
    std::lock_guard<std::mutex> lock(S().lock);
    auto& slot = S().collections[runtimeType];
    if (!slot) {
        // Known only by its run-time class: it can be pooled, and is made by Acquire<T> later.
        static std::mutex namesLock;
        static std::unordered_map<std::type_index, std::unique_ptr<ReferenceType>>& names =
            *new std::unordered_map<std::type_index, std::unique_ptr<ReferenceType>>();
        // Descriptors are kept for the life of the process, since a collection stores just a raw
        // pointer to its own. After ClearAll the same descriptor is found and used again.
        std::lock_guard<std::mutex> guard(namesLock);
        auto& type = names[runtimeType];
        if (!type)
            type.reset(new ReferenceType{runtimeType, Utility::Text::TypeName(runtimeType.name()),
                                         nullptr, false, true});
        slot = std::make_unique<ReferenceCollection>(type.get());
    }
    return slot.get();
}

void ReferencePool::CheckType(ReferenceCollection* collection, const ReferenceType* type) {
    // Compares class indexes rather than addresses, because one class can have two descriptors:
    // one made from its run-time type and one supplied by a caller.
    if (collection->Type()->index != type->index)
        throw PellimorneFrameworkException("Type is invalid.");
}

// Does nothing unless strict checking is on. A null type is still refused later, by
// GetReferenceCollection.
void ReferencePool::StrictCheck(const ReferenceType* referenceType) {
    if (!EnableStrictCheck()) return;
    if (referenceType == nullptr) throw PellimorneFrameworkException("Reference type is invalid.");
    if (referenceType->isAbstract)
        throw PellimorneFrameworkException("Reference type is not a non-abstract class type.");
    if (!referenceType->isReference)
        throw PellimorneFrameworkException(
            Utility::Text::Format("Reference type '{0}' is invalid.", referenceType->fullName));
}

IReference* ReferencePool::AcquireFrom(ReferenceCollection* collection) {
    // Takes a collection that has already been looked up, so it needs neither the map's mutex nor
    // a type check.
    return collection->Acquire();
}

IReference* ReferencePool::Acquire(const ReferenceType* referenceType) {
    StrictCheck(referenceType);
    return GetReferenceCollection(referenceType)->Acquire();
}

// Checks come before any change: if one throws, the object has been neither cleared nor queued and
// still belongs to the caller.
void ReferencePool::Release(IReference* reference) {
    if (reference == nullptr) throw PellimorneFrameworkException("Reference is invalid.");
    // Queued twice, one object would later be handed to two users.
    if (reference->m_InPool) throw PellimorneFrameworkException("The reference has been released.");
    ReferenceCollection* collection = reference->m_Collection;
    if (collection == nullptr || !IsCurrent(collection)) {
        // Reached by objects that were not made by a collection and by those whose collection was
        // retired. typeid on the dereferenced object gives its actual class, not the interface.
        collection = GetReferenceCollection(std::type_index(typeid(*reference)));
        reference->m_Collection = collection;
    }
    if (EnableStrictCheck()) StrictCheck(collection->Type());
    // Must precede queuing, after which another thread could already own the object. It also runs
    // before the collection's lock is taken, so a Clear that releases further objects of the same
    // class does not wait on itself.
    reference->Clear();
    collection->Release(reference);
}

void ReferencePool::AddTo(ReferenceCollection* collection, int32_t count) {
    collection->Add(count);
}

void ReferencePool::Add(const ReferenceType* referenceType, int32_t count) {
    StrictCheck(referenceType);
    GetReferenceCollection(referenceType)->Add(count);
}

void ReferencePool::RemoveFrom(ReferenceCollection* collection, int32_t count) {
    collection->Remove(count);
}

// The lookup creates a missing collection, so removing from a class not seen before leaves an
// empty entry that Count() includes.
void ReferencePool::Remove(const ReferenceType* referenceType, int32_t count) {
    StrictCheck(referenceType);
    GetReferenceCollection(referenceType)->Remove(count);
}

void ReferencePool::RemoveAllFrom(ReferenceCollection* collection) {
    collection->RemoveAll();
}

// Deletes the idle objects but keeps the collection and its counters, unlike ClearAll.
void ReferencePool::RemoveAll(const ReferenceType* referenceType) {
    StrictCheck(referenceType);
    GetReferenceCollection(referenceType)->RemoveAll();
}

}  // namespace Pellimorne::Framework
