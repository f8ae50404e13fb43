#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/BinaryHeap.h"
#include "framework/core/ICacheAble.h"
#include "framework/core/ITimerManager.h"
#include "framework/core/PellimorneFrameworkModule.h"

namespace Pellimorne::Framework::Timer {

// Two min-heaps of timers keyed on their due time, one per clock; each frame the real-time heap
// runs first, then the scaled one, each reading its clock once.
class TimerManager : public PellimorneFrameworkModule, public ITimerManager {
    PELLI_TYPE(TimerManager, "Pellimorne.Framework.Timer.TimerManager")
public:
    // One posted timer; items are pooled in ObjectPool<TimeItem>.
    class TimeItem : public ObjectPool::ICacheAble {
    public:
        int32_t Id = -1;
        TimerCallback callback;
        int32_t m_CallbackTick = 0;
        float m_DelayTime = 0;
        int32_t m_RepeatCount = 0;
        float sortScore = 0;
        int32_t heapIndex = 0;
        bool isEnable = true;

        void OnCacheReset() override;
        bool CacheFlag() const override { return m_CacheFlag; }
        void SetCacheFlag(bool value) override { m_CacheFlag = value; }
        void RebuildHeap(BinaryHeap<TimeItem>& heap);

        // Ids are 1, 2, 3 ... and never handed out twice.
        static int32_t s_NextID;
        // The registered item of an id, or null.
        static TimeItem* Find(int32_t id);
        // Number of registered ids.
        static size_t RegisteredCount();

    private:
        friend class TimerManager;
        void Register();
        void Unregister();
        bool m_CacheFlag = false;
    };

    TimerManager();

    int32_t Priority() const override { return 30; }
    bool NeedUpdate() const override { return true; }
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    void Init() override;
    int32_t Post2Scale(TimerCallback callback, float delay, int32_t repeat) override;
    int32_t Post2Scale(TimerCallback callback, float delay) override;
    int32_t Post2Real(TimerCallback callback, DateTime toTime) override;
    int32_t Post2Real(TimerCallback callback, float delay, int32_t repeat) override;
    int32_t Post2Real(TimerCallback callback, float delay) override;
    bool Cancel(int32_t id) override;

    // Schedules an existing item on a clock (due at the clock now + its delay).
    void Post2Scale(TimeItem* item);
    void Post2Real(TimeItem* item);
    // Empties both heaps; the timers in them are dropped and their ids unregistered.
    void ResetMgr();
    void StartMgr();
    // A real-time timer of 60 s, forever, that records the day of the year when it changes.
    void StartDateChecker();

private:
    TimeItem* NewItem(TimerCallback callback, float delay, int32_t repeat);
    void Schedule(TimeItem* item, bool real);
    void RunHeap(BinaryHeap<TimeItem>& heap, bool real);
    static void Recycle(TimeItem* item);
    static float RealClock();
    static float ScaleClock();

    BinaryHeap<TimeItem> m_unScaleTimeHeap;
    BinaryHeap<TimeItem> m_scaleTimeHeap;
    float m_currentUnScaleTime = -1;
    float m_currentScaleTime = -1;
    int32_t m_lastDay4Year = 0;
    TimeItem* cachedItem = nullptr;
};

}  // namespace Pellimorne::Framework::Timer
