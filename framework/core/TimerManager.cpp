/*
 * Runs callbacks after a delay, once or repeatedly, on two clocks: real time and scaled game time.
 * A post takes an item from the object pool, gives it an id in a process-wide map and puts it in
 * the min-heap of its clock, ordered by due time. Update pops the items that are due, calls them,
 * and either schedules them again or recycles them. Cancel only marks an item, which leaves the
 * heap when it comes to the top. Nothing here takes a lock around the heaps or the map.
 */
#include "framework/core/TimerManager.h"

#include <exception>
#include <utility>

#include "engine/Time.h"
#include "framework/core/ObjectPool.h"

namespace Pellimorne::Framework::Timer {

namespace {

using TimeItem = TimerManager::TimeItem;

// Registered ids to their items: open addressing with linear probing, so registering and
// unregistering allocate nothing once the table has grown to its working size.
class IdMap {
public:
    // A free slot ends the search; Add keeps at least half the table free, so one is met.
    TimeItem* Find(int32_t id) const {
        if (m_slots.empty()) return nullptr;
        for (size_t i = Home(id);; i = Next(i)) {
            if (m_slots[i].id == 0) return nullptr;
            if (m_slots[i].id == id) return m_slots[i].item;
        }
    }

    void Add(int32_t id, TimeItem* item) {
        // Grows before the table is more than half full: with 64 slots the 33rd entry gives 66 >
        // 64 and doubles it.
        if ((m_count + 1) * 2 > m_slots.size()) Grow();
        size_t i = Home(id);
        while (m_slots[i].id != 0 && m_slots[i].id != id) i = Next(i);
        if (m_slots[i].id == 0) ++m_count;
        m_slots[i] = {id, item};
    }

    void Remove(int32_t id) {
        if (m_slots.empty()) return;
        size_t i = Home(id);
        while (m_slots[i].id != id) {
            if (m_slots[i].id == 0) return;
            i = Next(i);
        }
        // Backward-shift deletion keeps every probe chain unbroken without tombstones.
        size_t hole = i;
        for (size_t j = Next(hole); m_slots[j].id != 0; j = Next(j)) {
            size_t home = Home(m_slots[j].id);
            // An entry may fill the hole only if its home does not lie after the hole on the way
            // to j, or Find would miss it. With hole 5 and j 7, home 4 moves and home 6 stays; the
            // second form covers a j that has wrapped past the end.
            bool movable = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
            if (movable) {
                m_slots[hole] = m_slots[j];
                hole = j;
            }
        }
        m_slots[hole] = {};
        --m_count;
    }

    size_t Count() const { return m_count; }

private:
    struct Slot {
        int32_t id = 0;  // ids start at 1, so 0 marks a free slot
        TimeItem* item = nullptr;
    };

    size_t Home(int32_t id) const {
        // The mask works as a modulo because the size is a power of two. In 64 slots ids 1 and 2
        // land on 49 and 34.
        return (static_cast<uint32_t>(id) * 2654435761u) & (m_slots.size() - 1);
    }
    size_t Next(size_t i) const { return (i + 1) & (m_slots.size() - 1); }

