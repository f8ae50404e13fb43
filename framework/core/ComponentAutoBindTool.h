#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "framework/core/Log.h"

namespace Pellimorne::Framework {

// Hands out components bound on the object's template ("m_BindComs") by index.
class ComponentAutoBindTool : public Engine::Behaviour {
    PELLI_COMPONENT(ComponentAutoBindTool, "Pellimorne.Framework.ComponentAutoBindTool")
public:
    // The bound component at `index` as T; logs "索引无效" for a bad index and "类型无效" for a
    // missing component or one of another class, and gives null.
    template <class T>
    T* GetBindComponent(int index) const {
        if (index < 0 || index >= static_cast<int>(m_BindComs.size())) {
            Log::Error("索引无效");
            return nullptr;
        }
        T* component = dynamic_cast<T*>(m_BindComs[static_cast<size_t>(index)].Get());
        if (component == nullptr) {
            Log::Error("类型无效");
            return nullptr;
        }
        return component;
    }

    void Serialize(Engine::Archive& ar) override {
        Behaviour::Serialize(ar);
        ar.Value("m_BindComs", m_BindComs);
    }

    std::vector<Engine::Ref<Engine::Component>> m_BindComs;
};

}  // namespace Pellimorne::Framework
