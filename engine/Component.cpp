#include "engine/Component.h"

#include "engine/GameObject.h"

namespace Engine {

Component::~Component() = default;

Transform* Component::GetTransform() const {
    return m_gameObject ? m_gameObject->GetTransform() : nullptr;
}

}  // namespace Engine