    void Grow() {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.resize(old.empty() ? 64 : old.size() * 2);
        // Every entry is placed anew, as its home depends on the size, and Add counts it again.
        m_count = 0;
        for (const Slot& s : old)
            if (s.id != 0) Add(s.id, s.item);
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

IdMap& s_TimeItemMap() {
    static IdMap& map = *new IdMap();
    return map;
}

ObjectPool::ObjectPool<TimeItem>* Pool() {
    return ObjectPool::ObjectPool<TimeItem>::Instance();
}

}  // namespace

int32_t TimerManager::TimeItem::s_NextID = 0;

void TimerManager::TimeItem::OnCacheReset() {
    callback = nullptr;
    m_CallbackTick = 0;
    heapIndex = 0;
    isEnable = true;
    // Must come before Id is set to -1, because Unregister finds the entry by Id.
    Unregister();
    Id = -1;
}

void TimerManager::TimeItem::RebuildHeap(BinaryHeap<TimeItem>& heap) {
    heap.RebuildAtIndex(heapIndex);
}

void TimerManager::TimeItem::Register() {
    s_NextID += 1;
    Id = s_NextID;
    s_TimeItemMap().Add(Id, this);
}

void TimerManager::TimeItem::Unregister() {
    if (Id > 0 && s_TimeItemMap().Find(Id) == this) s_TimeItemMap().Remove(Id);
}

TimerManager::TimeItem* TimerManager::TimeItem::Find(int32_t id) {
    return s_TimeItemMap().Find(id);
}

size_t TimerManager::TimeItem::RegisteredCount() {
    return s_TimeItemMap().Count();
}

TimerManager::TimerManager()
    : m_unScaleTimeHeap(128, eBinaryHeapSortMode::kMin),
      m_scaleTimeHeap(128, eBinaryHeapSortMode::kMin) {}

float TimerManager::RealClock() {
    return static_cast<float>(Engine::Time::UnscaledTime());
}
float TimerManager::ScaleClock() {
    return static_cast<float>(Engine::Time::TimeSinceStart());
}

void TimerManager::Recycle(TimeItem* item) {
    // A full pool leaves the item with us; one already cached is the pool's.
    if (!Pool()->Recycle(item) && !item->CacheFlag()) delete item;
}

void TimerManager::Init() {
    ResetMgr();
    StartMgr();
}

void TimerManager::StartMgr() {
    m_currentUnScaleTime = RealClock();
    m_currentScaleTime = ScaleClock();
}

void TimerManager::ResetMgr() {
    // Timers still scheduled will never run: they go back to the pool, so that their ids no longer
    // answer Cancel with true and nothing is left behind.
    for (BinaryHeap<TimeItem>* heap : {&m_unScaleTimeHeap, &m_scaleTimeHeap}) {
        while (TimeItem* item = heap->Pop()) Recycle(item);
        heap->Clear();
    }
}

void TimerManager::Shutdown() {
    ResetMgr();
}

TimeItem* TimerManager::NewItem(TimerCallback callback, float delay, int32_t repeat) {
    TimeItem* item = Pool()->Spawn();
    item->callback = std::move(callback);
    item->m_CallbackTick = 0;
    item->m_DelayTime = delay;
    item->m_RepeatCount = repeat;
    item->Register();
    return item;
}

void TimerManager::Schedule(TimeItem* item, bool real) {
    float& current = real ? m_currentUnScaleTime : m_currentScaleTime;
    // The clock is read afresh, so a repeat counts from when it is posted again: due at 12.5 with
    // a delay of 2.5 but posted again at 12.6, it is next due at 15.1.
    current = real ? RealClock() : ScaleClock();
    item->sortScore = current + item->m_DelayTime;
    (real ? m_unScaleTimeHeap : m_scaleTimeHeap).Insert(item);
}

void TimerManager::Post2Scale(TimeItem* item) {
    Schedule(item, false);
}
void TimerManager::Post2Real(TimeItem* item) {
    Schedule(item, true);
}

int32_t TimerManager::Post2Scale(TimerCallback callback, float delay, int32_t repeat) {
    TimeItem* item = NewItem(std::move(callback), delay, repeat);
    Post2Scale(item);
    return item->Id;
}

int32_t TimerManager::Post2Scale(TimerCallback callback, float delay) {
    return Post2Scale(std::move(callback), delay, 1);
}

int32_t TimerManager::Post2Real(TimerCallback callback, float delay, int32_t repeat) {
    TimeItem* item = NewItem(std::move(callback), delay, repeat);
    Post2Real(item);
    return item->Id;
}

int32_t TimerManager::Post2Real(TimerCallback callback, float delay) {
    return Post2Real(std::move(callback), delay, 1);
}

int32_t TimerManager::Post2Real(TimerCallback callback, DateTime toTime) {
    const int64_t difference = toTime.Ticks() - DateTime::Now().Ticks();
    // Fractions of a second are dropped, so 2.9 seconds ahead becomes 2; a moment already past
    // becomes 0.
    const int64_t seconds = difference < -9999999 ? 0 : difference / DateTime::TicksPerSecond;
    return Post2Real(std::move(callback), static_cast<float>(seconds));
}

bool TimerManager::Cancel(int32_t id) {
    TimeItem* item = TimeItem::Find(id);
    if (item == nullptr) return false;
    // An id stays known until its item is recycled, so cancelling it twice can return true both
    // times.
    if (item->isEnable) {
        // The callback of the timer being run is the code running now: it is let go when the
        // item goes back to the pool, not here.
        if (item != cachedItem) item->callback = nullptr;
        item->isEnable = false;
    }
    return true;
}

void TimerManager::StartDateChecker() {
    // Repeats without end every 60 seconds of real time; its id is dropped, so it normally runs on
    // until ResetMgr empties the heap.
    Post2Real(TimerCallback([this](int32_t) {
                  int32_t day = DateTime::Now().DayOfYear();
                  if (day != m_lastDay4Year) m_lastDay4Year = day;
              }),
              60.0f, -1);
}

void TimerManager::RunHeap(BinaryHeap<TimeItem>& heap, bool real) {
    if (!heap.HasValue()) return;
    float& current = real ? m_currentUnScaleTime : m_currentScaleTime;
    current = real ? RealClock() : ScaleClock();
    // A copy, since Schedule moves current on when a callback posts. A timer posted with delay 0
    // is then due no earlier than now and waits for a later Update, so the loop ends.
    const float now = current;
    while (TimeItem* top = heap.Top()) {
        if (!top->isEnable) {
            heap.Pop();
            Recycle(top);
            continue;
        }
        if (top->sortScore >= now) break;
        // Taken out before the call, because the callback may itself insert into this heap.
        heap.Pop();
        cachedItem = top;
        std::exception_ptr error;
        if (top->callback) {
            top->m_CallbackTick += 1;
            try {
                top->callback(top->m_CallbackTick);
            } catch (...) {
                error = std::current_exception();
            }
        }
        // A count of 3 runs three times, 0 and 1 both run once, and a negative count is left alone
        // and repeats until cancelled.
        if (top->m_RepeatCount > 0) top->m_RepeatCount -= 1;
        // A callback that threw ends its timer: it is not posted again, and goes back to the pool
        // so that its id is let go and nothing is left behind.
        if (!error && top->isEnable && top->m_RepeatCount != 0) {
            Schedule(top, real);
        } else {
            Recycle(top);
        }
        cachedItem = nullptr;
        // Rethrown only now that the item is settled; the remaining due timers wait for the next
        // Update.
        if (error) std::rethrow_exception(error);
    }
}

void TimerManager::Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    RunHeap(m_unScaleTimeHeap, true);
    RunHeap(m_scaleTimeHeap, false);
}

}  // namespace Pellimorne::Framework::Timer
