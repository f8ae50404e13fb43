#pragma once

#include <atomic>
#include <cstdint>

#include "framework/core/BaseEventArgs.h"
#include "framework/core/ReferencePool.h"

namespace Pellimorne::Framework::Event {

// Base of every event that travels through the event module.
class AppEventArgs : public BaseEventArgs {
protected:
    static int32_t NextEventId() {
        static std::atomic<int32_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
};

// The pattern every app event follows: a per-class EventId set when the class is first used, Id()
// returning it, and creation from the reference pool.
//   class LevelStartEventArgs : public AppEventArgsOf<LevelStartEventArgs> {
//   public:
//       static LevelStartEventArgs* Create(int level) { auto* e = Acquire(); e->Level = level;
//       return e; } void Clear() override { Level = 0; } int Level = 0;
//   };
template <class TDerived>
class AppEventArgsOf : public AppEventArgs {
public:
    static int32_t EventId() {
        static const int32_t id = NextEventId();
        return id;
    }
    int32_t Id() const override { return EventId(); }

protected:
    static TDerived* Acquire() { return ReferencePool::Acquire<TDerived>(); }
};

}  // namespace Pellimorne::Framework::Event
