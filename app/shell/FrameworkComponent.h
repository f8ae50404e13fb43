#pragma once

#include <mutex>

#include "engine/TypeInfo.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/core/Log.h"
#include "framework/core/PellimorneFrameworkException.h"

namespace Pellimorne::AppComponent {

// Base of the app's wrappers over the framework modules. A wrapper is a plain object, created
// once by the root object; the rest of the app reaches it only through AppBoot's properties.
class FrameworkComponent {
    PELLI_TYPE_ROOT(FrameworkComponent, "Pellimorne.AppComponent.FrameworkComponent")
public:
    virtual ~FrameworkComponent() = default;

    // Registers the wrapper in ComponentBoot. Each wrapper's own Awake calls this first and then
    // fetches its module.
    virtual void Awake();

    // Forgets every wrapper made so far, so that the next root object (a restart loads the launch
    // scene again) makes a fresh set. The old wrappers stay alive: callers may still hold them.
    static void ResetAllForRestart();

protected:
    // Each wrapper class files its reset step when its first wrapper is made.
    static void FileReset(void (*reset)());
    // Keeps a forgotten wrapper alive for the rest of the run, after its OnRetire.
    static void Retire(FrameworkComponent* component);
    // A forgotten wrapper lets go of what would still call it (its frame-relay handlers).
    virtual void OnRetire() {}

    // The module of interface I from the registry; when it is missing, the message is logged at
    // error level, or at fatal level (which raises) for the modules the app cannot run without.
    template <class I>
    static I* FetchModule(const char* missingMessage, bool fatal = false) {
        I* module = Framework::FrameworkBoot::GetModule<I>();
        if (module == nullptr) {
            if (fatal)
                Framework::Log::Fatal(missingMessage);
            else
                Framework::Log::Error(missingMessage);
        }
        return module;
    }

    // A wrapper used although its module is missing: a programming error, raised with the same
    // message instead of failing on nothing.
    template <class I>
    static I& Require(I* module, const char* missingMessage) {
        if (module == nullptr) throw Framework::PellimorneFrameworkException(missingMessage);
        return *module;
    }
};

// The once-only creation protocol of wrapper class X: the first LockSingleton creates and wakes
// the wrapper; every later call is a programming error (the wrapper is read through AppBoot).
template <class X>
class FrameworkComponentOf : public FrameworkComponent {
public:
    static X* LockSingleton() {
        if (m_Instance == nullptr) {
            std::lock_guard<std::mutex> guard(s_lock);
            if (m_Instance == nullptr) {
                m_Instance = new X();
                s_dirty = true;
                FileReset(&ResetSingleton);
                m_Instance->Awake();
            }
            return m_Instance;
        }
        if (!s_dirty) return m_Instance;
        Framework::Log::Fatal("dirty singleton, using appboot to call me");
        return nullptr;
    }

    // Runs Awake; nothing calls it.
    void OnSingletonInit() { this->Awake(); }

protected:
    FrameworkComponentOf() = default;

private:
    static void ResetSingleton() {
        std::lock_guard<std::mutex> guard(s_lock);
        Retire(m_Instance);
        m_Instance = nullptr;
        s_dirty = false;
    }

    static inline X* m_Instance = nullptr;
    static inline std::mutex s_lock;
    static inline bool s_dirty = false;
};

}  // namespace Pellimorne::AppComponent
