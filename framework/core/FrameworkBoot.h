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

    // Cached modules: looked up on first read and never reset, not even by Shutdown.
    template <class T = ::Pellimorne::Framework::Event::IEventManager>
    static T* Event() {
        static T* s_Event = nullptr;
        if (s_Event == nullptr) s_Event = GetModule<T>();
        return s_Event;
    }
    template <class T = ::Pellimorne::Framework::Timer::ITimerManager>
    static T* Timer() {
        static T* s_Timer = nullptr;
        if (s_Timer == nullptr) s_Timer = GetModule<T>();
        return s_Timer;
    }
    template <class T = ::Pellimorne::Framework::IDataRecordManager>
    static T* DataRecord() {
        static T* s_DataRecord = nullptr;
        if (s_DataRecord == nullptr) s_DataRecord = GetModule<T>();
        return s_DataRecord;
    }
    template <class T = ::Pellimorne::Framework::TableConfig::ITableConfigManager>
    static T* TableConfig() {
        static T* s_TableConfig = nullptr;
        if (s_TableConfig == nullptr) s_TableConfig = GetModule<T>();
        return s_TableConfig;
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
