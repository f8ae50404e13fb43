// The framework core's hot paths: an event fired and delivered to one handler, a one-shot timer
// posted and fired, a pooled reference acquired and released. Each reports the heap allocations
// per operation in steady state ("allocs/op"), which should be 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/EngineContext.h"
#include "engine/Time.h"
#include "framework/core/AppEventArgs.h"
#include "framework/core/EventManager.h"
#include "framework/core/ReferencePool.h"
#include "framework/core/TimerManager.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Counts every allocation of the process; the timed loops should make none.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace Pellimorne::Framework;

class PingEventArgs : public Event::AppEventArgsOf<PingEventArgs> {
public:
    static PingEventArgs* Create(int value) {
        PingEventArgs* e = Acquire();
        e->Value = value;
        return e;
    }
    void Clear() override { Value = 0; }
    int Value = 0;
};

struct Listener {
    long received = 0;
    void OnPing(const std::any&, Event::AppEventArgs* e) {
        received += static_cast<PingEventArgs*>(e)->Value;
    }
};

// Runs the timed loop and reports allocations per iteration after a warm-up of the same work.
template <class Work>
void Measure(benchmark::State& state, Work work) {
    for (int i = 0; i < 1000; ++i) work();
    const long before = g_allocations.load();
    for (auto _ : state) work();
    const long allocations = g_allocations.load() - before;
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(allocations) /
                                                     static_cast<double>(state.iterations()));
}

void BM_FireAndDeliverOneEvent(benchmark::State& state) {
    Event::EventManager events;
    Listener listener;
    events.Subscribe(PingEventArgs::EventId(), Engine::MakeDelegate(&listener, &Listener::OnPing));
    const std::any sender = PingEventArgs::EventId();
    Measure(state, [&] {
        events.Fire(sender, PingEventArgs::Create(1));
        events.Update(0.02f, 0.02f);
    });
    benchmark::DoNotOptimize(listener.received);
    events.Shutdown();
}
BENCHMARK(BM_FireAndDeliverOneEvent);

void BM_PostAndFireOneShotTimer(benchmark::State& state) {
    Timer::TimerManager timers;
    timers.Init();
    long fired = 0;
    long frames = 0;
    const Timer::TimerCallback callback([&fired](int32_t count) { fired += count; });
    Engine::ResetContext();
    Measure(state, [&] {
        timers.Post2Real(callback, 0.0f);
        Engine::Time::BeginFrame(1.0f / 30);  // the next frame
        timers.Update(1.0f / 30, 1.0f / 30);
        // The clocks are 32-bit floats: start them again now and then (no timer is pending here)
        // so that a frame's step stays far above their resolution however long this runs.
        if (++frames % 100000 == 0) Engine::ResetContext();
    });
    if (fired != static_cast<long>(state.iterations()) + 1000)
        state.SkipWithError("a timer did not fire");
    timers.Shutdown();
}
BENCHMARK(BM_PostAndFireOneShotTimer);

class PooledUnit : public IReference {
public:
    void Clear() override { value = 0; }
    int value = 0;
};

void BM_AcquireReleasePooledReference(benchmark::State& state) {
    Measure(state, [] {
        PooledUnit* unit = ReferencePool::Acquire<PooledUnit>();
        unit->value = 1;
        benchmark::DoNotOptimize(unit);
        ReferencePool::Release(unit);
    });
}
BENCHMARK(BM_AcquireReleasePooledReference);

}  // namespace
