#pragma once

#include <mutex>

#include "engine/Object.h"
#include "framework/core/MonoSingleton.h"
#include "framework/core/Singleton.h"

namespace Pellimorne::Framework {

// A scene-object singleton: a component of class T on an object kept across scene loads, made on
// first request and made again when its object was destroyed (except while the app quits).
template <class T>
class TMonoSingleton : public MonoSingleton, public ISingleton {
public:
    static T* Instance() {
        if (T* instance = m_instance.Get()) return instance;
        std::lock_guard<std::recursive_mutex> lock(s_lock);
        if (T* instance = m_instance.Get()) return instance;
        T* created = MonoSingleton::CreateMonoSingleton<T>();
        m_instance = created;
        return created;
    }

    void OnSingletonInit() override {}

private:
    friend class MonoSingleton;
    static inline Engine::Ref<T> m_instance;
    static inline std::recursive_mutex s_lock;
};

}  // namespace Pellimorne::Framework
