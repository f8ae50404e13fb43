#pragma once

#include <list>
#include <string_view>

#include "app/shell/FrameworkComponent.h"
#include "app/shell/ShutdownType.h"

namespace Pellimorne::AppComponent {

// The list of every wrapper, in registration order, and the one way the app ends or restarts
// itself.
class ComponentBoot {
public:
    static void RegisterComponent(FrameworkComponent* gameFrameworkComponent);

    // The first wrapper whose run-time type is exactly the given one.
    static FrameworkComponent* GetComponent(const Engine::TypeInfo& type);
    // The first wrapper whose type's full or short name equals the text.
    static FrameworkComponent* GetComponent(std::string_view typeName);
    template <class T>
    static T* GetComponent() {
        return static_cast<T*>(GetComponent(T::StaticType()));
    }

    static void Shutdown(ShutdownType shutdownType);

    static const std::list<FrameworkComponent*>& Components();

private:
    static std::list<FrameworkComponent*>& s_PellimorneFrameworkComponents();
};

}  // namespace Pellimorne::AppComponent
