#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/core/PellimorneFrameworkModule.h"

namespace Pellimorne::Framework {
class IDataRecordManager;
namespace Event {
class IEventManager;
}
namespace Timer {
class ITimerManager;
}
namespace TableConfig {
class ITableConfigManager;
}

// The module registry: creates each module the first time it is asked for by its interface, keeps
// the modules ordered by priority, ticks those that want it every frame and shuts all of them down
// at app end, lowest priority first. Module classes are found by name in
// Engine::TypeRegistry<PellimorneFrameworkModule>, which each library fills at start.
class FrameworkBoot {
public:
    // The module of interface T, created on first request; null when it cannot be had.
    template <class T>
    static T* GetModule() {
        PellimorneFrameworkModule* module = GetModule(T::StaticType(), IsFrameworkInterface<T>());
        return module == nullptr ? nullptr : dynamic_cast<T*>(module);
    }

    static void Update(float elapseSeconds, float realElapseSeconds);
    static void Shutdown();

    // Looked up until found, then kept for the run. Shutdown does not reset it, so a read after
    // Shutdown still gives the shut-down module; once a new run has made its first module (a
    // restart), the next read looks the module up again.
    template <class T>
    static T* Cached() {
        static T* cached = nullptr;
        static uint64_t cachedRun = 0;
        if (cached == nullptr || cachedRun != Run()) {
            if (T* module = GetModule<T>()) {
                cached = module;
                cachedRun = Run();
            }
        }
        return cached;
    }

    // Counts the runs of the registry: a run begins with the first module made after start or
    // after Shutdown.
    static uint64_t Run();

    // Cached modules (see Cached).
    template <class T = ::Pellimorne::Framework::Event::IEventManager>
    static T* Event() {
        return Cached<T>();
    }
    template <class T = ::Pellimorne::Framework::Timer::ITimerManager>
    static T* Timer() {
        return Cached<T>();
    }
    template <class T = ::Pellimorne::Framework::IDataRecordManager>
    static T* DataRecord() {
        return Cached<T>();
    }
    template <class T = ::Pellimorne::Framework::TableConfig::ITableConfigManager>
    static T* TableConfig() {
        return Cached<T>();
    }

    // The module list and the update list, in order.
    static std::vector<PellimorneFrameworkModule*> Modules();
    static std::vector<PellimorneFrameworkModule*> UpdateModules();

private:
    static PellimorneFrameworkModule* GetModule(const Engine::TypeInfo& interfaceType,
                                                bool isInterface);
    static PellimorneFrameworkModule* GetModule(const Engine::TypeInfo* moduleType);
    static PellimorneFrameworkModule* CreateModule(const Engine::TypeInfo* moduleType);
};

}  // namespace Pellimorne::Framework
