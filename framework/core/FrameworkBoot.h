#pragma once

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

    // Looked up until found, then kept.
    template <class T>
    static T* Cached() {
        static T* cached = nullptr;
        if (cached == nullptr) cached = GetModule<T>();
        return cached;
    }

    // Cached modules: looked up on first read and never reset, not even by Shutdown.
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
