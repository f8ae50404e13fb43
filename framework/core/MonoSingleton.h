#pragma once

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "framework/core/MonoSingletonAttribute.h"
#include "framework/core/Singleton.h"

namespace Pellimorne::Framework {

template <class T>
class TMonoSingleton;

// Base of the scene singletons, with the helpers that place their objects on a path of objects.
class MonoSingleton : public Engine::Behaviour {
    PELLI_TYPE(MonoSingleton, "Pellimorne.Framework.MonoSingleton")
public:
    // True once the app quits: no scene singleton is made any more.
    static bool IsApplicationQuit();
    static void SetIsApplicationQuit(bool value);

    // Finds the component of class T in the scene or makes one: on its marker path when T carries
    // one, else on a new object "Singleton of <T>" kept across scene loads. An existing one is
    // moved to its marker path. Its OnSingletonInit runs before it is returned. Null while
    // quitting.
    template <class T>
    static T* CreateMonoSingleton() {
        if (IsApplicationQuit()) return nullptr;
        T* component = Engine::FindObjectOfType<T>();
        if (component == nullptr) {
            if constexpr (HasMarker<T>()) {
                component = CreateComponentOnGameObject<T>(
                    T::GetMonoSingletonAttribute().AbsolutePath, true);
            }
            if (component == nullptr) {
                Engine::GameObject* go =
                    Engine::GameObject::Create(SingletonName(T::StaticType().name));
                Engine::DontDestroyOnLoad(go);
                component = go->AddComponent<T>();
            }
        } else if constexpr (HasMarker<T>()) {
            const std::string_view path = T::GetMonoSingletonAttribute().AbsolutePath;
            Engine::GameObject* parent = MoveGameObjectToPath(path, true);
            Engine::GameObject* go = component->GetGameObject();
            go->GetTransform()->SetParent(parent->GetTransform());
            go->SetName(std::string(LastPart(path)));
        }
        // Stored before its init runs, so that an init reading Instance finds this object instead
        // of making another one without end.
        if constexpr (std::is_base_of_v<TMonoSingleton<T>, T>)
            TMonoSingleton<T>::m_instance = component;
        component->OnSingletonInit();
        return component;
    }

    // The component on the object chain of `path` (built as needed); on a new object
    // "Singleton of <T>" when the path is empty.
    template <class T>
    static T* CreateComponentOnGameObject(std::string_view path, bool dontDestroy) {
        Engine::GameObject* go = FindGameObject(nullptr, path, true, dontDestroy);
        if (go == nullptr) {
            go = Engine::GameObject::Create(SingletonName(T::StaticType().name));
            if (dontDestroy) Engine::DontDestroyOnLoad(go);
        }
        return go->AddComponent<T>();
    }

    // The parent chain of `path`, built as needed; a new object "Singleton" when there is none.
    static Engine::GameObject* MoveGameObjectToPath(std::string_view path, bool dontDestroy);
    // The object of the path's last part, walking from `root` (or from the scene's objects); with
    // `build`, missing objects are made, the first-level one kept across scene loads when asked.
    static Engine::GameObject* FindGameObject(Engine::GameObject* root, std::string_view path,
                                              bool build, bool dontDestroy);
    // The same for the path without its last part; null for a path of one part.
    static Engine::GameObject* FindGameObjectOfExist(Engine::GameObject* root,
                                                     std::string_view path, bool build,
                                                     bool dontDestroy);

private:
    template <class T>
    static constexpr bool HasMarker() {
        return requires {
            T::GetMonoSingletonAttribute();
        };
    }
    static std::string SingletonName(std::string_view simpleName);
    static std::string_view LastPart(std::string_view path);
};

}  // namespace Pellimorne::Framework
