#pragma once

namespace Pellimorne::Framework {

class ReferenceCollection;

// An object kept in the reference pool. Clear() resets it to its freshly made state when it goes
// back to the pool.
class IReference {
public:
    IReference() = default;
    // The pool's bookkeeping belongs to the object itself, never to a copy.
    IReference(const IReference&) {}
    IReference& operator=(const IReference&) { return *this; }
    virtual ~IReference() = default;

    virtual void Clear() = 0;

private:
    friend class ReferencePool;
    friend class ReferenceCollection;
    ReferenceCollection* m_Collection = nullptr;  // the collection of its own class, once known
    bool m_InPool = false;                        // queued in the pool, not handed out
};

}  // namespace Pellimorne::Framework
